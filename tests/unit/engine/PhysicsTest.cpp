// Trigger contacts: enter and stay events, their order, the layer matrix, the circle query and
// the shapes, and that the grid finds exactly what testing every pair would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/AllocationCount.h"
#include "unit/engine/EngineTestKit.h"

using namespace engine;
using enginetest::Log;
using enginetest::Probe;
using enginetest::StepFrames;

namespace {

// MakeCircle gives the contact tests an object with a circle and a Probe that counts enters and
// stays; they move, switch or destroy such bodies, step frames, and compare the counts or the log
// filtered by Contacts. The shape and query tests call Physics2D directly, between frames, so
// those answers must come from the current transforms and switches. The grid tests compare whole
// random scenes with AllTouching and check that a settled Step allocates nothing. The scene keeps
// the objects: the pointers in a Body are good only until its object is destroyed.
struct Body {
    GameObject* obj;
    CircleCollider2D* collider;
    Probe* probe;
};

// The position is local, so under a parent it is relative to that parent. The collider joins the
// physics as it is added, which makes the order of MakeCircle calls the order of the serials.
Body MakeCircle(Scene& scene, Log& log, const std::string& name, Vector2 at, float radius,
                int layer = 0, GameObject* parent = nullptr) {
    GameObject& obj = scene.CreateObject(name, parent);
    obj.layer = layer;
    obj.transform().localPosition = at;
    auto& col = obj.AddComponent<CircleCollider2D>(radius);
    auto& probe = obj.AddComponent<Probe>(log, name);
    // Turns off only the log lines for stays; the probe goes on counting them.
    probe.logStays = false;
    return {&obj, &col, &probe};
}

// Keeps the contact lines, such as "a.Enter(b)", and drops Awake, OnEnable, Start and the rest, so
// that tests can compare events without spelling out the life cycle.
Log Contacts(const Log& log) {
    Log out;
    for (const auto& line : log)
        if (line.find("Enter(") != std::string::npos || line.find("Stay(") != std::string::npos)
            out.push_back(line);
    return out;
}

}  // namespace

TEST(Contacts, EnterOncePerOverlapAndAgainAfterTheyPart) {
    Log log;
    Scene scene;
    Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
    Body b = MakeCircle(scene, log, "b", {-3, 0}, 0.5f);
    struct Move {
        float x;
        int enters;  // each side's total after the frame
    };
    // The radii add up to 1, so the circles overlap at distances up to 1. Moving from -0.9 through
    // 0 to 0.9 is a single overlap and counts once; 3 parts them, 0.5 starts a second overlap, and
    // staying there adds nothing.
    const Move moves[] = {{-3, 0}, {-0.9f, 1}, {0, 1}, {0.9f, 1}, {3, 1}, {0.5f, 2}, {0.5f, 2}};
    for (const Move& m : moves) {
        b.obj->transform().localPosition.x = m.x;
        StepFrames(scene, 1);
        EXPECT_EQ(a.probe->enters, m.enters) << "at " << m.x;
        EXPECT_EQ(b.probe->enters, m.enters) << "at " << m.x;
    }
    EXPECT_EQ(a.probe->stays, 0);  // nobody asked for stays
}

TEST(Contacts, APairBrokenByDeactivationEntersAgain) {
    enum class Break { DeactivateSelf, DeactivateParent, DisableCollider, DeactivateOther };
    for (Break how : {Break::DeactivateSelf, Break::DeactivateParent, Break::DisableCollider,
                      Break::DeactivateOther}) {
        Log log;
        Scene scene;
        // An object without a collider, there only so that a can be switched off through its
        // parent.
        GameObject& holder = scene.CreateObject("holder");
        Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f, 0, &holder);
        Body b = MakeCircle(scene, log, "b", {0.5f, 0}, 0.5f);
        b.collider->wantsStay = true;
        // Breaks or restores the pair in one of four ways. The circles do not move, so only the
        // switch can end the overlap.
        auto set = [&](bool on) {
            switch (how) {
                case Break::DeactivateSelf:
                    a.obj->SetActive(on);
                    break;
                case Break::DeactivateParent:
                    holder.SetActive(on);
                    break;
                case Break::DisableCollider:
                    a.collider->SetEnabled(on);
                    break;
                case Break::DeactivateOther:
                    b.obj->SetActive(on);
                    break;
            }
        };
        StepFrames(scene, 2);
        ASSERT_EQ(a.probe->enters, 1);
        set(false);
        // Three frames with the pair broken. They must add neither enters nor stays, and the
        // overlap from before must be forgotten, or the return would not count as new.
        StepFrames(scene, 3);
        set(true);
        StepFrames(scene, 1);
        EXPECT_EQ(a.probe->enters, 2) << static_cast<int>(how);
        EXPECT_EQ(b.probe->enters, 2) << static_cast<int>(how);
        // Stays only on the frames they were both in: 2 before, 1 after.
        EXPECT_EQ(b.probe->stays, 3) << static_cast<int>(how);
    }
}

TEST(Contacts, DeactivatedAndReactivatedWithinOneFrameIsANewPair) {
    Log log;
    Scene scene;
    Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
    Body b = MakeCircle(scene, log, "b", {0.5f, 0}, 0.5f);
    StepFrames(scene, 1);
    a.obj->SetActive(false);  // a pooled object given back and taken again at once
    a.obj->SetActive(true);
    // No frame ran between the two switches, so the pass finds the same two colliders overlapping
    // as last time. It still has to report a new enter, because leaving and rejoining ended the
    // old pair.
    StepFrames(scene, 1);
    EXPECT_EQ(b.probe->enters, 2);
}

TEST(Contacts, StayEveryFrameTheFirstIncludedWhenEitherSideWantsIt) {
    enum class Who { Nobody, First, Second };
    for (Who who : {Who::Nobody, Who::First, Who::Second}) {
        Log log;
        Scene scene;
        Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
        Body b = MakeCircle(scene, log, "b", {0.2f, 0}, 0.5f);
        a.probe->logStays = b.probe->logStays = true;
        // The flag sits on one collider, but the stays go to both sides: both counts below have to
        // match whichever of the two asked.
        a.collider->wantsStay = who == Who::First;
        b.collider->wantsStay = who == Who::Second;
        StepFrames(scene, 1);
        if (who == Who::Nobody) {
            EXPECT_EQ(Contacts(log), (Log{"a.Enter(b)", "b.Enter(a)"}));
        } else {
            // Stays begin in the frame of the enter, and all enters of the frame go out before the
            // first stay.
            EXPECT_EQ(Contacts(log), (Log{"a.Enter(b)", "b.Enter(a)", "a.Stay(b)", "b.Stay(a)"}));
        }
        StepFrames(scene, 4);
        // One frame above plus four here make 5 stays, as the frame of the enter counts too.
        int want = who == Who::Nobody ? 0 : 5;
        EXPECT_EQ(a.probe->stays, want);
        EXPECT_EQ(b.probe->stays, want);
        EXPECT_EQ(a.probe->enters, 1);
        b.obj->transform().localPosition.x = 5;  // apart: the stays end
        StepFrames(scene, 3);
        EXPECT_EQ(a.probe->stays, want);
    }
}

TEST(Contacts, LayerMatrixDecidesWhichPairsAreTested) {
    Log log;
    Scene scene;
    Physics2D& physics = scene.physics();
    physics.SetLayerCollision(1, 2, false);
    // The matrix is symmetric: a value set for layers 1 and 2 is read back for 2 and 1. Pairs that
    // were never set collide.
    EXPECT_FALSE(physics.LayersCollide(2, 1));
    EXPECT_TRUE(physics.LayersCollide(1, 1));
    EXPECT_TRUE(physics.LayersCollide(2, 3));
    Body shot = MakeCircle(scene, log, "shot", {0, 0}, 0.5f, 1);
    Body shot2 = MakeCircle(scene, log, "shot2", {0.1f, 0}, 0.5f, 1);
    Body ship = MakeCircle(scene, log, "ship", {0.2f, 0}, 0.5f, 2);
    Body enemy = MakeCircle(scene, log, "enemy", {0.3f, 0}, 0.5f, 3);
    physics.SetLayerCollision(1, 1, false);  // two shots are never tested
    StepFrames(scene, 1);
    EXPECT_EQ(shot.probe->enters, 1);  // the enemy only
    EXPECT_EQ(shot2.probe->enters, 1);
    EXPECT_EQ(ship.probe->enters, 1);  // the enemy only
    // The enemy meets both shots and the ship, 3 in all, while each of those meets only the enemy.
    EXPECT_EQ(enemy.probe->enters, 3);
    physics.SetLayerCollision(1, 2, true);
    StepFrames(scene, 1);
    // Allowing layers 1 and 2 turns overlaps that already existed into new pairs: the ship adds
    // the two shots to the enemy, 1 + 2 = 3.
    EXPECT_EQ(ship.probe->enters, 3);
}

TEST(Contacts, EventsGoOutInTheOrderOfTheCollidersSerials) {
    Log log;
    Scene scene;
    Body x = MakeCircle(scene, log, "x", {0, 0}, 0.5f);
    MakeCircle(scene, log, "y", {0.1f, 0}, 0.5f);
    MakeCircle(scene, log, "z", {0.2f, 0}, 0.5f);
    StepFrames(scene, 1);
    // The serials run x, y, z, so the pairs sort as xy, xz, yz, and within a pair the lower serial
    // is told first.
    EXPECT_EQ(Contacts(log), (Log{"x.Enter(y)", "y.Enter(x)", "x.Enter(z)", "z.Enter(x)",
                                  "y.Enter(z)", "z.Enter(y)"}));
    log.clear();
    x.obj->SetActive(false);
    x.obj->SetActive(true);  // x joins again, last
    StepFrames(scene, 1);
    // After rejoining, x has the highest serial and becomes the second side of both its pairs. The
    // pair of y and z never ended, so it sends no new enter.
    EXPECT_EQ(Contacts(log), (Log{"y.Enter(x)", "x.Enter(y)", "z.Enter(x)", "x.Enter(z)"}));
}

TEST(Contacts, ACallbackThatRemovesItsObjectStopsItsPairs) {
    for (bool destroy : {false, true}) {
        Log log;
        Scene scene;
        // Created first, so it has the lowest serial and its callback runs before any other event
        // of the frame. It overlaps both enemies: the distance is 0.3 and the radii add up to 0.6.
        Body shot = MakeCircle(scene, log, "shot", {0, 0}, 0.1f);
        Body e1 = MakeCircle(scene, log, "e1", {0.3f, 0}, 0.5f);
        Body e2 = MakeCircle(scene, log, "e2", {-0.3f, 0}, 0.5f);
        e1.collider->wantsStay = true;
        e1.probe->logStays = e2.probe->logStays = true;
        // Removes the shot in the middle of the events, after the pairs were found. Each later
        // event therefore has to check again that both sides are still there, whether the shot was
        // destroyed or only switched off.
        shot.probe->onEnter = [&](Collider2D&) {
            if (destroy)
                scene.Destroy(shot.obj);
            else
                shot.obj->SetActive(false);
        };
        StepFrames(scene, 2);
        // The shot hits e1 alone; e1 never hears of it, e2 not at all; e1 meets e2 as usual.
        EXPECT_EQ(Contacts(log), (Log{"shot.Enter(e1)", "e1.Enter(e2)", "e2.Enter(e1)",
                                      "e1.Stay(e2)", "e2.Stay(e1)", "e1.Stay(e2)", "e2.Stay(e1)"}))
            << (destroy ? "destroy" : "deactivate");
    }
}

TEST(Contacts, ACallbackThatRemovesTheOtherSideStopsThePair) {
    Log log;
    Scene scene;
    Body beam = MakeCircle(scene, log, "beam", {0, 0}, 1.f);
    Body enemy = MakeCircle(scene, log, "enemy", {0.3f, 0}, 0.5f);
    Body bystander = MakeCircle(scene, log, "bystander", {-0.3f, 0}, 0.5f);
    beam.collider->wantsStay = true;
    beam.probe->logStays = bystander.probe->logStays = enemy.probe->logStays = true;
    // The enemy also overlaps the bystander, at a distance of 0.6 against radii adding up to 1.
    // Switching it off here must silence that pair as well as the rest of its pair with the beam.
    beam.probe->onEnter = [&](Collider2D& other) {
        if (&other == enemy.collider) enemy.obj->SetActive(false);
    };
    StepFrames(scene, 1);
    // No stay for the removed enemy, and it is not told; the beam goes on with the bystander.
    EXPECT_EQ(Contacts(log),
              (Log{"beam.Enter(enemy)", "beam.Enter(bystander)", "bystander.Enter(beam)",
                   "beam.Stay(bystander)", "bystander.Stay(beam)"}));
}

TEST(Contacts, ObjectsMarkedForDestructionTakeNoPart) {
    Log log;
    Scene scene;
    Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
    Body b = MakeCircle(scene, log, "b", {5, 0}, 0.5f);
    StepFrames(scene, 1);
    // Moves b into reach of a and destroys it in the same Update. It exists until the end of the
    // frame, but its mark alone has to keep it out of the contacts.
    b.probe->onUpdate = [&] {
        b.obj->transform().localPosition.x = 0.5f;
        scene.Destroy(b.obj);
    };
    StepFrames(scene, 1);
    EXPECT_EQ(a.probe->enters, 0);
    // Searches a circle that would also reach b's last position; only a may be found.
    EXPECT_TRUE(scene.physics().OverlapCircleAll({0, 0}, 2).size() == 1);
}

TEST(Contacts, AColliderMadeDuringAFrameJoinsOnTheNextAfterItsStart) {
    Log log;
    Scene scene;
    Body target = MakeCircle(scene, log, "target", {0, 0}, 0.5f);
    Template shot{"shot", [&](GameObject& root) {
                      root.AddComponent<CircleCollider2D>(0.2f);
                      root.AddComponent<Probe>(log, "shot").logStays = false;
                  }};
    bool made = false;
    target.probe->onUpdate = [&] {
        // Instantiated inside an Update, the collider is registered at once but takes no part in
        // this frame's contacts, as its object has not started yet.
        if (!made) scene.Instantiate(shot, Vector3{0.1f, 0, 0}, 0);
        made = true;
    };
    StepFrames(scene, 1);
    EXPECT_EQ(target.probe->enters, 0);
    // An immediate query sees it already.
    EXPECT_EQ(scene.physics().OverlapCircleAll({0.1f, 0}, 0.01f).size(), 2u);
    log.clear();
    StepFrames(scene, 1);
    // Start comes before the first contact, so a handler can count on what its Start prepared. The
    // target joined earlier and is told first.
    EXPECT_EQ(log, (Log{"shot.Start", "target.Enter(shot(Clone))", "shot.Enter(target)"}));
}

TEST(Contacts, NoContactsWhileTheTimeScaleIsZero) {
    Log log;
    Scene scene;
    Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
    Body b = MakeCircle(scene, log, "b", {5, 0}, 0.5f);
    StepFrames(scene, 1);
    scene.time().timeScale = 0;
    // The circles come to overlap while time stands still. The enter is not lost: it arrives in
    // the first frame after the scale is back at 1.
    b.obj->transform().localPosition.x = 0.2f;
    StepFrames(scene, 3);
    EXPECT_EQ(a.probe->enters, 0);
    scene.time().timeScale = 1;
    StepFrames(scene, 1);
    EXPECT_EQ(a.probe->enters, 1);
}

TEST(Contacts, OnlyActiveEnabledComponentsHearOfIt) {
    Log log;
    Scene scene;
    Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
    auto& deaf = a.obj->AddComponent<Probe>(log, "deaf");
    // Both probes sit on the same object, so this shows that the check is made for each component
    // and not just for the object.
    deaf.SetEnabled(false);
    MakeCircle(scene, log, "b", {0.3f, 0}, 0.5f);
    StepFrames(scene, 1);
    EXPECT_EQ(deaf.enters, 0);
    EXPECT_EQ(a.probe->enters, 1);
}

TEST(Contacts, TwoCollidersOnOneObjectDoNotMeet) {
    Log log;
    Scene scene;
    Body a = MakeCircle(scene, log, "a", {0, 0}, 0.5f);
    // The box covers the circle completely, so the zero below comes from the shared owner and not
    // from the shapes. The probe would hear of any contact on its object.
    a.obj->AddComponent<BoxCollider2D>(Vector2{1, 1});
    StepFrames(scene, 2);
    EXPECT_EQ(a.probe->enters, 0);
}

TEST(Shapes, OverlapTable) {
    struct Case {
        const char* what;
        // First object: a box when boxSize.x > 0, else a circle of radius r1.
        Vector2 boxSize;
        // The edge radius grows the box outwards and rounds its corners. A 1 x 1 box with 0.25
        // reaches 0.75 along its sides; at (0.75, 0.75) a circle is 0.354 from the corner, beyond
        // 0.25 + 0.1, and at (0.74, 0.74) it is 0.339 away and touches.
        float edge;
        float r1;
        float rot1;
        // The offset is in the object's own space and turns with it: (2, 0) at 90 degrees puts the
        // centre at (0, 2), which is 0.5 from (0, 2.5) and within 0.5 + 0.1.
        Vector2 offset1;
        // A circle takes the larger of the two scales: radius 0.5 at scale (2, 1) acts as 1. With
        // the other circle's 0.5 the reach is 1.5, so 1.4 touches and 1.6 does not.
        Vector2 scale1;
        // Second object: a circle of radius r2 at p2, or a box of size box2 rotated rot2.
        float r2;
        Vector2 p2;
        Vector2 box2;
        // In degrees. A unit square turned by 45 reaches 0.707 towards the other box, whose half
        // width is 0.5. Centres 1.2 apart therefore touch and 1.25 apart do not, unless an edge
        // radius of 0.05 adds the missing reach.
        float rot2;
        bool touching;
    };
    // Cases come mostly in pairs just inside and just outside a limit. For a box corner at (1,
    // 0.5), a circle at (1.3, 0.8) is 0.42 away and touches with radius 0.5, while one at (1.4,
    // 0.9) is 0.57 away and does not.
    const Case cases[] = {
        {"circles exactly touching", {0, 0}, 0, 0.5f, 0, {}, {1, 1}, 0.5f, {1, 0}, {}, 0, true},
        {"circles apart", {0, 0}, 0, 0.5f, 0, {}, {1, 1}, 0.5f, {1.001f, 0}, {}, 0, false},
        {"circle scaled by the larger scale",
         {0, 0},
         0,
         0.5f,
         0,
         {},
         {2, 1},
         0.5f,
         {1.4f, 0},
         {},
         0,
         true},
        {"circle scaled, apart", {0, 0}, 0, 0.5f, 0, {}, {2, 1}, 0.5f, {1.6f, 0}, {}, 0, false},
        {"circle offset turns with its object",
         {0, 0},
         0,
         0.5f,
         90,
         {2, 0},
         {1, 1},
         0.1f,
         {0, 2.5f},
         {},
         0,
         true},
        {"box side", {2, 1}, 0, 0, 0, {}, {1, 1}, 0.5f, {1.4f, 0}, {}, 0, true},
        {"box side, apart", {2, 1}, 0, 0, 0, {}, {1, 1}, 0.5f, {1.6f, 0}, {}, 0, false},
        {"box corner", {2, 1}, 0, 0, 0, {}, {1, 1}, 0.5f, {1.3f, 0.8f}, {}, 0, true},
        {"box corner, apart", {2, 1}, 0, 0, 0, {}, {1, 1}, 0.5f, {1.4f, 0.9f}, {}, 0, false},
        {"circle inside box", {2, 1}, 0, 0, 0, {}, {1, 1}, 0.1f, {0.2f, 0.1f}, {}, 0, true},
        {"box turned", {2, 1}, 0, 0, 90, {}, {1, 1}, 0.5f, {0, 1.4f}, {}, 0, true},
        {"box turned, apart", {2, 1}, 0, 0, 90, {}, {1, 1}, 0.5f, {1.4f, 0}, {}, 0, false},
        {"beam tip", {8, 0.3f}, 0, 0, 90, {4, 0}, {1, 1}, 0.1f, {0, 7.9f}, {}, 0, true},
        {"behind the beam", {8, 0.3f}, 0, 0, 90, {4, 0}, {1, 1}, 0.1f, {0, -0.5f}, {}, 0, false},
        {"beam side", {8, 0.3f}, 0, 0, 90, {4, 0}, {1, 1}, 0.1f, {0.2f, 4}, {}, 0, true},
        {"beam side, apart", {8, 0.3f}, 0, 0, 90, {4, 0}, {1, 1}, 0.1f, {0.3f, 4}, {}, 0, false},
        {"box scaled", {1, 1}, 0, 0, 0, {}, {3, 1}, 0.1f, {1.55f, 0}, {}, 0, true},
        {"box scaled, apart", {1, 1}, 0, 0, 0, {}, {3, 1}, 0.1f, {1.55f, 0.65f}, {}, 0, false},
        {"edge radius side", {1, 1}, 0.25f, 0, 0, {}, {1, 1}, 0.1f, {0.8f, 0}, {}, 0, true},
        {"edge radius rounds the corner",
         {1, 1},
         0.25f,
         0,
         0,
         {},
         {1, 1},
         0.1f,
         {0.75f, 0.75f},
         {},
         0,
         false},
        {"edge radius corner, near",
         {1, 1},
         0.25f,
         0,
         0,
         {},
         {1, 1},
         0.1f,
         {0.74f, 0.74f},
         {},
         0,
         true},
        {"boxes, corner in", {1, 1}, 0, 0, 0, {}, {1, 1}, 0, {1.2f, 0}, {1, 1}, 45, true},
        {"boxes, corner out", {1, 1}, 0, 0, 0, {}, {1, 1}, 0, {1.25f, 0}, {1, 1}, 45, false},
        {"boxes, rounded reach", {1, 1}, 0.05f, 0, 0, {}, {1, 1}, 0, {1.25f, 0}, {1, 1}, 45, true},
        {"boxes crossed", {4, 0.2f}, 0, 0, 0, {}, {1, 1}, 0, {0, 0}, {4, 0.2f}, 90, true},
    };
    for (const Case& c : cases) {
        Log log;
        Scene scene;
        GameObject& first = scene.CreateObject("first");
        first.transform().localEulerZ = c.rot1;
        first.transform().localScale = {c.scale1.x, c.scale1.y, 1};
        Collider2D* a;
        // The size decides the shape: a width above zero makes a box, and the radius in the row is
        // then ignored.
        if (c.boxSize.x > 0) {
            auto& box = first.AddComponent<BoxCollider2D>(c.boxSize);
            box.edgeRadius = c.edge;
            a = &box;
        } else {
            a = &first.AddComponent<CircleCollider2D>(c.r1);
        }
        a->offset = c.offset1;
        GameObject& second = scene.CreateObject("second");
        second.transform().localPosition = c.p2;
        second.transform().localEulerZ = c.rot2;
        Collider2D* b;
        if (c.box2.x > 0)
            b = &second.AddComponent<BoxCollider2D>(c.box2);
        else
            b = &second.AddComponent<CircleCollider2D>(c.r2);
        // Asked before any frame has run, so the answer cannot depend on the contact pass. The
        // swapped call checks that the order of the arguments does not matter for mixed shapes
        // either.
        EXPECT_EQ(Physics2D::IsTouching(*a, *b), c.touching) << c.what;
        EXPECT_EQ(Physics2D::IsTouching(*b, *a), c.touching) << c.what << " (swapped)";
        // The contact pass agrees with the direct test.
        auto& probe = second.AddComponent<Probe>(log, "second");
        StepFrames(scene, 1);
        EXPECT_EQ(probe.enters, c.touching ? 1 : 0) << c.what << " (contact pass)";
    }
}

TEST(Shapes, AChildColliderFollowsItsParent) {
    Log log;
    Scene scene;
    GameObject& ship = scene.CreateObject("ship");
    ship.transform().localPosition = {10, 10, 0};
    ship.transform().localEulerZ = 90;
    GameObject& beam = scene.CreateObject("beam", &ship);
    auto& box = beam.AddComponent<BoxCollider2D>(Vector2{8, 0.3f});
    // The offset puts one end of the beam on the ship. Turned by 90 degrees it runs from (10, 10)
    // up to (10, 18), past the near circle at y = 17.
    box.offset = {4, 0};
    Body near = MakeCircle(scene, log, "near", {10, 17}, 0.1f);
    Body far = MakeCircle(scene, log, "far", {17, 10}, 0.1f);
    EXPECT_TRUE(Physics2D::IsTouching(box, *near.collider));
    EXPECT_FALSE(Physics2D::IsTouching(box, *far.collider));
    // Turning the parent swings the beam to run from (10, 10) to (18, 10), and the far circle is
    // hit instead. No frame passes in between, so the child's place has to be worked out from the
    // parent at the time of the call.
    ship.transform().localEulerZ = 0;
    EXPECT_FALSE(Physics2D::IsTouching(box, *near.collider));
    EXPECT_TRUE(Physics2D::IsTouching(box, *far.collider));
}

TEST(Query, OverlapCircleAllFindsLiveCollidersInRegistrationOrder) {
    Log log;
    Scene scene;
    Physics2D& physics = scene.physics();
    Body a = MakeCircle(scene, log, "a", {1, 0}, 0.5f, 0);
    Body b = MakeCircle(scene, log, "b", {-1, 0}, 0.5f, 3);
    GameObject& boxObj = scene.CreateObject("box");
    boxObj.transform().localPosition = {0, 3};
    boxObj.AddComponent<BoxCollider2D>(Vector2{1, 4});  // reaches down to y = 1
    Body off = MakeCircle(scene, log, "off", {0, 0}, 0.5f);
    // This collider and the disabled one lie at the centre of every query below, so only their
    // state can keep them out of the results.
    off.obj->SetActive(false);
    Body disabled = MakeCircle(scene, log, "disabled", {0, 0}, 0.5f);
    disabled.collider->SetEnabled(false);
    Body outside = MakeCircle(scene, log, "outside", {5, 5}, 0.5f);

    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject().name);
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1.2f)), (Names{"a", "b", "box"}));
    // The mask has one bit for each layer, so 1u << 3 admits layer 3 alone, where b is, and its
    // complement admits everything else.
    EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1.2f, 1u << 3)), (Names{"b"}));
    EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1.2f, ~(1u << 3))), (Names{"a", "box"}));
    // With radius 0.4 the query stops short of a and b, which begin 0.5 from the centre, and of
    // the box, which begins at 1.
    EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 0.4f)), (Names{}));
    a.obj->SetActive(false);
    a.obj->SetActive(true);  // joins again: now last
    // Filled with nulls to show that OverlapCircle replaces what the buffer held: a null left over
    // would be dereferenced by names.
    std::vector<Collider2D*> buffer{nullptr, nullptr, nullptr, nullptr};
    physics.OverlapCircle({0, 0}, 1.2f, buffer);
    EXPECT_EQ(names(buffer), (Names{"b", "box", "a"}));
    scene.Destroy(b.obj);
    // No frame has run since Destroy, so b still exists; the mark alone takes it out of the query.
    EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 1.2f)), (Names{"box", "a"}));
    (void)outside;
}

namespace {

// Brute force over every pair, for comparison with the grid.
std::set<std::pair<std::string, std::string>> AllTouching(const std::vector<Collider2D*>& all,
                                                          const Physics2D& physics) {
    std::set<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const GameObject& oa = all[i]->gameObject();
            const GameObject& ob = all[j]->gameObject();
            // Pairs the matrix rules out must be skipped here as well, or the reference set would
            // hold overlaps that the physics never looks at.
            if (!physics.LayersCollide(oa.layer, ob.layer)) continue;
            // The names are put in order, so a pair is the same entry whichever side reports it.
            // This relies on object names being unique in the scene.
            if (Physics2D::IsTouching(*all[i], *all[j])) out.insert(std::minmax(oa.name, ob.name));
        }
    return out;
}

}  // namespace

TEST(Grid, FindsExactlyThePairsThatTestingEveryPairFinds) {
    // The cell size may change only the cost and never the result, so the same kind of scene is
    // searched with cells much smaller and larger than most colliders.
    for (float cell : {0.25f, 1.f, 3.f}) {
        Scene scene;
        Physics2D& physics = scene.physics();
        physics.SetCellSize(cell);
        Random rng(42);
        // Only b >= a is set, since setting a pair covers both directions. The fixed seed makes
        // the random matrix and scene the same on each run.
        for (int a = 0; a < 4; ++a)
            for (int b = a; b < 4; ++b) physics.SetLayerCollision(a, b, rng.value() < 0.6f);
        std::set<std::pair<std::string, std::string>> entered;
        std::vector<Collider2D*> all;
        struct Recorder final : Component {
            std::set<std::pair<std::string, std::string>>* seen = nullptr;
            void OnTriggerEnter2D(Collider2D& other) override {
                // Both sides of a contact call this, and the set keeps the pair once.
                seen->insert(std::minmax(gameObject().name, other.gameObject().name));
            }
        };
        std::vector<GameObject*> objects;
        for (int i = 0; i < 300; ++i) {
            // The first child is object 3, so the list of possible parents is never empty.
            // Indexing with the result relies on Range leaving out its upper bound for integers.
            GameObject* parent =
                (i % 7 == 3) ? objects[rng.Range(0, static_cast<int>(objects.size()))] : nullptr;
            GameObject& obj = scene.CreateObject("o" + std::to_string(i), parent);
            obj.layer = rng.Range(0, 4);
            obj.transform().localPosition = {rng.Range(-12.f, 12.f), rng.Range(-12.f, 12.f)};
            obj.transform().localEulerZ = rng.Range(0.f, 360.f);
            if (i % 3 == 0) {
                // Some long ones: larger than the grid's per-object limit at small cells.
                Vector2 size = i % 30 == 0 ? Vector2{rng.Range(6.f, 12.f), 0.3f}
                                           : Vector2{rng.Range(0.1f, 2.f), rng.Range(0.1f, 2.f)};
                auto& box = obj.AddComponent<BoxCollider2D>(size);
                box.edgeRadius = i % 2 ? 0.f : 0.05f;
                box.offset = {rng.Range(-1.f, 1.f), 0};
                all.push_back(&box);
            } else {
                auto& circle = obj.AddComponent<CircleCollider2D>(rng.Range(0.05f, 1.5f));
                all.push_back(&circle);
            }
            obj.AddComponent<Recorder>().seen = &entered;
            objects.push_back(&obj);
        }
        std::set<std::pair<std::string, std::string>> before;
        for (int round = 0; round < 3; ++round) {
            entered.clear();
            StepFrames(scene, 1);
            auto touching = AllTouching(all, physics);
            EXPECT_EQ(physics.overlapCount(), touching.size()) << "cell " << cell;
            std::set<std::pair<std::string, std::string>> fresh;
            // What touches now but did not in the last round should have entered. set_difference
            // needs sorted input, which the sets provide.
            std::set_difference(touching.begin(), touching.end(), before.begin(), before.end(),
                                std::inserter(fresh, fresh.begin()));
            EXPECT_EQ(entered, fresh) << "cell " << cell << " round " << round;
            EXPECT_GT(fresh.size(), 0u);
            before = touching;
            for (GameObject* o : objects) {
                // Children are left alone because they are carried along by their parents, which
                // moves and turns them in the world anyway.
                if (o->parent()) continue;
                o->transform().localPosition +=
                    Vector3{rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f)};
                o->transform().localEulerZ += rng.Range(-20.f, 20.f);
            }
        }
    }
}

TEST(Grid, TheContactPhaseAllocatesNothingOnceSettled) {
    Scene scene;
    Random rng(7);
    struct Counter final : Component {
        int enters = 0, stays = 0;
        void OnTriggerEnter2D(Collider2D&) override { ++enters; }
        void OnTriggerStay2D(Collider2D&) override { ++stays; }
    };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 400; ++i) {
        GameObject& obj = scene.CreateObject("o");
        obj.layer = i % 3;
        obj.transform().localPosition = {rng.Range(-10.f, 10.f), rng.Range(-10.f, 10.f)};
        auto& c = obj.AddComponent<CircleCollider2D>(rng.Range(0.1f, 0.6f));
        c.wantsStay = i % 5 == 0;
        obj.AddComponent<Counter>();
        objects.push_back(&obj);
    }
    GameObject& beam = scene.CreateObject("beam");
    beam.AddComponent<BoxCollider2D>(Vector2{8, 0.3f}).wantsStay = true;
    auto churn = [&](int frame) {
        for (size_t i = 0; i < objects.size(); ++i) {
            auto& t = objects[i]->transform();
            // The sign flips each frame, so an object swings between two places instead of
            // drifting off, and the number of overlaps stays in a steady range while pairs keep
            // forming and parting.
            t.localPosition.x += ((i + frame) % 2 ? 0.05f : -0.05f);
            if ((i + frame) % 17 == 0) {  // pooled objects going back and coming out again
                objects[i]->SetActive(false);
                objects[i]->SetActive(true);
            }
        }
        beam.transform().localEulerZ += 3;
    };
    // Thirty frames of warm-up let the buffers inside the physics grow to the size this load
    // needs; allocations made here are not counted.
    for (int frame = 0; frame < 30; ++frame) {
        churn(frame);
        StepFrames(scene, 1);
    }
    long allocations = 0;
    // The frame number carries on from the warm-up, so the swing and the pooled switches continue
    // in the same pattern.
    for (int frame = 30; frame < 60; ++frame) {
        churn(frame);
        // The count is taken after churn and around Step alone, so whatever the switching
        // allocates is left out of the result.
        long before = testsupport::AllocationCount();
        scene.physics().Step();
        allocations += testsupport::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
    // Makes sure the measured steps had real pairs to handle; with nothing overlapping, zero
    // allocations would say little.
    EXPECT_GT(scene.physics().overlapCount(), 10u);
}
