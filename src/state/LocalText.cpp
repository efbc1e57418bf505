#include "state/LocalText.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "state/ClsStart.h"

namespace starsail {

void LocalText::Attach(engine::Text& text) {
    if (!ClsStart::HasOwnText(text.text)) return;
    auto* tag = text.gameObject().GetComponent<LocalText>();
    if (!tag) tag = &text.gameObject().AddComponent<LocalText>();
    tag->key = text.text;
    text.text = ClsStart::OwnText(tag->key);
}

void LocalText::RedrawAll(engine::GameObject& root) {
    std::vector<LocalText*> tags;
    root.GetComponentsInChildren(tags, true);
    for (auto* tag : tags)
        if (auto* text = tag->gameObject().GetComponent<engine::Text>())
            text->text = ClsStart::OwnText(tag->key);
}

}  // namespace starsail
