// Marks a text of our own interface: the English text it was built with is its key into the
// localised tables (ClsStart::OwnText), and a language switch writes the chosen language's text
// back into the object's Text.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class LocalText final : public engine::Component {
  public:
    std::string key;  // the English text

    // Tags `text` with its English key when the tables know it, and shows the chosen language.
    static void Attach(engine::Text& text);
    // Writes the chosen language into every tagged text under root, shown or hidden.
    static void RedrawAll(engine::GameObject& root);
};

}  // namespace starsail
