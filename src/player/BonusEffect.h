// A floating number: shows its object's name for three seconds of game time, rising or standing.
// A number made by Show is not destroyed when its time is up: it stays, switched off, under its
// parent, and the next Show of the same template there wakes it as a new number. Pickups come
// many a second in a heavy fight, and this way they cost no allocation.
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

    // A new number from `tmpl` under `parent`, centred, showing `value`, and the last of the
    // parent's children. Null when the template cannot be made (logged).
    static engine::GameObject* Show(const engine::Template& tmpl, engine::GameObject* parent,
                                    double value);
    // Makes `count` numbers of `tmpl` under `parent`, switched off, for Show to take.
    static void MakeAhead(const engine::Template& tmpl, engine::GameObject& parent, int count);
    // The shortest text that reads back as `value` (150 shows as "150").
    static std::string NumberText(double value);

  private:
    // Shows the object's name from now on for the whole lifetime.
    void Begin();
    // Marks a new instance of `tmpl` as one that retires, and makes room for its texts.
    static BonusEffect* Adopt(engine::GameObject& obj, const engine::Template& tmpl);
    // A retired number of `tmpl` under `parent`, to be shown again; null when there is none.
    static BonusEffect* Retired(const engine::Template& tmpl, engine::GameObject& parent);

    const engine::Template* madeFrom_ = nullptr;  // set by Show: the number retires, not dies
    int32_t kindWhenMade_ = 1;
    bool retired_ = false;
};

}  // namespace starsail
