// The local games service's player name: as the system gives it or as the player types it, it is
// cleaned and cut the same way and kept in the preferences.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "services/LocalGamesServices.h"

namespace starsail::services {
namespace {

class LocalNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("starsail-names-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        previous_ = engine::Platform::Set(std::make_unique<engine::Platform>());
        engine::Platform::Get().prefs().Open((dir_ / "prefs.txt").string());
        if (const char* u = std::getenv("USER")) user_ = u;
        ::setenv("USER", "grace\thopper ", 1);
    }
    void TearDown() override {
        if (user_)
            ::setenv("USER", user_->c_str(), 1);
        else
            ::unsetenv("USER");
        engine::Platform::Set(std::move(previous_));
        std::filesystem::remove_all(dir_);
    }
    std::string Kept() {
        return engine::Platform::Get().prefs().GetString(LocalGamesServices::kPlayerNameKey);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Platform> previous_;
    std::optional<std::string> user_;
};

TEST(LocalNames, CleaningTurnsControlsToBlanksTrimsAndCutsByWholeCharacters) {
    const std::string han = "\xED\x95\x9C";  // three bytes
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Ada", "Ada"},
        {"  Ada\tLovelace\n", "Ada Lovelace"},
        {" \t\r\n ", ""},
        {std::string(40, 'x'), std::string(32, 'x')},
        // 30 letters and a three-byte character: the character does not fit and goes whole.
        {std::string(30, 'a') + han, std::string(30, 'a')},
        {std::string(29, 'a') + han + "b", std::string(29, 'a') + han},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalGamesServices::CleanName(c.in), c.out) << c.in;
}

TEST_F(LocalNameTest, TheSystemNameComesFirstAndATypedOneReplacesIt) {
    LocalGamesServices games(dir_.string());
    // Before sign-in the name shown is the one signing in would choose; nothing is kept yet.
    EXPECT_EQ(games.localUserName(), "grace hopper");
    EXPECT_EQ(Kept(), "");
    std::string error;
    ASSERT_TRUE(games.Authenticate(error));
    EXPECT_EQ(Kept(), "grace hopper");

    EXPECT_TRUE(games.SetUserName("\tAda  ", error)) << error;
    EXPECT_EQ(games.localUserName(), "Ada");
    EXPECT_EQ(Kept(), "Ada");
    // Blanks only: refused with a reason, the name stays.
    EXPECT_FALSE(games.SetUserName(" \t ", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(games.localUserName(), "Ada");
    EXPECT_EQ(Kept(), "Ada");
    // A later run signs in with the typed name.
    LocalGamesServices later(dir_.string());
    EXPECT_EQ(later.localUserName(), "Ada");
    ASSERT_TRUE(later.Authenticate(error));
    EXPECT_EQ(later.localUserId(), "Ada");
}

}  // namespace
}  // namespace starsail::services
