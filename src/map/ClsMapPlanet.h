// One star of the star map: its picture at its map position, with its name.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace starsail {

class ClsMapPlanet final : public engine::Component {
  public:
    engine::Image* PlanetIcon = nullptr;
    engine::Text* PlanetName = nullptr;  // a child of the icon; its place is the map's to arrange
    int32_t PlanetKind = 0;

    // Shows star `idx` of the star table: its place, name, kind and picture.
    void SetPlanet(int32_t idx);
    void SetPlanetPos(float x, float y);
    void SetPlanetActive(bool Flag);
};

}  // namespace starsail
