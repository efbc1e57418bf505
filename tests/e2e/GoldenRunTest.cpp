// The golden run: the program itself, headless with a fixed seed, lets the pilot fly for 45
// simulated minutes, and a digest of how the run ends must equal the one kept here. The digest
// covers the pilot's report, the state dump and every save file written into the data folder,
// so a change that only reshapes the code must leave it as it is, to the last digit.
//
// The run clears 19 roads, collects the reward slots and visits the hangar and buys before each.
// With the rewards the pilot's ship no longer loses on these roads (it did before, on road 18).
// The periodic advert comes due after twenty minutes: its card holds the clock for six seconds
// and closes itself.
//
// Updating the digest after a change that is meant to alter the game:
//   STARSAIL_GOLDEN_PRINT=1 build/e2e --gtest_filter='GoldenRun.*'
// prints the digest of this build's run and writes the run, filtered as it is digested, to
// build/golden-run.json (a mismatch writes it too). Do the same on the commit before the change
// to have the old run to diff against, check the difference is the one intended, then paste the
// new digest into kGoldenDigest.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "state/JsonReader.h"
#include "state/JsonWriter.h"

namespace {

namespace fs = std::filesystem;
using starsail::JsonReader;
using Node = JsonReader::Node;

constexpr int kSeed = 37;
constexpr int kSeconds = 2700;
constexpr std::string_view kGoldenDigest = "6faa3e8245327632";

struct Result {
    int code;
    std::string out;  // standard output and error together
};

Result Starsail(const std::string& args) {
    const std::string cmd = std::string(STARSAIL_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The save files' dates are the wall clock's, and the data folder's path is this test's
// temporary folder; everything else is made of the seed and the simulated time alone.
bool LeftOut(std::string_view key) {
    return key == "G_RootPAthpersistentDataPath" || key.ends_with("Date");
}

// `n` as two-space indented JSON without the members left out, numbers as they were written.
void Write(const Node& n, int depth, std::string& out) {
    const std::string indent(2 * (depth + 1), ' ');
    const std::string close(2 * depth, ' ');
    switch (n.type) {
        case Node::Type::Null:
            out += "null";
            break;
        case Node::Type::Bool:
            out += n.boolean ? "true" : "false";
            break;
        case Node::Type::Number:
            out += n.text;
            break;
        case Node::Type::String:
            out += starsail::JsonWriter::Quote(n.text);
            break;
        case Node::Type::Array: {
            out += "[";
            for (size_t i = 0; i < n.items.size(); ++i) {
                out += i ? ",\n" : "\n";
                out += indent;
                Write(n.items[i], depth + 1, out);
            }
            out += n.items.empty() ? "]" : "\n" + close + "]";
            break;
        }
        case Node::Type::Object: {
            out += "{";
            bool first = true;
            for (size_t i = 0; i < n.items.size(); ++i) {
                if (LeftOut(n.keys[i])) continue;
                out += first ? "\n" : ",\n";
                first = false;
                out += indent + starsail::JsonWriter::Quote(n.keys[i]) + ": ";
                Write(n.items[i], depth + 1, out);
            }
            out += first ? "}" : "\n" + close + "}";
            break;
        }
    }
}

// 64-bit FNV-1a: short to keep in the source, and any changed byte changes it.
std::string Digest(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

int CountLines(const std::string& text, std::string_view part) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

// Levels the hangar sold: the sum of "Level" over the parts and weapons lists in the saves.
int LevelsBought(const Node& saves) {
    int levels = 0;
    for (const Node& file : saves.items) {
        for (size_t i = 0; i < file.keys.size(); ++i) {
            if (file.keys[i] != "_items") continue;
            for (const Node& item : file.items[i].items)
                for (size_t k = 0; k < item.keys.size(); ++k)
                    if (item.keys[k] == "Level") levels += std::stoi(item.items[k].text);
        }
    }
    return levels;
}

TEST(GoldenRun, ASeededPilotRunEndsAsItAlwaysHas) {
    const fs::path dir =
        fs::temp_directory_path() / ("starsail-golden-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    const fs::path state = dir / "state.json";
    // The language is named so that the player's environment cannot pick the texts.
    const Result run = Starsail("--headless --autoplay --lang en --seconds " +
                                std::to_string(kSeconds) + " --seed " + std::to_string(kSeed) +
                                " --data-dir " + data.string() + " --dump-state " + state.string());
    ASSERT_EQ(run.code, 0) << run.out;
    const Result saves = Starsail("save dump-dir " + (data / "Data").string());
    ASSERT_EQ(saves.code, 0) << saves.out;

    Node doc;
    doc.type = Node::Type::Object;
    Node report;
    report.type = Node::Type::Array;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        Node l;
        l.type = Node::Type::String;
        l.text = line;
        report.items.push_back(std::move(l));
    }
    doc.keys = {"report", "state", "saves"};
    doc.items.push_back(std::move(report));
    doc.items.push_back(JsonReader::Parse(ReadText(state)));
    doc.items.push_back(JsonReader::Parse(saves.out));
    fs::remove_all(dir);

    // What the run is meant to cover, so that a new digest is not taken from a lesser run.
    EXPECT_GE(CountLines(run.out, ", tries "), 15) << run.out;
    EXPECT_GE(CountLines(run.out, ": rewards collected "), 2) << run.out;
    EXPECT_GE(LevelsBought(doc.items[2]), 20) << saves.out;

    std::string text;
    Write(doc, 0, text);
    text += "\n";
    const std::string digest = Digest(text);
    const fs::path written = fs::path(STARSAIL_BINARY).parent_path() / "golden-run.json";
    const bool print = std::getenv("STARSAIL_GOLDEN_PRINT") != nullptr;
    if (print || digest != kGoldenDigest) {
        std::ofstream(written, std::ios::binary) << text;
        std::cout << "golden run: digest " << digest << ", the run is in " << written.string()
                  << "\n";
    }
    EXPECT_EQ(digest, kGoldenDigest) << "the run as digested is in " << written.string();
}

}  // namespace
