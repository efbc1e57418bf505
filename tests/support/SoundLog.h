// The effects a test scene asked the sound manager for, read back from the null audio backend
// by effect name ("explosion" for any of its clips, "powerUp" for the bonus clip). The scene
// needs the real sound manager (content::SoundContent::Build) with effects switched on.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/backends/null/NullAudio.h"

namespace starsail::test {

class SoundLog {
  public:
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (auto* audio = Audio())
            for (const auto& p : audio->played()) {
                if (!p.oneShot) continue;
                if (p.clip.rfind("explosion", 0) == 0)
                    out.emplace_back("explosion");
                else if (p.clip == "bonus")
                    out.emplace_back("powerUp");
                else
                    out.push_back(p.clip);
            }
        return out;
    }
    void clear() {
        if (auto* audio = Audio()) audio->ClearPlayed();
    }
    bool empty() const { return names().empty(); }
    size_t size() const { return names().size(); }
    std::string back() const { return names().back(); }
    std::string operator[](size_t i) const { return names().at(i); }
    friend bool operator==(const SoundLog& log, const std::vector<std::string>& want) {
        return log.names() == want;
    }
    friend void PrintTo(const SoundLog& log, std::ostream* os) {
        *os << ::testing::PrintToString(log.names());
    }

  private:
    static engine::NullAudio* Audio() {
        return dynamic_cast<engine::NullAudio*>(&engine::AudioBackend::Get());
    }
};

}  // namespace starsail::test
