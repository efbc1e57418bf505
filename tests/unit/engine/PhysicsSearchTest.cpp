// The pair search against testing every pair, on scenes shaped to take each of its routes: a
// tiny layer against a big one (every pair tested), a small layer looked up through a dense or
// a hashed grid, long colliders kept out of the grids on either side, and layers meeting
// themselves below and above the size where a grid pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "unit/engine/EngineTestKit.h"

using namespace engine;
using enginetest::StepFrames;

namespace {

using NamePairs = std::set<std::pair<std::string, std::string>>;

struct Recorder final : Component {
    NamePairs* seen = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override {
        seen->insert(std::minmax(gameObject().name, other.gameObject().name));
    }
};

NamePairs EveryTouchingPair(const std::vector<Collider2D*>& all, const Physics2D& physics) {
    NamePairs out;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const GameObject& a = all[i]->gameObject();
            const GameObject& b = all[j]->gameObject();
            if (!physics.LayersCollide(a.layer, b.layer)) continue;
            if (Physics2D::IsTouching(*all[i], *all[j])) out.insert(std::minmax(a.name, b.name));
        }
    return out;
}

struct Layout {
    const char* name;
    int counts[3];     // colliders on layers 0, 1, 2
    bool selfMeet;     // layers also meet themselves
    float spread;      // half width of the area they are placed in
    int longEvery;     // every n-th collider is a long rotated box (0: none)
    bool childrenToo;  // some colliders sit on rotated, scaled children
};

const Layout kLayouts[] = {
    {"tiny against big", {1, 2, 400}, false, 12, 0, false},
    {"dense grid", {30, 300, 60}, false, 15, 0, false},
    {"hashed grid", {60, 400, 80}, false, 34, 0, false},
    {"long ones on both sides", {50, 250, 70}, false, 12, 9, false},
    {"layers meet themselves", {20, 200, 90}, true, 12, 11, true},
    {"children, offsets, scale", {60, 200, 60}, true, 10, 0, true},
};

}  // namespace

TEST(PairSearch, FindsWhatTestingEveryPairFinds) {
    for (const Layout& layout : kLayouts) {
        Scene scene;
        Physics2D& physics = scene.physics();
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) physics.SetLayerCollision(a, b, a != b || layout.selfMeet);
        Random rng(11);
        NamePairs entered;
        std::vector<Collider2D*> all;
        std::vector<GameObject*> roots;
        int serial = 0;
        for (int layer = 0; layer < 3; ++layer) {
            for (int k = 0; k < layout.counts[layer]; ++k, ++serial) {
                const bool child = layout.childrenToo && serial % 5 == 2 && !roots.empty();
                GameObject* parent =
                    child ? roots[rng.Range(0, static_cast<int>(roots.size()))] : nullptr;
                GameObject& obj = scene.CreateObject("o" + std::to_string(serial), parent);
                obj.layer = layer;
                Transform& t = obj.transform();
                if (child) {
                    t.localPosition = {rng.Range(-2.f, 2.f), rng.Range(-2.f, 2.f)};
                    t.localEulerZ = rng.Range(0.f, 360.f);
                    t.localScale = {rng.Range(0.5f, 2.f), rng.Range(0.5f, 2.f), 1};
                } else {
                    t.localPosition = {rng.Range(-layout.spread, layout.spread),
                                       rng.Range(-layout.spread, layout.spread)};
                    roots.push_back(&obj);
                }
                Collider2D* c;
                if (layout.longEvery && serial % layout.longEvery == 0) {
                    auto& box =
                        obj.AddComponent<BoxCollider2D>(Vector2{rng.Range(9.f, 14.f), 0.4f});
                    box.edgeRadius = 0.02f;
                    t.localEulerZ = rng.Range(20.f, 70.f);
                    c = &box;
                } else {
                    auto& circle = obj.AddComponent<CircleCollider2D>(rng.Range(0.1f, 0.7f));
                    if (serial % 7 == 0) circle.offset = {rng.Range(-0.5f, 0.5f), 0.3f};
                    c = &circle;
                }
                obj.AddComponent<Recorder>().seen = &entered;
                all.push_back(c);
            }
        }
        NamePairs before;
        for (int round = 0; round < 3; ++round) {
            entered.clear();
            StepFrames(scene, 1);
            NamePairs touching = EveryTouchingPair(all, physics);
            EXPECT_EQ(physics.overlapCount(), touching.size()) << layout.name << " round " << round;
            NamePairs fresh;
            for (const auto& p : touching)
                if (!before.count(p)) fresh.insert(p);
            EXPECT_EQ(entered, fresh) << layout.name << " round " << round;
            EXPECT_FALSE(touching.empty()) << layout.name;
            before = touching;
            for (GameObject* o : roots)
                o->transform().localPosition +=
                    Vector3{rng.Range(-0.4f, 0.4f), rng.Range(-0.4f, 0.4f)};
        }
    }
}

// Hundreds of pairs at once, with serials spread over several bytes: the events still go out in
// the order of the pairs' serials, the lower serial's side first.
TEST(PairSearch, ManyPairsGoOutInSerialOrder) {
    Scene scene;
    using SerialPair = std::pair<uint32_t, uint32_t>;
    std::vector<SerialPair> firstSides;
    struct Listener final : Component {
        std::vector<SerialPair>* out = nullptr;
        Collider2D* own = nullptr;
        void OnTriggerEnter2D(Collider2D& other) override {
            if (own->serial() < other.serial()) out->push_back({own->serial(), other.serial()});
        }
    };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 60; ++i) {
        GameObject& obj = scene.CreateObject("o" + std::to_string(i));
        obj.transform().localPosition = {0.01f * static_cast<float>(i), 0};
        auto& l = obj.AddComponent<Listener>();
        l.own = &obj.AddComponent<CircleCollider2D>(1.f);
        l.out = &firstSides;
        objects.push_back(&obj);
    }
    StepFrames(scene, 1);  // everything starts
    // Rejoining hands out new serials: spread them over three bytes, with a far-away object
    // burning serials between the rejoins.
    GameObject& spender = scene.CreateObject("spender");
    spender.transform().localPosition = {1000, 1000};
    spender.AddComponent<CircleCollider2D>(0.1f);
    for (GameObject* o : objects) {
        o->SetActive(false);
        o->SetActive(true);
        for (int k = 0; k < 1300; ++k) {
            spender.SetActive(false);
            spender.SetActive(true);
        }
    }
    firstSides.clear();
    StepFrames(scene, 1);
    ASSERT_EQ(firstSides.size(), 60u * 59u / 2u);
    EXPECT_TRUE(std::is_sorted(firstSides.begin(), firstSides.end()));
    EXPECT_GT(firstSides.back().second, 65536u);
}
