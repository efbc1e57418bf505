/*
 * Drives a text field the way a player would: clicks on its button and input frames with text,
 * erasures, Enter or Escape. The fixture builds a button whose own label shows the entry, starts
 * it at "Ada" with a limit of 8 bytes, and records each submitted entry. The tests then compare
 * the label, the draft, the recorded entries and the platform's text input switch, which has to be
 * on exactly while the field is being edited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiQuery.h"

using namespace engine;

class TextFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        obj = &ui::CreateButton(*scene, canvas, "BtnName", ui::kCenter, {}, {600, 120},
                                {0, 0, 1, 1}, "");
        field = &obj->AddComponent<TextField>();
        field->label = obj->GetComponentInChildren<Text>();
        field->maxBytes = 8;
        // The listener sets the value itself, so a kept entry is both recorded and shown
        // afterwards.
        field->onSubmit.AddListener([this](const std::string& s) {
            kept.push_back(s);
            field->SetValue(s);
        });
        field->SetValue("Ada");
        Frame({});
    }
    void TearDown() override {
        // The switch belongs to the shared platform object, so a test that fails while editing
        // must not leave it on for the next.
        Platform::Get().SetTextInput(false);
        UiFixture::TearDown();
    }

    void Type(std::string_view text, int erase = 0) {
        InputFrame f;
        f.AddText(text);
        f.erase = erase;
        Frame(f);
    }
    void End(bool keep) {
        InputFrame f;
        (keep ? f.textDone : f.textCancel) = true;
        Frame(f);
    }
    const std::string& Shown() const { return field->label->text; }

    GameObject* obj = nullptr;
    TextField* field = nullptr;
    std::vector<std::string> kept;
};

TEST_F(TextFieldTest, AClickTypesIntoTheFieldAndEnterKeepsTheEntry) {
    EXPECT_EQ(Shown(), "Ada");
    EXPECT_FALSE(Platform::Get().textInput());
    ui::Click(*obj);
    EXPECT_TRUE(field->editing());
    EXPECT_TRUE(Platform::Get().textInput());
    EXPECT_EQ(Shown(), std::string("Ada") + TextField::kCaret);
    Type(" L");
    Type("", 1);
    Type("B");
    EXPECT_EQ(Shown(), std::string("Ada B") + TextField::kCaret);
    EXPECT_TRUE(kept.empty());
    End(true);
    EXPECT_EQ(kept, (std::vector<std::string>{"Ada B"}));
    EXPECT_EQ(Shown(), "Ada B");
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(Platform::Get().textInput());
    // A second click keeps an entry too.
    ui::Click(*obj);
    Type("!");
    ui::Click(*obj);
    EXPECT_EQ(kept.back(), "Ada B!");
}

TEST_F(TextFieldTest, EscapeOrTheFieldGoingAwayPutsTheValueBack) {
    ui::Click(*obj);
    Type("xyz", 1);
    End(false);
    EXPECT_EQ(Shown(), "Ada");
    EXPECT_TRUE(kept.empty());
    EXPECT_FALSE(Platform::Get().textInput());
    ui::Click(*obj);
    Type("q");
    // Going inactive in the middle of an entry counts as a cancel: no submit, and the old value
    // returns.
    obj->SetActive(false);
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(Platform::Get().textInput());
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Shown(), "Ada");
}

// The entry is cut at maxBytes (8) by whole characters, and Backspace takes a whole character.
TEST_F(TextFieldTest, TheEntryIsCutAndErasedByWholeCharacters) {
    const std::string han = "\xED\x95\x9C";  // three bytes
    ui::Click(*obj);
    Type(han + han);  // 3 + 6 = 9 bytes: the second does not fit
    EXPECT_EQ(field->draft(), "Ada" + han);
    Type("", 1);
    EXPECT_EQ(field->draft(), "Ada");
    Type("", 5);  // more presses than characters
    EXPECT_EQ(field->draft(), "");
    // Ten bytes at once: what fits is kept instead of the whole text being refused.
    Type("abcdefghij");
    EXPECT_EQ(field->draft(), "abcdefgh");
}
