/*
 * Collects a frame's triangles and texts into flat arrays, with commands that say which range or
 * text to draw and under which clip. Shapes go through Batch, which extends the last command where
 * it can, then append vertices and indices and raise that command's counts. Commands keep the
 * order of the calls, so later additions draw over earlier ones.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    texts_.clear();
    clipped_ = false;
}

DrawCommand& DrawList::Batch(const Sprite* texture) {
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Only the last command is considered, since joining an earlier one would change the
        // drawing order. A leftover clip_ is ignored while clipping is off.
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture &&
            last.clipped == clipped_ && (!clipped_ || last.clip == clip_))
            return last;
    }
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.firstVertex = static_cast<uint32_t>(vertices_.size());
    cmd.firstIndex = static_cast<uint32_t>(indices_.size());
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    commands_.push_back(cmd);
    return commands_.back();
}

void DrawList::PushVertex(Vector2 p, Vector2 uv, Color c) {
    vertices_.push_back({p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), uv.x, uv.y});
}

void DrawList::AddQuad(const Sprite* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                       Color c) {
    if (c.a <= 0) return;
    DrawCommand& cmd = Batch(texture);
    // Indices count from the command's firstVertex, so the base is its vertex count before this
    // quad: a second quad in a batch gets 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(cmd.vertexCount);
    for (int i = 0; i < 4; ++i) PushVertex(corners[i], uvs[i], c);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    cmd.vertexCount += 4;
    cmd.indexCount += 6;
}

void DrawList::AddRect(const Rect& r, Color c) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    AddQuad(nullptr, corners, uvs, c);
}

void DrawList::AddFan(const Sprite* texture, const Vector2* points, const Vector2* uvs, int count,
                      Color c) {
    if (count < 3 || c.a <= 0) return;
    DrawCommand& cmd = Batch(texture);
    int base = static_cast<int>(cmd.vertexCount);
    for (int i = 0; i < count; ++i) PushVertex(points[i], uvs ? uvs[i] : Vector2{}, c);
    // Each triangle joins the first point to two neighbouring ones: 5 points give 0 1 2, 0 2 3 and
    // 0 3 4, hence (5 - 2) * 3 = 9 indices.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    cmd.vertexCount += static_cast<uint32_t>(count);
    cmd.indexCount += static_cast<uint32_t>((count - 2) * 3);
}

void DrawList::AddText(const TextDraw& t) {
    if (t.text.empty() || t.color.a <= 0 || t.pixelSize < 1) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = static_cast<uint32_t>(texts_.size());
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    texts_.push_back(t);
    commands_.push_back(cmd);
}

}  // namespace engine
