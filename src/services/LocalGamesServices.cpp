/*
 * Keeps leaderboards as text files, one result per line under a header, and the player's name in
 * the preferences. Each call on a board goes through Read(), which answers from boards_ or else
 * parses the file and remembers it. ReportScore() adds to that list, sorts and trims it, writes
 * the whole file again and then updates boards_. Signing in is needed to report but not to load.
 */
#include "services/LocalGamesServices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "engine/platform/DurableWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace starsail::services {

namespace {

// The first line of a file must match this exactly, or Read() refuses the board.
constexpr std::string_view kHeader = "starsail-leaderboard 1";

std::string SystemUserName() {
    // A variable that is set but empty is passed over like a missing one.
    for (const char* var : {"USER", "LOGNAME", "USERNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "Player";
}

// One line: value, date and name, separated by tabs (a kept name has none).
bool ParseLine(std::string_view line, GamesServices::Score& s) {
    const size_t a = line.find('\t');
    if (a == std::string_view::npos) return false;
    const size_t b = line.find('\t', a + 1);
    if (b == std::string_view::npos) return false;
    const std::string_view value = line.substr(0, a);
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s.value);
    // The whole field must be a number from 0 up: "120" is taken, while "", "12x", "-5" and a
    // value too large for 64 bits make the line unreadable.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || s.value < 0)
        return false;
    s.date = std::string(line.substr(a + 1, b - a - 1));
    s.userName = std::string(line.substr(b + 1));
    // The file holds no separate identifier; ReportScore() likewise uses the name for both.
    s.userId = s.userName;
    return !s.userName.empty();
}

void SortBest(std::vector<GamesServices::Score>& scores) {
    // Best first; of equal values the earlier result keeps its place.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.value > b.value; });
}

}  // namespace

std::string LocalGamesServices::CleanName(std::string_view name) {
    std::string s;
    // The cast matters where char is signed: the bytes of a UTF-8 sequence would be negative there
    // and turn into blanks.
    for (char c : name) s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    if (s.size() > kMaxNameBytes) {
        // s[cut] is the first byte to be dropped. If it continues a character, the cut moves back
        // to that character's start: a two-byte letter at bytes 31 and 32 goes entirely, leaving
        // 31 bytes.
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        s.resize(cut);
    }
    return s;
}

std::string LocalGamesServices::ChosenName() {
    std::string name = CleanName(engine::Platform::Get().prefs().GetString(kPlayerNameKey));
    // The system's name is cleaned as well and may come out empty, hence the last fallback.
    if (name.empty()) name = CleanName(SystemUserName());
    return name.empty() ? std::string("Player") : name;
}

std::string LocalGamesServices::localUserName() const {
    return authenticated_ ? name_ : ChosenName();
}

bool LocalGamesServices::Authenticate(std::string& error) {
    auto& prefs = engine::Platform::Get().prefs();
    // The first sign-in keeps the system user's name; the player may change it in the settings.
    const std::string name = ChosenName();
    // Only a missing or blank preference is written; a name already chosen stays as it was stored.
    if (CleanName(prefs.GetString(kPlayerNameKey)).empty()) prefs.SetString(kPlayerNameKey, name);
    name_ = name;
    authenticated_ = true;
    error.clear();
    return true;
}

bool LocalGamesServices::SetUserName(std::string_view name, std::string& error) {
    const std::string clean = CleanName(name);
    if (clean.empty()) {
        error = "a player name needs more than blanks";
        return false;
    }
    auto& prefs = engine::Platform::Get().prefs();
    prefs.SetString(kPlayerNameKey, clean);
    // Results reported earlier keep the old name, since each line stores its own.
    name_ = clean;
    error.clear();
    return true;
}

void LocalGamesServices::SignOut() {
    authenticated_ = false;
}

std::string LocalGamesServices::BoardPath(std::string_view board) const {
    std::string file;
    for (char c : board)
        file += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return folder_ + "/Leaderboard_" + (file.empty() ? std::string("default") : file) + ".txt";
}

bool LocalGamesServices::Read(std::string_view board, std::vector<Score>& out,
                              std::string& error) const {
    // Emptied first, so a refused board leaves no old results with the caller.
    out.clear();
    // Boards are remembered by path, not by name, so two names that map to one file, such as "a/b"
    // and "a_b", also share one list.
    const std::string path = BoardPath(board);
    if (auto it = boards_.find(path); it != boards_.end()) {
        out = it->second;
        return true;
    }
    std::string text;
    switch (engine::Files::ReadRegular(path, kMaxFileBytes, text, error)) {
        case engine::Files::Read::Missing:
            // A board without a file is an empty board, not an error; the entry made here saves
            // looking for the file again.
            boards_[path];
            return true;
        case engine::Files::Read::Refused:
            return false;
        case engine::Files::Read::Ok:
            break;
    }
    std::string_view rest = text;
    bool first = true;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        // Without a final newline this takes all that is left, so the last line may lack one. A
        // blank line in between is refused by ParseLine.
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (first) {
            first = false;
            if (line != kHeader) {
                error = path + " is not a leaderboard file";
                return false;
            }
            continue;
        }
        Score s;
        if (!ParseLine(line, s)) {
            error = path + ": unreadable line " + std::to_string(out.size() + 2);
            out.clear();
            return false;
        }
        out.push_back(std::move(s));
    }
    // Still set only when the file had no line at all, not even the header.
    if (first) {
        error = path + " is empty";
        return false;
    }
    // The order in the file is not relied on, as it may have been changed by hand.
    SortBest(out);
    boards_[path] = out;
    return true;
}

bool LocalGamesServices::ReportScore(std::string_view board, int64_t value, std::string& error) {
    if (!authenticated_) {
        error = "not signed in";
        return false;
    }
    if (value < 0) {
        error = "negative score";
        return false;
    }
    std::vector<Score> scores;
    // An unreadable board is kept for the player to look at: nothing is written over it.
    if (!Read(board, scores, error)) return false;
    Score s;
    s.userId = s.userName = name_;
    s.value = value;
    s.date = engine::Platform::Get().Now().Format("yyyy-MM-dd HH:mm");
    // Added last, so the stable sort puts it behind equal values. On a full board whose lowest
    // value is 50, a new 50 is the one cut off, and the call still succeeds.
    scores.push_back(std::move(s));
    SortBest(scores);
    if (scores.size() > kMaxScores) scores.resize(kMaxScores);
    std::string text(kHeader);
    text += '\n';
    for (const auto& e : scores)
        text += std::to_string(e.value) + '\t' + e.date + '\t' + e.userName + '\n';
    const std::string path = BoardPath(board);
    try {
        engine::DurableWriter::Get().Write(path, text, "LocalGamesServices::ReportScore=");
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // Reached only when Write did not throw; after a failure the remembered board stays without
    // the new result.
    boards_[path] = std::move(scores);
    return true;
}

bool LocalGamesServices::LoadScores(std::string_view board, std::vector<Score>& out,
                                    std::string& error) {
    return Read(board, out, error);
}

}  // namespace starsail::services
