// Reading the five shipped game-data tables: the readers alone on texts already in memory, and
// the whole loading sequence with the file reads. Run with --benchmark_repetitions=N to get
// the median; the target for the five tables is under 5 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/XmlTables.h"

namespace {

using starsail::ClsData;
using starsail::XmlTables;

const std::string kAssets = std::string(STARSAIL_SOURCE_DIR) + "/assets";

std::array<std::string, 5> ReadTexts() {
    std::array<std::string, 5> texts;
    engine::Platform::Get().SetAssetsPath(kAssets);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string error;
        if (!engine::Platform::Get().ReadAsset("data/" + std::string(XmlTables::kFileNames[i]),
                                               texts[i], XmlTables::kMaxTableBytes, error))
            std::fprintf(stderr, "cannot read %s\n", error.c_str());
    }
    return texts;
}

void ParseFiveTables(benchmark::State& state) {
    const auto texts = ReadTexts();
    std::size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    for (auto _ : state) {
        XmlTables::XmlLoadMapList(texts[0]);
        XmlTables::XmlLoadRoadList(texts[1]);
        XmlTables::XmlLoadEnemyList(texts[2]);
        XmlTables::XmlLoadBossSailList(texts[3]);
        XmlTables::XmlLoadBossList(texts[4]);
        benchmark::DoNotOptimize(ClsData::Boss_Info_Default.back().HP_);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(ParseFiveTables)->Unit(benchmark::kMicrosecond);

void LoadAllTablesFromFiles(benchmark::State& state) {
    engine::Platform::Get().SetAssetsPath(kAssets);
    for (auto _ : state) {
        const int done = XmlTables::LoadAllTables();
        if (done != 5) state.SkipWithError("a table failed to load");
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(LoadAllTablesFromFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
