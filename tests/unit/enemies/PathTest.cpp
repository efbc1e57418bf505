/*
 * Checks path following from the curve mathematics up to a whole wave. The PathRules tests call
 * the static functions directly: CreatePoints adds a control point at each end of the anchors, and
 * Interpolate turns those points and a progress value into a position. The PathFollowTest cases
 * then move real objects: SetPath starts the motion, the scene's steps advance it, and ClsData
 * supplies the speed and the play flag. The speed is therefore set before SetPath in each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/FollowThePath.h"
#include "enemies/Wave.h"

namespace starsail::test {

using engine::Vector3;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(PathRules, ControlPointsMirrorTheEndsOrWrapAClosedPath) {
    // The result has two points more than the anchors. On an open path the ends are mirrored: 2 *
    // (0, 0) - (1, 1) = (-1, -1) in front and 2 * (2, 0) - (1, 1) = (3, -1) behind. When first and
    // last anchor are equal, the neighbours across the join are used: (1, 1) in front and (1, 0)
    // behind.
    struct Case {
        const char* name;
        std::vector<Vector3> anchors;
        std::vector<Vector3> expected;
    } cases[] = {
        {"two anchors", {{0, 0}, {2, 0}}, {{-2, 0}, {0, 0}, {2, 0}, {4, 0}}},
        {"open three", {{0, 0}, {1, 1}, {2, 0}}, {{-1, -1}, {0, 0}, {1, 1}, {2, 0}, {3, -1}}},
        {"closed square",
         {{0, 0}, {1, 0}, {1, 1}, {0, 0}},
         {{1, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto q = FollowThePath::CreatePoints(c.anchors);
        // The sizes must agree before the loop, which indexes both lists by the length of one.
        ASSERT_EQ(q.size(), c.expected.size());
        for (size_t i = 0; i < q.size(); ++i) ExpectNear(q[i], c.expected[i]);
    }
}

TEST(PathRules, InterpolateHitsTheAnchorsAndRunsOnPastTheEnd) {
    const std::vector<Vector3> anchors{{0, 0}, {3, 1}, {6, -2}, {9, 0}};
    const auto q = FollowThePath::CreatePoints(anchors);
    // Each section takes an equal share of the progress, whatever its length: four anchors make
    // three sections, so the inner anchors lie at 1/3 and 2/3.
    struct Case {
        float t;
        Vector3 expected;
    } cases[] = {
        {0.0f, {0, 0}},
        {1.0f / 3, {3, 1}},
        {2.0f / 3, {6, -2}},
        {1.0f, {9, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(FollowThePath::Interpolate(q, c.t), c.expected, 2e-4f);
    }
    // Past 1 the last section's cubic goes on beyond the last anchor.
    const Vector3 beyond = FollowThePath::Interpolate(q, 1.2f);
    EXPECT_GT(beyond.x, 9.0f);
    // A straight two-anchor path is walked evenly.
    const auto line = FollowThePath::CreatePoints(std::vector<Vector3>{{0, 0}, {2, 0}});
    // The mirrored ends make four evenly spaced points, so the curve is the line x = 2t: 0.5 gives
    // 1 and 1.5 gives 3.
    ExpectNear(FollowThePath::Interpolate(line, 0.5f), {1, 0});
    ExpectNear(FollowThePath::Interpolate(line, 1.5f), {3, 0});
    // Before 0 the first section's cubic runs on backwards, without a jump.
    ExpectNear(FollowThePath::Interpolate(line, -0.5f), {-1, 0});
    // Just below 0 is where a wrongly chosen section would show as a jump; the line gives -0.02.
    ExpectNear(FollowThePath::Interpolate(line, -0.01f), {-0.02f, 0});
}

TEST(PathRules, AClosedPathJoinsSmoothlyButDoesNotLap) {
    const std::vector<Vector3> anchors{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    const auto q = FollowThePath::CreatePoints(anchors);
    const float eps = 1e-3f;
    // Tangent on both sides of the closing anchor points the same way (an open path's mirrored
    // end would leave at (16, 0) instead).
    const Vector3 endIn =
        FollowThePath::Interpolate(q, 1.0f) - FollowThePath::Interpolate(q, 1.0f - eps);
    const Vector3 startOut =
        FollowThePath::Interpolate(q, eps) - FollowThePath::Interpolate(q, 0.0f);
    // Dividing by eps turns the small steps into slopes, which makes the tolerance independent of
    // the step size.
    EXPECT_NEAR(endIn.x / eps, startOut.x / eps, 0.3f);
    EXPECT_NEAR(endIn.y / eps, startOut.y / eps, 0.3f);
    // Progress past 1 leaves the loop instead of starting it again.
    const Vector3 p = FollowThePath::Interpolate(q, 1.25f);
    // With four sections, 1.25 is one section past the end. A path that lapped would be back at
    // the second anchor, (4, 0), so the point must lie clearly away from it.
    EXPECT_GT(std::abs(p.x - 4) + std::abs(p.y), 0.5f);
}

class PathFollowTest : public EnemyTest {
  protected:
    // Builds an object with a straight path from (0, 0) to (10, 0), not yet started, so that tests
    // can still change it before SetPath. With pooledEnemy it also carries an Enemy marked as
    // pooled, which decides how it goes when play stops.
    engine::GameObject& Mover(bool pooledEnemy) {
        auto& obj = scene->CreateObject("Mover", world);
        if (pooledEnemy) obj.AddComponent<Enemy>().isPooled = true;
        auto& path = obj.AddComponent<FollowThePath>();
        for (Vector3 at : {Vector3{0, 0}, Vector3{10, 0}}) {
            auto& a = scene->CreateObject("Anchor", world);
            a.transform().SetPosition(at);
            path.path.push_back(&a);
        }
        return obj;
    }
};

TEST_F(PathFollowTest, SpeedIsTheRoadsAndTenCoversThePathInTenSeconds) {
    ClsData::RoadCurr.Speed_ = 10;
    auto& obj = Mover(false);
    obj.transform().SetEulerZ(33);
    auto& path = *obj.GetComponent<FollowThePath>();
    path.speed = 55;  // a wave's own value has no effect
    // SetPath replaces the path's own speed by the road's and, with rotationByPath left alone,
    // turns the object upright: 33 degrees become 0.
    path.SetPath();
    EXPECT_EQ(path.speed, 10);
    EXPECT_EQ(obj.transform().eulerZ(), 0);
    // Progress grows by speed / 100 a second, so speed 10 reaches 0.5 after five seconds, which is
    // x = 5 on this path.
    Run(5);
    EXPECT_NEAR(path.currentPathPercent, 0.5f, 0.01f);
    EXPECT_NEAR(obj.transform().position().x, 5, 0.15f);
    Run(5);
    EXPECT_NEAR(obj.transform().position().x, 10, 0.15f);
    EXPECT_EQ(obj.transform().eulerZ(), 0);
}

// Each moving frame writes the speed to the debug output as a float prints.
TEST_F(PathFollowTest, EveryMovingFrameLogsTheSpeed) {
    const struct {
        float speed;
        const char* line;
    } cases[] = {{10, "FollowThePath::speed=10"}, {1.35f, "FollowThePath::speed=1.35"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines;
        // The sink writes into a list that lives for one case only, so it must be replaced before
        // the case ends; the steps after that would otherwise write to a dead list.
        engine::Debug::SetSink([&](std::string_view text, bool) { lines.emplace_back(text); });
        ClsData::RoadCurr.Speed_ = c.speed;
        auto& obj = Mover(false);
        obj.GetComponent<FollowThePath>()->SetPath();
        Step(3);
        engine::Debug::SetSink([](std::string_view, bool) {});
        // Three steps must give exactly three such lines. The match is on the whole text, so 1.35f
        // has to print as 1.35 without further digits.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.line)), 3);
        scene->Destroy(&obj);
        Step();
    }
}

// Too few anchors for a curve: one anchor is stood on, none leaves the object where it is.
TEST_F(PathFollowTest, APathOfOneAnchorOrNoneStandsStill) {
    ClsData::RoadCurr.Speed_ = 10;
    const struct {
        int anchors;
        Vector3 expected;
    } cases[] = {{1, {0, 0, 0}}, {0, {3, 4, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchors);
        auto& obj = Mover(false);
        auto& path = *obj.GetComponent<FollowThePath>();
        // Cuts the two anchors of Mover down; with one left it is the first, at (0, 0).
        path.path.resize(static_cast<size_t>(c.anchors));
        path.rotationByPath = true;
        obj.transform().SetPosition({3, 4, 0});
        obj.transform().SetEulerZ(20);
        path.SetPath();
        Run(1);
        ExpectNear(obj.transform().position(), c.expected);
        // Without a curve there is no direction to face, so the 20 degrees stay even with
        // rotationByPath on.
        EXPECT_NEAR(obj.transform().eulerZ(), 20, 1e-3f);
        scene->Destroy(&obj);
        Step();
    }
}

TEST_F(PathFollowTest, FacingAlongTheCurvePutsLocalYBehind) {
    ClsData::RoadCurr.Speed_ = 10;
    auto& obj = Mover(false);
    auto& path = *obj.GetComponent<FollowThePath>();
    path.rotationByPath = true;
    path.SetPath();
    Run(1);
    // Flying along +x: the local y axis points to -x.
    const engine::Vector2 up = obj.transform().up();
    // The local down axis leads, the same axis along which the enemies fly.
    EXPECT_NEAR(up.x, -1, 1e-3f);
    EXPECT_NEAR(up.y, 0, 1e-3f);
}

TEST_F(PathFollowTest, WhenPlayStopsAPooledEnemyDeactivatesAndAnythingElseIsDestroyed) {
    ClsData::RoadCurr.Speed_ = 10;
    auto& pooled = Mover(true);
    auto& plain = Mover(false);
    pooled.GetComponent<FollowThePath>()->SetPath();
    plain.GetComponent<FollowThePath>()->SetPath();
    Step();
    // The plain object is about to be destroyed, so it may only be asked about through a reference
    // that turns false; the pooled one stays alive for reuse and can be read directly.
    const engine::ObjRef plainRef = plain.ref();
    ClsData::G_IsPlay = false;
    Step();
    EXPECT_FALSE(pooled.activeSelf());
    EXPECT_FALSE(pooled.isDestroyed());
    EXPECT_FALSE(plainRef);
}

TEST_F(PathFollowTest, AWaveReleasesItsEnemiesAlongThePathThenGoes) {
    ClsData::RoadCurr.Speed_ = 20;
    const engine::Template tmpl{"PathDart", [](engine::GameObject& r) {
                                    r.AddComponent<Enemy>().isPooled = true;
                                    r.AddComponent<FollowThePath>();
                                }};
    auto& waveObj = scene->CreateObject("TestWave", world);
    auto& w = waveObj.AddComponent<Wave>();
    // The wave holds a pointer to the template, which must outlive the releases.
    w.enemy = &tmpl;
    // Three enemies 0.5 s apart come out at about 0, 0.5 and 1 s, which the counts below follow.
    w.count = 3;
    w.timeBetween = 0.5f;
    for (Vector3 at : {Vector3{20, 20}, Vector3{30, 20}}) {
        auto& a = scene->CreateObject("Anchor", world);
        a.transform().SetPosition(at);
        w.pathPoints.push_back(&a);
    }
    const auto released = [&] {
        int n = 0;
        for (auto* o : pool->pooledObjectsList)
            if (o->name == "PathDart(Clone)" && o->activeSelf()) ++n;
        return n;
    };
    const engine::ObjRef waveRef = waveObj.ref();
    Step();
    EXPECT_EQ(released(), 1);
    Run(0.5f);
    EXPECT_EQ(released(), 2);
    Run(0.5f);
    EXPECT_EQ(released(), 3);
    EXPECT_TRUE(waveRef);
    // One more interval after the last release the wave object itself is gone, while its enemies
    // fly on.
    Run(0.6f);
    EXPECT_FALSE(waveRef);
    // The first one is a second along a path it covers in five.
    for (auto* o : pool->pooledObjectsList)
        if (o->name == "PathDart(Clone)") {
            EXPECT_GE(o->transform().position().x, 20);
        }
}

}  // namespace starsail::test
