// Somewhere a component takes a new picture from, each time it asks: the game implements it, and a
// test can hand in one of its own.
#pragma once

#include <memory>

namespace engine {

class Sprite;

class SpriteSource {
  public:
    virtual ~SpriteSource() = default;
    // The next picture, or null when there is none. May throw when the source fails.
    virtual std::shared_ptr<Sprite> PickSprite() = 0;
};

}  // namespace engine
