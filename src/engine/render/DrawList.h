// One frame's drawing, in window pixels (origin top-left, y down), as a backend consumes it:
// batches of coloured, optionally textured triangles and text boxes, each with an optional clip.
// Built by the world and canvas renderers; the null backend never builds one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Sprite;

// Laid out as the common float-position, byte-colour, float-uv vertex of 2D renderers.
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextDraw {
    std::string_view text;  // UTF-8; valid until the scene next changes
    float pixelSize = 16;   // font size in window pixels
    float scaleX = 1;       // horizontal squeeze of the glyphs (a non-uniform object scale)
    Rect box;               // window pixels
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;
    bool bold = false;
    Color color;
    float outlinePixels = 0;
    Color outlineColor{0, 0, 0, 1};
    Vector2 shadowOffset;  // window pixels; zero for no shadow
    Color shadowColor{0, 0, 0, 0.5f};
};

struct DrawCommand {
    enum class Kind : uint8_t { Triangles, Text };
    Kind kind = Kind::Triangles;
    const Sprite* texture = nullptr;  // Triangles: nullptr draws plain colour
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
    uint32_t text = 0;                        // Text: index into texts
    bool clipped = false;
    Rect clip;  // window pixels, when clipped
};

class DrawList final {
  public:
    // Empties the list and keeps its memory.
    void Clear();

    // A convex quad given by its corners in order, with uvs; plain colour when texture is null.
    void AddQuad(const Sprite* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                 Color c);
    // An axis-aligned filled rectangle.
    void AddRect(const Rect& r, Color c);
    // A fan of triangles round points[0] (a convex polygon), all with colour c.
    void AddFan(const Sprite* texture, const Vector2* points, const Vector2* uvs, int count,
                Color c);
    void AddText(const TextDraw& t);

    // The clip applied to what is added from now on; Unclip removes it.
    void SetClip(const Rect& clip) {
        clipped_ = true;
        clip_ = clip;
    }
    void Unclip() { clipped_ = false; }
    bool clipped() const { return clipped_; }
    const Rect& clip() const { return clip_; }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<TextDraw>& texts() const { return texts_; }

  private:
    // The batch to append triangles to: the last one when it has the same texture and clip.
    DrawCommand& Batch(const Sprite* texture);
    void PushVertex(Vector2 p, Vector2 uv, Color c);

    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<TextDraw> texts_;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
