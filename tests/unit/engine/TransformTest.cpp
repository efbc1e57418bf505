// The transform hierarchy: world values through parents and re-parenting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Slack for turns: the cosine of 90 degrees is not exactly 0 in floats. The tests further down
// that compare with EXPECT_EQ do without it.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.z, want.z, kEps) << what;
}
}  // namespace

TEST(Transform, WorldValuesComeThroughTheParents) {
    struct Case {
        const char* what;
        Vector3 parentPos;
        float parentRot;
        Vector3 parentScale;
        Vector3 childLocal;
        float childRot;
        Vector3 wantPos;
        float wantRot;
    };
    // A child's point is scaled, then turned, then moved by its parent. In "scaled then turned",
    // (1, 0) becomes (2, 0), then (0, 2), then (1, 2); any other order gives a different result.
    // The way back divides by the scale, so no case may use a scale of 0.
    const Case cases[] = {
        {"translation only", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0}, 0, {4, 6, 0}, 0},
        {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 10, {0, 1, 0}, 100},
        {"turn and move", {5, 5, 0}, 180, {1, 1, 1}, {1, 2, 0}, 0, {4, 3, 0}, 180},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {2, 3, 0}, 0},
        {"scaled then turned", {1, 0, 0}, 90, {2, 1, 1}, {1, 0, 0}, 0, {1, 2, 0}, 90},
        {"depth", {0, 0, 5}, -90, {1, 1, 1}, {0, 1, 1}, 45, {1, 0, 6}, -45},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject& parent = scene.CreateObject("parent");
        GameObject& child = scene.CreateObject("child", &parent);
        parent.transform().localPosition = c.parentPos;
        parent.transform().localEulerZ = c.parentRot;
        parent.transform().localScale = c.parentScale;
        child.transform().localPosition = c.childLocal;
        child.transform().localEulerZ = c.childRot;
        ExpectNear(child.transform().position(), c.wantPos, c.what);
        EXPECT_NEAR(child.transform().eulerZ(), c.wantRot, kEps) << c.what;
        // And back: setting the world value gives the same local one.
        child.transform().SetPosition(c.wantPos);
        ExpectNear(child.transform().localPosition, c.childLocal, c.what);
    }
}

TEST(Transform, ThreeLevelsCompose) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    a.transform().localPosition = {10, 0, 0};
    a.transform().localEulerZ = 90;
    b.transform().localPosition = {0, -2, 0};  // in a's frame: world (12, 0)
    b.transform().localEulerZ = 90;
    c.transform().localPosition = {1, 0, 0};  // b faces -x: world (11, 0)
    ExpectNear(b.transform().position(), {12, 0, 0}, "b");
    ExpectNear(c.transform().position(), {11, 0, 0}, "c");
    // The two quarter turns add up to a half turn, so right points to -x and up to -y.
    EXPECT_NEAR(c.transform().eulerZ(), 180, kEps);
    EXPECT_NEAR(c.transform().right().x, -1, kEps);
    EXPECT_NEAR(c.transform().up().y, -1, kEps);
}

// Runs the same move both ways: keeping the world values, which has to rewrite the local ones, and
// keeping the local values, which lets the world ones change.
TEST(Transform, SetParentKeepsWorldValuesOnlyWhenAsked) {
    for (bool stays : {true, false}) {
        Scene scene;
        GameObject& parent = scene.CreateObject("parent");
        parent.transform().localPosition = {5, 0, 0};
        parent.transform().localEulerZ = 90;
        parent.transform().localScale = {2, 2, 1};
        GameObject& obj = scene.CreateObject("obj");
        obj.transform().localPosition = {1, 1, 0};
        obj.transform().localEulerZ = 30;
        obj.SetParent(&parent, stays);
        // To stay at (1, 1), turned by 30 and at scale 1, the local values have to become (0.5,
        // 2), -60 and 0.5.
        if (stays) {
            ExpectNear(obj.transform().position(), {1, 1, 0}, "stays");
            EXPECT_NEAR(obj.transform().eulerZ(), 30, kEps);
            EXPECT_NEAR(obj.transform().lossyScale().x, 1, kEps);
            EXPECT_NEAR(obj.transform().lossyScale().y, 1, kEps);
        } else {
            ExpectNear(obj.transform().localPosition, {1, 1, 0}, "local");
            // The kept local (1, 1) is doubled to (2, 2), turned to (-2, 2) and moved by 5 to (3,
            // 2).
            ExpectNear(obj.transform().position(), {3, 2, 0}, "local");
            EXPECT_NEAR(obj.transform().eulerZ(), 120, kEps);
        }
        // Back to the root keeps the world values when asked, too.
        Vector3 world = obj.transform().position();
        obj.SetParent(nullptr, true);
        ExpectNear(obj.transform().position(), world, "back to root");
        // The old parent has to drop the object from its list as well, not only the object its
        // parent.
        EXPECT_TRUE(parent.children().empty());
    }
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates) {
    Scene scene;
    GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    GameObject& obj = scene.CreateObject("obj");
    obj.SetParent(&off);
    // The object's own flag is untouched; only the state that takes its parents into account
    // changes, so leaving the parent is enough to make it active again.
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_FALSE(obj.activeInHierarchy());
    obj.SetParent(nullptr);
    EXPECT_TRUE(obj.activeInHierarchy());
}

// A kept sine and cosine follow every change of the authored degrees, and a rotation given in
// radians maps by its own sine and cosine, down to a child that adds no turn of its own.
TEST(Transform, KeptRotationFollowsTheDegreesAndRadiansStayExact) {
    Scene scene;
    GameObject& ship = scene.CreateObject("ship");
    GameObject& beam = scene.CreateObject("beam", &ship);
    Transform& t = ship.transform();
    ExpectNear(t.TransformPoint({1, 0, 0}), {1, 0, 0}, "no turn");
    // Written straight to the field after a mapping has already used the old angle, so the change
    // has to be noticed without a setter being called.
    t.localEulerZ = 90;
    ExpectNear(t.TransformPoint({1, 0, 0}), {0, 1, 0}, "turned after a first mapping");
    ExpectNear(t.InverseTransformPoint({0, 1, 0}), {1, 0, 0}, "and back");
    t.localEulerZ = -0.0f;  // the sign of a zero is kept
    float s, c;
    t.LocalSinCos(s, c);
    // -0.0f and 0.0f compare equal, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(s));

    const float radians = 0.00416666688f;  // a turn of 1/240 rad: its degrees do not give it back
    // Guards the test itself: if the trip through degrees gave the same sine, the exact
    // comparisons below would prove nothing.
    ASSERT_NE(std::sin((radians * kRad2Deg) * kDeg2Rad), std::sin(radians));
    t.SetLocalRadians(radians);
    EXPECT_FLOAT_EQ(t.localEulerZ, radians * kRad2Deg);
    // The beam has no turn of its own, so it has to pass on the ship's sine and cosine bit for bit
    // instead of computing them from degrees.
    for (const Transform* x : {&t, &beam.transform()}) {
        x->WorldSinCos(s, c);
        EXPECT_EQ(s, std::sin(radians));
        EXPECT_EQ(c, std::cos(radians));
    }
    EXPECT_EQ(beam.transform().right().y, std::sin(radians));
    // Authored degrees take over again.
    t.localEulerZ = 30;
    beam.transform().localEulerZ = 60;
    beam.transform().WorldSinCos(s, c);
    // The degrees are added first, 30 + 60, and only the sum is turned into a sine; combining two
    // sines and cosines could differ in the last bit.
    EXPECT_EQ(s, std::sin(90 * kDeg2Rad));
}

namespace {
// The world values as they are defined: each through the parent's own, recursively.
Vector3 Step(const Transform& t, Vector3 v) {
    const float a = t.localEulerZ * kDeg2Rad, s = std::sin(a), c = std::cos(a);
    const float x = v.x * t.localScale.x, y = v.y * t.localScale.y;
    return {t.localPosition.x + x * c - y * s, t.localPosition.y + x * s + y * c,
            t.localPosition.z + v.z * t.localScale.z};
}
// From the inside out: the object's own step first, then its parent's, up to the root.
Vector3 Up(const Transform& t, Vector3 v) {
    const Vector3 p = Step(t, v);
    return t.parent() ? Up(*t.parent(), p) : p;
}
// The reverse of Up: the parents are undone first, from the root down, and then the object's own
// move, turn and scale. The negated sine turns backwards. Every scale on the chain has to be other
// than 0.
Vector3 Down(const Transform& t, Vector3 w) {
    const Vector3 p = t.parent() ? Down(*t.parent(), w) : w;
    const float a = t.localEulerZ * kDeg2Rad, s = -std::sin(a), c = std::cos(a);
    const float dx = p.x - t.localPosition.x, dy = p.y - t.localPosition.y;
    return {(dx * c - dy * s) / t.localScale.x, (dx * s + dy * c) / t.localScale.y,
            (p.z - t.localPosition.z) / t.localScale.z};
}
// Adds from the root down. Float sums depend on their order, so adding from the leaf up could miss
// the exact match.
float Turn(const Transform& t) {
    return t.parent() ? Turn(*t.parent()) + t.localEulerZ : t.localEulerZ;
}
// Multiplies axis by axis from the root down, regardless of any turns between the levels.
Vector2 Scale(const Transform& t) {
    const Vector2 p = t.parent() ? Scale(*t.parent()) : Vector2{1, 1};
    return {p.x * t.localScale.x, p.y * t.localScale.y};
}
void ExpectSame(Vector3 got, Vector3 want, int depth, const char* what) {
    EXPECT_EQ(got.x, want.x) << what << " at depth " << depth;
    EXPECT_EQ(got.y, want.y) << what << " at depth " << depth;
    EXPECT_EQ(got.z, want.z) << what << " at depth " << depth;
}
}  // namespace

// The chain is walked in a loop, and its short cases inline: every world value is the defined
// one to the last bit, at every depth, and follows the object to a new parent.
TEST(Transform, EveryDepthGivesTheDefinedValuesExactly) {
    Scene scene;
    std::vector<GameObject*> chain;
    // Each level has its own place, turn and uneven scale, so a level that is skipped or taken
    // twice shows. The x scale falls from 1.3 to 0.55 and never reaches 0, which Down needs.
    for (int i = 0; i < 6; ++i) {
        GameObject& o = scene.CreateObject("level", chain.empty() ? nullptr : chain.back());
        o.transform().localPosition = {0.3f * i - 1.1f, 2.7f - 0.9f * i, 0.25f * i};
        o.transform().localEulerZ = 17.3f * i - 31.0f;
        o.transform().localScale = {1.3f - 0.15f * i, 0.7f + 0.2f * i, 1.1f};
        chain.push_back(&o);
    }
    const Vector3 local{0.37f, -1.9f, 0.5f}, world{3.1f, -0.45f, 1.2f};
    for (int depth = 0; depth < 6; ++depth) {
        const Transform& t = chain[static_cast<size_t>(depth)]->transform();
        // An object's position is its local position carried through its parents only, without its
        // own turn and scale; at the root it is the local position itself.
        ExpectSame(t.position(), t.parent() ? Up(*t.parent(), t.localPosition) : t.localPosition,
                   depth, "position");
        ExpectSame(t.TransformPoint(local), Up(t, local), depth, "TransformPoint");
        ExpectSame(t.InverseTransformPoint(world), Down(t, world), depth, "InverseTransformPoint");
        EXPECT_EQ(t.eulerZ(), Turn(t)) << depth;
        EXPECT_EQ(t.lossyScale().x, Scale(t).x) << depth;
        EXPECT_EQ(t.lossyScale().y, Scale(t).y) << depth;
        Transform& m = chain[static_cast<size_t>(depth)]->transform();
        const Vector3 kept = m.localPosition;
        m.SetPosition(world);
        ExpectSame(m.localPosition, t.parent() ? Down(*t.parent(), world) : world, depth,
                   "SetPosition");
        // Put back because the deeper levels, checked next, are computed through this one.
        m.localPosition = kept;
    }
    // Moved under another parent and back to the root, its world values follow.
    GameObject& leaf = *chain.back();
    // The expected value is computed from whatever local position the leaf has after the move, so
    // this checks that the new chain is followed, not which values SetParent keeps.
    leaf.SetParent(chain[1]);
    EXPECT_EQ(leaf.transform().parent(), &chain[1]->transform());
    ExpectSame(leaf.transform().position(),
               Up(chain[1]->transform(), leaf.transform().localPosition), 2, "re-parented");
    leaf.SetParent(nullptr);
    EXPECT_EQ(leaf.transform().parent(), nullptr);
    ExpectSame(leaf.transform().position(), leaf.transform().localPosition, 0, "at the root");
}
