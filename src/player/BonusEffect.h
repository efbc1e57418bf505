// A floating number: shows its object's name for three seconds of game time, rising or standing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class BonusEffect final : public engine::Component {
  public:
    static constexpr float kLifeTime = 3;
    static constexpr float kRiseSpeed = 70;  // canvas units a second

    engine::Text* lblscore = nullptr;  // the first text below this object when left empty
    int32_t Kind_ = 1;                 // 1 rises, anything else stands
    float AdTime1 = -1;
    float AdTime2 = -1;

    void Start() override;
    void Update() override;

    // A new number from `tmpl` under `parent`, centred, showing `value`. Null when the template
    // cannot be made (logged).
    static engine::GameObject* Show(const engine::Template& tmpl, engine::GameObject* parent,
                                    double value);
    // The shortest text that reads back as `value` (150 shows as "150").
    static std::string NumberText(double value);
};

}  // namespace starsail
