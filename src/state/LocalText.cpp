/*
 * Keeps interface texts tied to their English keys through a LocalText component on the same
 * object. Attach and Set record the key, its arguments and the text written; RedrawAll later
 * rebuilds the text from them. The recorded text is compared with what the object shows, which
 * reveals whether other code has written to it since.
 */
#include "state/LocalText.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "state/ClsStart.h"

namespace starsail {

namespace {
LocalText& TagOf(engine::Text& text) {
    auto* tag = text.gameObject().GetComponent<LocalText>();
    return tag ? *tag : text.gameObject().AddComponent<LocalText>();
}
}  // namespace

void LocalText::Attach(engine::Text& text) {
    if (!ClsStart::HasOwnText(text.text)) return;
    // The key is copied out before the text is overwritten, because at this point the text itself
    // is the key.
    auto& tag = TagOf(text);
    tag.key = text.text;
    tag.args.clear();
    text.text = tag.shown = ClsStart::OwnText(tag.key);
}

void LocalText::Set(engine::Text* text, std::string_view english, std::vector<std::string> args) {
    if (!text) return;
    auto* tag = text->gameObject().GetComponent<LocalText>();
    if (!ClsStart::HasOwnText(english)) {
        // Not ours to translate: shown as it is, and no longer redrawn from an older key.
        if (tag) tag->key.clear();
        text->text = ClsStart::OwnFormat(english, args);
        return;
    }
    auto& t = tag ? *tag : TagOf(*text);
    t.key = english;
    // args is moved from here on, so the formatting below reads the tag's copy.
    t.args = std::move(args);
    text->text = t.shown = ClsStart::OwnFormat(t.key, t.args);
}

void LocalText::RedrawAll(engine::GameObject& root) {
    std::vector<LocalText*> tags;
    root.GetComponentsInChildren(tags, true);
    for (auto* tag : tags) {
        auto* text = tag->gameObject().GetComponent<engine::Text>();
        // An empty key marks a tag that was given up by Set or by an earlier redraw.
        if (!text || tag->key.empty()) continue;
        if (text->text != tag->shown) {
            // Written past the tag since: a key of ours is followed, anything else stands.
            if (!ClsStart::HasOwnText(text->text)) {
                tag->key.clear();
                continue;
            }
            tag->key = text->text;
            // The old arguments belonged to the old key's places.
            tag->args.clear();
        }
        text->text = tag->shown = ClsStart::OwnFormat(tag->key, tag->args);
    }
}

}  // namespace starsail
