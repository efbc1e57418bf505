// Reading and writing all sixteen save files: the loads and saves of the game on a save folder
// filled from the fixtures (file reads and writes, temporary files, flushes to the disk and
// renames included), and the stream codec alone on bytes in memory. The writes are timed twice:
// in the foreground, as the tools write, where each file waits for the disk; and as the game
// makes them in play, handed to the writer thread, where the caller's cost is what a frame pays
// (the disk's time is left out of the timing). Run with --benchmark_repetitions=N for the
// median; the target for reading all saves is under 5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DurableWriter.h"
#include "state/ClsData.h"
#include "state/ItemFile.h"
#include "state/NrbfReader.h"
#include "state/NrbfWriter.h"
#include "state/SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using starsail::ClsData;
using starsail::SaveFiles;

const fs::path kFixtures = fs::path(STARSAIL_FIXTURES_DIR) / "saves";

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A save folder holding every fixture under its save name; removed at exit.
const fs::path& SaveFolder() {
    static const fs::path folder = [] {
        fs::path f =
            fs::temp_directory_path() / ("starsail-bench-saves-" + std::to_string(getpid()));
        fs::create_directories(f);
        for (const auto& e : fs::directory_iterator(kFixtures))
            if (e.path().extension() == ".icfg") fs::copy_file(e.path(), f / e.path().filename());
        fs::copy_file(kFixtures / "items.txt", f / SaveFiles::kItemFile.substr(1));
        std::atexit([] { fs::remove_all(SaveFolder()); });
        return f;
    }();
    return folder;
}

void Prepare() {
    engine::Debug::SetSink([](std::string_view, bool) {});
    ClsData::G_RootPAthpersistentDataPath = SaveFolder().string();
}

void LoadAll() {
    SaveFiles::FilePlaySettingLoad();
    SaveFiles::FileSoundSettingLoad();
    SaveFiles::LoadProgress();
    SaveFiles::FileSetEndLessLoad();
    SaveFiles::FileSetEndLess2Load();
}

void SaveAll() {
    SaveFiles::FilePlaySettingSave();
    SaveFiles::FileSoundSettingSave();
    SaveFiles::FilePlayerInfoSave();
    SaveFiles::FileRoadInfoSave();
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
    SaveFiles::FileEnemyInfoTraningSave();
    ClsData::G_TotalKillCountSave = 0;  // so that the kill count is written every time
    SaveFiles::FileKillCountSave();
    SaveFiles::FileCompleteCountSave();
    SaveFiles::FileBossSuccessSave();
    SaveFiles::FileSetEndLessSave();
    SaveFiles::FileSetEndLess2Save();
    SaveFiles::FileADInfoSave();
    SaveFiles::FileLstShipPartsDataSave();
    SaveFiles::FileLstWeaponDataSave();
    SaveFiles::WriteFileFileItem();
}

// The saves of a road's end: the ship, the sail enemy level and the voyage's progress.
void RoadEndSaves() {
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
    ClsData::G_TotalKillCountSave = 0;
    SaveFiles::SaveProgress();
}

// The caller's time of `saves` with the writer thread on; each batch reaches the disk before the
// next begins, outside the timing.
template <void (*Saves)()>
void Queued(benchmark::State& state) {
    Prepare();
    LoadAll();
    auto& writer = engine::DurableWriter::Get();
    writer.SetBackground(true);
    for (auto _ : state) {
        Saves();
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    writer.SetBackground(false);
}

void ReadAllSaves(benchmark::State& state) {
    Prepare();
    for (auto _ : state) LoadAll();
    if (ClsData::RoadCurr.RIdx != 17 || SaveFiles::LstItemData[5].Level != 40)
        state.SkipWithError("the fixtures did not load");
}
BENCHMARK(ReadAllSaves)->Unit(benchmark::kMicrosecond);

void WriteAllSaves(benchmark::State& state) {
    Prepare();
    LoadAll();
    for (auto _ : state) SaveAll();
}
BENCHMARK(WriteAllSaves)->Unit(benchmark::kMicrosecond);

void QueueAllSaves(benchmark::State& state) {
    Queued<SaveAll>(state);
}
// A fixed count: the untimed flushes would otherwise run for minutes to fill the timed time.
BENCHMARK(QueueAllSaves)->Unit(benchmark::kMicrosecond)->Iterations(20);

void WriteRoadEndSaves(benchmark::State& state) {
    Prepare();
    LoadAll();
    for (auto _ : state) RoadEndSaves();
}
BENCHMARK(WriteRoadEndSaves)->Unit(benchmark::kMicrosecond);

void QueueRoadEndSaves(benchmark::State& state) {
    Queued<RoadEndSaves>(state);
}
BENCHMARK(QueueRoadEndSaves)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The fifteen binary streams decoded and encoded in memory, without the file system.
void CodecAlone(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> streams;
    for (const auto& e : fs::directory_iterator(kFixtures)) {
        if (e.path().extension() != ".icfg") continue;
        const std::string b = ReadBytes(e.path());
        streams.emplace_back(b.begin(), b.end());
    }
    for (auto _ : state) {
        for (const auto& s : streams) {
            auto doc = starsail::NrbfReader::Read(s);
            benchmark::DoNotOptimize(starsail::NrbfWriter::Write(doc));
        }
    }
}
BENCHMARK(CodecAlone)->Unit(benchmark::kMicrosecond);

// The six item lines deciphered and parsed.
void ItemFileAlone(benchmark::State& state) {
    const std::string text = ReadBytes(kFixtures / "items.txt");
    for (auto _ : state) benchmark::DoNotOptimize(starsail::ItemFile::ParseAll(text));
}
BENCHMARK(ItemFileAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
