// The route stars of a sector shown in the play area, and the planet and meteor pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSource.h"
#include "state/Manager.h"

namespace starsail {

class ClsPlanet;

class ClsPlanetMgr final : public Manager<ClsPlanetMgr>, public engine::SpriteSource {
  public:
    static constexpr int32_t kMarkerCount = 12;

    const engine::Template* m_Planet = nullptr;
    engine::GameObject* ScrollViewCont = nullptr;  // parent of the markers
    std::vector<ClsPlanet*> LstPlanetScript;       // in creation order
    std::vector<std::shared_ptr<engine::Sprite>> PlanetSpr;
    std::vector<std::shared_ptr<engine::Sprite>> MeteorSpr;
    int32_t pcnt = 0;
    int32_t pcntM = 0;

    void Awake() override;
    void Start() override;

    void CreatePlanet();
    // Shows the stars of one sector, hiding the rest.
    void SetPlanet(int32_t SactorCurr);
    void DisablePlanet();
    // Picture of a planet index, picture 1 when the index is past the list.
    std::shared_ptr<engine::Sprite> GetPlanetSprite(int32_t Idx) const;
    // A random planet or meteor picture.
    std::shared_ptr<engine::Sprite> GetPlanetSprite() const;
    std::shared_ptr<engine::Sprite> GetMeteorSprite() const;
    // The backdrop planets' pictures: a random planet picture.
    std::shared_ptr<engine::Sprite> PickSprite() override { return GetPlanetSprite(); }
};

}  // namespace starsail
