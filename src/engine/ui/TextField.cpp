/*
 * Edits a draft copy of the value while an entry is under way, fed once a frame from the scene's
 * input. BeginEdit and EndEdit switch the platform's text input on and off in pairs. Ending an
 * entry never writes value_; a kept draft only goes to onSubmit, whose listener may call SetValue.
 */
#include "engine/ui/TextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends what fits of `typed` within `maxBytes`, character by character.
void Append(std::string& s, std::string_view typed, size_t maxBytes) {
    size_t i = 0;
    while (i < typed.size()) {
        size_t n = 1;
        while (i + n < typed.size() && Continuation(typed[i + n])) ++n;
        // A three-byte character does not fit when 30 of 32 bytes are used; it is dropped whole,
        // along with everything typed after it.
        if (s.size() + n > maxBytes) return;
        s.append(typed.substr(i, n));
        i += n;
    }
}

void EraseLast(std::string& s) {
    while (!s.empty() && Continuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void TextField::Awake() {
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener([this] { OnClick(); });
}

void TextField::Update() {
    if (!editing_) return;
    const InputFrame& in = scene().input();
    // Typed text and erasures are applied before the end of entry is checked, so letters arriving
    // in the same frame as Enter are kept.
    Append(draft_, in.typed(), maxBytes);
    for (int i = 0; i < in.erase; ++i) EraseLast(draft_);
    if (in.textDone)
        EndEdit(true);
    else if (in.textCancel)
        EndEdit(false);
    else
        Show();
}

void TextField::OnDisable() {
    if (editing_) EndEdit(false);
}

void TextField::OnClick() {
    if (editing_)
        EndEdit(true);
    else
        BeginEdit();
}

void TextField::BeginEdit() {
    draft_ = value_;
    editing_ = true;
    Platform::Get().SetTextInput(true);
    Show();
}

void TextField::EndEdit(bool keep) {
    // A repeated call does nothing, so one entry is submitted at most once.
    if (!editing_) return;
    editing_ = false;
    Platform::Get().SetTextInput(false);
    // Copied because a listener may start a new entry, which overwrites draft_.
    const std::string entry = draft_;
    Show();
    if (keep) onSubmit.Invoke(entry);
}

void TextField::SetValue(std::string value) {
    value_ = std::move(value);
    // During an entry the label keeps showing the draft; the new value appears when the entry
    // ends.
    if (!editing_) Show();
}

void TextField::Show() {
    if (label) label->text = editing_ ? draft_ + kCaret : value_;
}

}  // namespace engine
