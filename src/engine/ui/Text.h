// A text on the canvas: UTF-8 (Korean included), a font size in canvas units, a colour, one of
// nine alignments in its rectangle, wrapped to the rectangle's width, with an optional outline
// and drop shadow. Texts do not catch presses unless raycastTarget is set.
#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string s, float size = 44) : Text() {
        text = std::move(s);
        fontSize = size;
    }

    std::string text;
    float fontSize = 44;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;  // false: lines run past the rectangle's sides
    bool bold = false;
    float outlineWidth = 0;  // canvas units; 0 for none
    Color outlineColor{0, 0, 0, 1};
    Vector2 shadowOffset;  // canvas units, y up; zero for none
    Color shadowColor{0, 0, 0, 0.5f};

    void Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const override;
};

}  // namespace engine
