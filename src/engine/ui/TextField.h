// A line of text the player types: a click (its Button on the same object) starts the entry and
// turns the platform's text input on; typed text goes in at the end, Backspace takes the last
// character off, Enter or another click keeps the entry, Escape or the field going out of sight
// puts the value back. The label shows the value, with a caret while editing.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class TextField final : public Component {
  public:
    static constexpr const char* kCaret = "_";

    Text* label = nullptr;
    size_t maxBytes = 32;  // an entry is cut here, never inside a UTF-8 sequence
    // The entry kept by Enter or a click; the listener decides the value (SetValue).
    UiEvent<const std::string&> onSubmit;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Starts the entry, or keeps it when one is under way: what a click does.
    void OnClick();
    void BeginEdit();
    // Ends the entry, handing it to onSubmit when `keep`.
    void EndEdit(bool keep);
    void SetValue(std::string value);
    const std::string& value() const { return value_; }
    const std::string& draft() const { return draft_; }
    bool editing() const { return editing_; }

  private:
    void Show();

    std::string value_, draft_;
    bool editing_ = false;
};

}  // namespace engine
