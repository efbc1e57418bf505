// Marks a text of our own interface: the English text it was built with is its key into the
// localised tables (ClsStart::OwnText), and a language switch writes the chosen language's text
// back into the object's Text. A key may hold "{}" places, filled in order from `args` (numbers
// and names), so that a composed text keeps the word order of each language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class LocalText final : public engine::Component {
  public:
    std::string key;                // the English text or pattern
    std::vector<std::string> args;  // what fills the pattern's places
    std::string shown;              // what the tag wrote last

    // Tags `text` with its English key when the tables know it, and shows the chosen language.
    static void Attach(engine::Text& text);
    // Writes `english` (a table key, or any other text shown as it is) filled with `args` in the
    // chosen language, and keeps the tag so that a language switch writes it again.
    static void Set(engine::Text* text, std::string_view english,
                    std::vector<std::string> args = {});
    // Writes the chosen language into every tagged text under root, shown or hidden. A text that
    // was written past its tag since (other than with its English key) is left as it is.
    static void RedrawAll(engine::GameObject& root);
};

}  // namespace starsail
