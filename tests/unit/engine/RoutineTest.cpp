// Timed routines and delayed calls: when they resume, and that they end when they must.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "unit/engine/EngineTestKit.h"

using namespace engine;
using enginetest::Log;
using enginetest::Probe;
using enginetest::StepFrames;

namespace {

// Drives routines and delayed calls by stepping a scene a fixed number of frames, then compares
// counters or a trace with the expected values. A test typically builds a Fixture, starts
// something on its probe, calls StepFrames and reads the result. StartCoroutine runs a body at
// once up to its first wait; after that it moves on only inside StepFrames. The expected numbers
// rest on a step of 1/60 second, so 0.1 seconds is six frames, and some counts leave a frame of
// slack for float rounding.
Routine CountEvery(int& counter, float seconds) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        ++counter;
    }
}

// The wait comes before the count, so starting leaves the counter at 0 and n frames make it n. The
// counter is held by reference and must outlive every resume.
Routine CountEveryFrame(int& counter) {
    for (;;) {
        co_await NextFrame();
        ++counter;
    }
}

// The name is taken by value because the coroutine frame keeps its own copy; a reference to the
// caller's temporary string would dangle after the first wait.
Routine StopOtherAfter(Component& c, std::string victim, float seconds) {
    co_await WaitForSeconds(seconds);
    c.StopCoroutine(victim);
}

// Member order matters: obj is made from scene, and probe from obj and log. Destruction runs
// backwards, so log still exists while the scene is torn down.
struct Fixture {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("obj");
    Probe& probe = obj.AddComponent<Probe>(log, "p");
};

}  // namespace

TEST(Routines, StoppedByNameNeverResumesAndOthersRunOn) {
    Fixture f;
    int a = 0, b = 0;
    f.probe.StartCoroutine("A", CountEvery(a, 0.1f));
    f.probe.StartCoroutine("B", CountEvery(b, 0.1f));
    // The first wait ends by frame 7 and the second cannot end before frame 12, so each counter is
    // exactly 1 here.
    StepFrames(f.scene, 7);
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 1);
    f.probe.StopCoroutine("A");
    EXPECT_FALSE(f.probe.IsCoroutineRunning("A"));
    EXPECT_TRUE(f.probe.IsCoroutineRunning("B"));
    StepFrames(f.scene, 60);
    EXPECT_EQ(a, 1);
    // At six frames a wait, the 67 frames so far have room for 11 resumes; a bound of 10 tolerates
    // some rounding.
    EXPECT_GE(b, 10);
}

TEST(Routines, StoppedByAnotherRoutineDueInTheSameFrameDoesNotResume) {
    Fixture f;
    int a = 0;
    // Killer must be started first: both waits are due together, and if A resumed before the stop,
    // its counter would already be 1.
    f.probe.StartCoroutine("Killer", StopOtherAfter(f.probe, "A", 0.1f));
    f.probe.StartCoroutine("A", CountEvery(a, 0.1f));
    StepFrames(f.scene, 30);
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(f.probe.IsCoroutineRunning("A"));
}

TEST(Routines, WaitEndsOnTheFirstFrameAtOrPastItsTimeAndNeverInTheFrameThatArmedIt) {
    struct Case {
        float seconds;
        int frame;  // the frame (counted from the start) whose routine phase resumes it
    };
    // At 60 frames a second the clock reads k * (1/60) after frame k.
    const Case cases[] = {{0.f, 1}, {1.f / 60.f, 1}, {0.02f, 2}, {0.5f, 30}, {1.f, 60}};
    // A wait of 0.02 seconds is longer than one frame (0.0167) but shorter than two (0.0333),
    // hence frame 2. A wait of zero still gives up the current frame and ends in frame 1.
    for (const Case& c : cases) {
        Fixture f;
        int resumedAt = -1;
        // Everything the body needs comes in as a parameter, which the coroutine frame stores.
        // Captures would stay in the lambda object, which would then have to outlive the routine.
        auto routine = [](Scene& s, float seconds, int& at) -> Routine {
            co_await WaitForSeconds(seconds);
            at = static_cast<int>(s.time().frameCount);
        };
        f.probe.StartCoroutine("W", routine(f.scene, c.seconds, resumedAt));
        StepFrames(f.scene, 70);
        EXPECT_EQ(resumedAt, c.frame) << "wait " << c.seconds;
    }
}

TEST(Routines, TimeScaleZeroHoldsGameTimeWaitsButNotRealtimeWaits) {
    for (bool realtime : {false, true}) {
        Fixture f;
        int done = 0;
        auto routine = [](bool rt, int& n) -> Routine {
            if (rt)
                co_await WaitForSecondsRealtime(0.5f);
            else
                co_await WaitForSeconds(0.5f);
            ++n;
        };
        f.probe.StartCoroutine("W", routine(realtime, done));
        // The wait was armed at normal speed. The 120 frames that follow are two real seconds,
        // four times the wait, while game time stands still.
        f.scene.time().timeScale = 0;
        StepFrames(f.scene, 120);
        EXPECT_EQ(done, realtime ? 1 : 0) << (realtime ? "realtime" : "scaled");
        f.scene.time().timeScale = 1;
        // The scaled wait still needs its full 30 frames, plus one of slack. The realtime routine
        // has already finished, so its count stays at 1.
        StepFrames(f.scene, 31);
        EXPECT_EQ(done, 1) << (realtime ? "realtime" : "scaled");
    }
}

TEST(Routines, HalfTimeScaleTakesTwiceTheFrames) {
    Fixture f;
    f.scene.time().timeScale = 0.5f;
    int n = 0;
    f.probe.StartCoroutine("W", CountEvery(n, 0.5f));
    // At half speed 59 frames give 59/120 = 0.492 game seconds, just short of 0.5; the next two
    // frames pass it.
    StepFrames(f.scene, 59);
    EXPECT_EQ(n, 0);
    StepFrames(f.scene, 2);
    EXPECT_EQ(n, 1);
}

namespace {
Routine Child(Log& log) {
    log.push_back("c1");
    co_await WaitForSeconds(0.05f);
    log.push_back("c2");
    co_await NextFrame();
    log.push_back("c3");
}
Routine Parent(Log& log) {
    log.push_back("p1");
    // Awaiting the child runs it straight away to its own first wait, so c1 is logged before
    // StartCoroutine returns.
    co_await Child(log);
    log.push_back("p2");
    co_await WaitForSeconds(0.05f);
    log.push_back("p3");
}
}  // namespace

TEST(Routines, NestedRoutineRunsAsAChildAndItsParentContinuesAfterIt) {
    Fixture f;
    Log trace;
    f.probe.StartCoroutine("P", Parent(trace));
    EXPECT_EQ(trace, (Log{"p1", "c1"}));  // runs at once up to the first wait
    // The child's 0.05 seconds end in frame 3 and its NextFrame in frame 4, where the parent goes
    // on at once with p2. The parent's own wait is armed there and ends three frames later, in
    // frame 7.
    StepFrames(f.scene, 3);
    EXPECT_EQ(trace, (Log{"p1", "c1", "c2"}));
    StepFrames(f.scene, 1);
    EXPECT_EQ(trace, (Log{"p1", "c1", "c2", "c3", "p2"}));
    StepFrames(f.scene, 3);
    EXPECT_EQ(trace, (Log{"p1", "c1", "c2", "c3", "p2", "p3"}));
    EXPECT_FALSE(f.probe.IsCoroutineRunning("P"));
}

TEST(Routines, StoppingTheParentEndsTheChildItAwaits) {
    Fixture f;
    Log trace;
    f.probe.StartCoroutine("P", Parent(trace));
    StepFrames(f.scene, 1);
    // The child is still inside its 0.05 second wait here. It has no name of its own, so it can
    // only end through its parent.
    f.probe.StopCoroutine("P");
    StepFrames(f.scene, 30);
    EXPECT_EQ(trace, (Log{"p1", "c1"}));
}

TEST(Routines, ARoutineMayStopItselfAtStartOrLater) {
    for (bool firstRun : {true, false}) {
        Fixture f;
        int n = 0;
        auto routine = [](Component& c, bool atOnce, int& count) -> Routine {
            if (!atOnce) co_await NextFrame();
            ++count;
            // The stop comes from inside the running body, in one case even before StartCoroutine
            // has returned. The body keeps running to the wait below and is not resumed from it,
            // so the second count is never reached.
            c.StopCoroutine("S");
            co_await NextFrame();
            ++count;
        };
        f.probe.StartCoroutine("S", routine(f.probe, firstRun, n));
        StepFrames(f.scene, 5);
        EXPECT_EQ(n, 1) << (firstRun ? "at start" : "later");
        EXPECT_FALSE(f.probe.IsCoroutineRunning("S"));
    }
}

TEST(Routines, DeactivatingAnObjectEndsItsRoutinesAndThoseOfItsChildren) {
    Log log;
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    auto& pp = parent.AddComponent<Probe>(log, "parent");
    auto& cp = child.AddComponent<Probe>(log, "child");
    int a = 0, b = 0;
    pp.StartCoroutine("A", CountEveryFrame(a));
    cp.StartCoroutine("B", CountEveryFrame(b));
    StepFrames(scene, 3);
    ASSERT_EQ(a, 3);
    ASSERT_EQ(b, 3);
    // Only the parent is switched off; the child's routine must end because its object is no
    // longer active in the hierarchy.
    parent.SetActive(false);
    StepFrames(scene, 3);
    parent.SetActive(true);  // routines are not restarted by activation
    StepFrames(scene, 3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(pp.IsCoroutineRunning("A"));
    EXPECT_FALSE(cp.IsCoroutineRunning("B"));
    // Ended routines must be removed from the scene's list, not merely skipped.
    EXPECT_EQ(scene.routines().routineCount(), 0u);
}

TEST(Routines, DisablingTheComponentKeepsItsRoutines) {
    Fixture f;
    int n = 0;
    f.probe.StartCoroutine("A", CountEveryFrame(n));
    // Routines depend on the object being active, not on the component being enabled, so all three
    // frames count.
    f.probe.SetEnabled(false);
    StepFrames(f.scene, 3);
    EXPECT_EQ(n, 3);
}

TEST(Routines, ARoutineMayDeactivateOrDestroyItsOwnObject) {
    for (bool destroy : {false, true}) {
        Fixture f;
        int n = 0;
        auto routine = [](GameObject& o, bool kill, int& count) -> Routine {
            co_await NextFrame();
            if (kill)
                o.scene().Destroy(&o);
            else
                o.SetActive(false);
            ++count;  // the code up to the next wait still runs
            co_await NextFrame();
            ++count;
        };
        // Taken before the object can be destroyed, since f.obj would then be a dangling
        // reference, while ref.Get() gives null.
        ObjRef ref = f.obj.ref();
        f.probe.StartCoroutine("R", routine(f.obj, destroy, n));
        StepFrames(f.scene, 4);
        EXPECT_EQ(n, 1);
        EXPECT_EQ(f.scene.routines().routineCount(), 0u);
        EXPECT_EQ(ref.Get() == nullptr, destroy);
        if (!destroy) {
            f.obj.SetActive(true);
            StepFrames(f.scene, 2);
            EXPECT_EQ(n, 1);
        }
    }
}

TEST(Routines, StartingOnAnInactiveObjectDoesNothing) {
    Fixture f;
    f.obj.SetActive(false);
    int n = 0;
    f.probe.StartCoroutine("A", CountEveryFrame(n));
    // Activating the object later must not revive the start: it was dropped, not put off.
    f.obj.SetActive(true);
    StepFrames(f.scene, 3);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(f.probe.IsCoroutineRunning("A"));
}

TEST(Routines, AFailingRoutineIsLoggedAndEnds) {
    Fixture f;
    std::string seen;
    // The sink writes to a local string, so the old sink must be put back before this test
    // returns, or later log output would reach a dead object.
    auto old = Debug::SetSink([&](std::string_view text, bool) { seen += std::string(text); });
    auto routine = []() -> Routine {
        // Waiting first makes the throw happen inside StepFrames rather than in StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    f.probe.StartCoroutine("Bad", routine());
    StepFrames(f.scene, 2);
    Debug::SetSink(std::move(old));
    EXPECT_NE(seen.find("Bad"), std::string::npos) << seen;
    EXPECT_NE(seen.find("boom"), std::string::npos) << seen;
    EXPECT_FALSE(f.probe.IsCoroutineRunning("Bad"));
}

TEST(Invoke, FiresOnceAfterItsDelay) {
    Fixture f;
    int fired = 0;
    f.probe.Invoke("Ping", 0.5f, [&] { ++fired; });
    // The delay is 30 frames: after 29 the call is still pending, and the next frame fires it.
    StepFrames(f.scene, 29);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(f.probe.IsInvoking("Ping"));
    StepFrames(f.scene, 1);
    EXPECT_EQ(fired, 1);
    StepFrames(f.scene, 100);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(f.probe.IsInvoking("Ping"));
}

TEST(Invoke, CancelInvokeStopsOnlyTheNamedCall) {
    Fixture f;
    int ping = 0, pong = 0;
    f.probe.Invoke("Ping", 0.2f, [&] { ++ping; });
    f.probe.Invoke("Pong", 0.2f, [&] { ++pong; });
    // Both calls are due at frame 12, so the cancel at frame 5 arrives while both are pending.
    StepFrames(f.scene, 5);
    f.probe.CancelInvoke("Ping");
    EXPECT_FALSE(f.probe.IsInvoking("Ping"));
    StepFrames(f.scene, 30);
    EXPECT_EQ(ping, 0);
    EXPECT_EQ(pong, 1);
}

TEST(Invoke, RunsOnWhileInactiveButEndsWithItsObject) {
    for (bool destroy : {false, true}) {
        Fixture f;
        int fired = 0;
        // Unlike a routine, a delayed call outlives deactivation of its object; only destroying
        // the object drops it.
        f.probe.Invoke("Ping", 0.1f, [&] { ++fired; });
        if (destroy)
            f.scene.Destroy(&f.obj);
        else
            f.obj.SetActive(false);
        StepFrames(f.scene, 20);
        EXPECT_EQ(fired, destroy ? 0 : 1) << (destroy ? "destroyed" : "inactive");
    }
}

TEST(Invoke, HeldByTimeScaleZero) {
    Fixture f;
    int fired = 0;
    f.probe.Invoke("Ping", 0.1f, [&] { ++fired; });
    f.scene.time().timeScale = 0;
    StepFrames(f.scene, 60);
    EXPECT_EQ(fired, 0);
    f.scene.time().timeScale = 1;
    // Six frames cover the 0.1 seconds, with one of slack; the held second before them counted for
    // nothing.
    StepFrames(f.scene, 7);
    EXPECT_EQ(fired, 1);
}
