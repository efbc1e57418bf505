// Object life: the order of the life-cycle calls, deferred creation and destruction, and
// references that outlive their objects.
#include <gtest/gtest.h>

#include "unit/engine/EngineTestKit.h"

using namespace engine;
using enginetest::Log;
using enginetest::Probe;
using enginetest::StepFrames;

// The tests build a fresh Scene, change it through the public calls and compare what Probe
// components wrote into a Log with the exact sequence expected. AddComponent, SetActive and
// Instantiate write their lines at once, while StepFrames brings out the calls that belong to a
// frame, so the log is cleared between phases to tell the two apart. Callbacks set on a probe
// change the scene from inside a life-cycle call. The Log is declared before the Scene, so it
// outlives the components that write to it.
TEST(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdate) {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    auto& a = obj.AddComponent<Probe>(log, "a");
    auto& b = obj.AddComponent<Probe>(log, "b");
    // Update lines are written only when asked for; tests that leave this off still count updates
    // but keep them out of the expected log.
    a.logUpdates = b.logUpdates = true;
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    log.clear();
    StepFrames(scene, 2);
    // Both Starts come before either Update, so a component may rely on its siblings having
    // started. Over two frames each Start appears once and each Update twice.
    EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST(Lifecycle, BuildDefersAwakeAndOnEnableUntilEndBuild) {
    Log log;
    Scene scene;
    scene.BeginBuild();
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<Probe>(log, "root");
    GameObject& child = scene.CreateObject("child", &root);
    child.AddComponent<Probe>(log, "child");
    GameObject& off = scene.CreateObject("off", &root);
    off.AddComponent<Probe>(log, "off");
    // Switched off while the build is still open, so it has not woken yet and EndBuild has to pass
    // it over.
    off.SetActive(false);
    scene.BeginBuild();  // builds nest
    // Closes only the inner build. The outer one is still open, so nothing may wake here; the
    // second EndBuild does the waking.
    scene.EndBuild();
    EXPECT_TRUE(log.empty());
    scene.EndBuild();
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    log.clear();
    off.SetActive(true);  // an object built inactive wakes when first activated
    EXPECT_EQ(log, (Log{"off.Awake", "off.OnEnable"}));
}

TEST(Lifecycle, ComponentOfAnInactiveObjectWakesOnActivation) {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    obj.SetActive(false);
    obj.AddComponent<Probe>(log, "p");
    // Frames that pass while the object is inactive must not wake or start the component, nor use
    // up its Start: it still comes after the activation below.
    StepFrames(scene, 2);
    EXPECT_TRUE(log.empty());
    obj.SetActive(true);
    StepFrames(scene, 1);
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST(Lifecycle, DeactivationSendsOnDisableAndReactivationOnEnableWithoutANewAwakeOrStart) {
    Log log;
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    auto& pp = parent.AddComponent<Probe>(log, "parent");
    auto& cp = child.AddComponent<Probe>(log, "child");
    // Uses up the first Start, so that the log cleared next would show a second one if
    // reactivation wrongly sent it.
    StepFrames(scene, 1);
    log.clear();
    parent.SetActive(false);
    // Switching off the parent changes only what the child inherits. The child's own flag stays
    // true, which is why it comes back with the parent without a call of its own.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    StepFrames(scene, 2);
    parent.SetActive(true);
    StepFrames(scene, 1);
    EXPECT_EQ(log,
              (Log{"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}));
    // One update before the pause and one after it make 2; the two frames spent inactive add
    // nothing.
    EXPECT_EQ(pp.updates, 2);
    EXPECT_EQ(cp.updates, 2);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButItsSiblingDoes) {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    auto& a = obj.AddComponent<Probe>(log, "a");
    auto& b = obj.AddComponent<Probe>(log, "b");
    // Awake and OnEnable already ran inside AddComponent, but no frame has passed, so the
    // component is disabled before its first Start and Update.
    a.SetEnabled(false);
    StepFrames(scene, 3);
    EXPECT_EQ(a.updates, 0);
    EXPECT_EQ(b.updates, 3);
    EXPECT_EQ(log.back(), "b.Start");
    a.SetEnabled(true);
    StepFrames(scene, 1);
    EXPECT_EQ(a.updates, 1);
}

TEST(Lifecycle, ObjectsMadeDuringAnUpdateFirstUpdateOnTheNextFrame) {
    Log log;
    Scene scene;
    Template tmpl{"Shot", [&](GameObject& root) {
                      auto& p = root.AddComponent<Probe>(log, "shot");
                      p.logUpdates = true;
                  }};
    GameObject& spawner = scene.CreateObject("spawner");
    auto& sp = spawner.AddComponent<Probe>(log, "spawner");
    GameObject* made = nullptr;
    // The lambda runs in both frames stepped below. Without the check on made, the second frame
    // would instantiate another clone and add its lines to the log.
    sp.onUpdate = [&] {
        if (!made) made = &scene.Instantiate(tmpl);
    };
    StepFrames(scene, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Shot(Clone)");
    // Instantiate wakes the clone inside the spawner's Update, but its Start and Update are left
    // to the next frame, even though the update pass was still running when it was made.
    EXPECT_EQ(log, (Log{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "shot.Awake",
                        "shot.OnEnable"}));
    log.clear();
    StepFrames(scene, 1);
    EXPECT_EQ(log, (Log{"shot.Start", "shot.Update"}));
}

TEST(Lifecycle, InstantiateAtAPlaceWakesWithThePlaceSet) {
    Log log;
    Vector3 seen;
    Scene scene;
    Template tmpl{"T", [&](GameObject& root) {
                      auto& p = root.AddComponent<Probe>(log, "t");
                      // The callback is set after AddComponent has returned and still gets called,
                      // so waking is held back while the builder of a template runs. That is what
                      // lets Awake see the final position instead of the default one.
                      p.onAwake = [&seen, &root] { seen = root.transform().position(); };
                  }};
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    GameObject& obj = scene.Instantiate(tmpl, Vector3{1, 2, 0}, 90, &parent);
    EXPECT_EQ(seen, (Vector3{1, 2, 0}));
    EXPECT_EQ(obj.parent(), &parent);
    // The place passed to Instantiate is a world position. With the parent at x = 10, a world x of
    // 1 becomes a local x of 1 - 10 = -9.
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, -9);
    EXPECT_FLOAT_EQ(obj.transform().eulerZ(), 90);
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
    Log log;
    Scene scene;
    GameObject& victim = scene.CreateObject("victim");
    GameObject& child = scene.CreateObject("victimChild", &victim);
    auto& vp = victim.AddComponent<Probe>(log, "victim");
    child.AddComponent<Probe>(log, "child");
    GameObject& killer = scene.CreateObject("killer");
    auto& kp = killer.AddComponent<Probe>(log, "killer");
    vp.logUpdates = true;
    ObjRef ref = victim.ref();
    ObjRef childRef = child.ref();
    bool foundAfterDestroy = false, refAfterDestroy = false, marked = false;
    int frame = 0;
    kp.onUpdate = [&] {
        // Kills on the second frame only. The first frame takes the Awake, OnEnable and Start
        // lines, which are then cleared, so the log holds just the frame of the destruction.
        if (++frame != 2) return;
        scene.Destroy(&victim);
        // Between Destroy and the end of the frame the object is marked, its child too, yet
        // lookups by name and by reference still return it. Code running later in the frame has to
        // ask isDestroyed.
        foundAfterDestroy = scene.Find("victim") == &victim;
        refAfterDestroy = ref.Get() == &victim;
        marked = victim.isDestroyed() && child.isDestroyed();
        log.push_back("destroy called");
    };
    StepFrames(scene, 1);
    log.clear();
    StepFrames(scene, 1);
    EXPECT_TRUE(foundAfterDestroy);
    EXPECT_TRUE(refAfterDestroy);
    EXPECT_TRUE(marked);
    // Its own update ran before the killer's; the calls come at the end of the frame.
    EXPECT_EQ(log, (Log{"victim.Update", "destroy called", "victim.OnDisable", "victim.OnDestroy",
                        "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("victimChild"), nullptr);
    // Only the killer is left; the child went with its parent without a Destroy of its own.
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(Lifecycle, DestroyingAnInactiveObjectSendsOnlyOnDestroy) {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    obj.AddComponent<Probe>(log, "p");
    // OnDisable goes out here and is cleared from the log, so the later destruction has no reason
    // to send it again.
    obj.SetActive(false);
    log.clear();
    scene.Destroy(&obj);
    StepFrames(scene, 1);
    EXPECT_EQ(log, (Log{"p.OnDestroy"}));
}

TEST(Lifecycle, DestroyOrderFollowsTheHierarchyNotTheHeap) {
    Log log;
    Scene scene;
    // Slots are reused, so later objects may sit anywhere in memory; the order must not care.
    std::vector<GameObject*> junk;
    // Eight objects are made and destroyed first, so that the ones created below can land in freed
    // slots, in whatever order those are handed out.
    for (int i = 0; i < 8; ++i) junk.push_back(&scene.CreateObject("junk"));
    for (auto* j : junk) scene.Destroy(j);
    StepFrames(scene, 1);
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<Probe>(log, "root");
    for (const char* name : {"a", "b", "c"}) {
        GameObject& c = scene.CreateObject(name, &root);
        c.AddComponent<Probe>(log, name);
    }
    GameObject& other = scene.CreateObject("other");
    other.AddComponent<Probe>(log, "other");
    log.clear();
    // The object created last is destroyed first. The expected order shows that separate roots go
    // in the order of the Destroy calls, while below a root the children go in the order they were
    // created.
    scene.Destroy(&other);
    scene.Destroy(&root);
    StepFrames(scene, 1);
    Log destroys;
    // OnDisable lines are dropped, since only the order of the OnDestroy calls is compared.
    for (auto& line : log)
        if (line.find("OnDestroy") != std::string::npos) destroys.push_back(line);
    EXPECT_EQ(destroys, (Log{"other.OnDestroy", "root.OnDestroy", "a.OnDestroy", "b.OnDestroy",
                             "c.OnDestroy"}));
}

TEST(Lifecycle, DestroyingTheParentFromAChildsOnDestroyIsSafe) {
    Log log;
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    parent.AddComponent<Probe>(log, "parent");
    auto& cp = child.AddComponent<Probe>(log, "child");
    // The parent is marked while the scene is already tearing down its child, so the parent's
    // subtree may still contain an object whose OnDestroy is running.
    cp.onDestroy = [&] { scene.Destroy(&parent); };
    scene.Destroy(&child);
    StepFrames(scene, 2);
    EXPECT_EQ(scene.objectCount(), 0u);
    // Exactly one call each: destroying the parent must neither visit the child a second time nor
    // be lost because it was asked for during the destruction itself.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent.OnDestroy"), 1);
}

TEST(Lifecycle, InvalidateRefsMakesOldReferencesReadAsGone) {
    Scene scene;
    GameObject& obj = scene.CreateObject("pooled");
    ObjRef before = obj.ref();
    obj.SetActive(false);
    // Get returns an object whether or not it is active, while GetActive gives null for an
    // inactive one.
    EXPECT_EQ(before.Get(), &obj);
    EXPECT_EQ(before.GetActive(), nullptr);
    // Cuts off the references handed out so far while the object itself lives on. Switching it on
    // again does not bring them back; a holder needs a new ref().
    obj.InvalidateRefs();
    obj.SetActive(true);
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_FALSE(before);
    ObjRef after = obj.ref();
    EXPECT_EQ(after.GetActive(), &obj);
    EXPECT_NE(before, after);
}

TEST(Lifecycle, AReusedSlotDoesNotReviveAnOldReference) {
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    ObjRef ref = first.ref();
    // Read before the destruction, because first must not be touched once the frame has ended.
    uint32_t slot = first.slot();
    scene.Destroy(&first);
    StepFrames(scene, 1);
    GameObject& second = scene.CreateObject("second");
    // An assertion rather than an expectation: unless the slot is really reused, the null check
    // below would prove nothing.
    ASSERT_EQ(second.slot(), slot);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Lifecycle, OnEnableMayAddComponentsAndChildren) {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    obj.SetActive(false);
    auto& p = obj.AddComponent<Probe>(log, "p");
    obj.AddComponent<Probe>(log, "q");
    scene.CreateObject("firstKid", &obj);
    // Both lists grow while the activation is walking them. A walk that held iterators or
    // references into them could break when they reallocate, and eight additions to each make that
    // likely.
    p.onEnable = [&] {
        for (int i = 0; i < 8; ++i) obj.AddComponent<Probe>(log, "extra");
        for (int i = 0; i < 8; ++i) scene.CreateObject("kid", &obj);
    };
    obj.SetActive(true);
    // Two components from before plus eight extras make 10, and one child plus eight make 9. The
    // counts of OnEnable show that q, still waiting when the lists grew, and the extras were each
    // enabled once.
    EXPECT_EQ(obj.components().size(), 10u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "q.OnEnable"), 1);
    EXPECT_EQ(obj.children().size(), 9u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "extra.OnEnable"), 8);
}

TEST(Lifecycle, OnEnableThatDeactivatesItsObjectLeavesTheRestAsleep) {
    Log log;
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    GameObject& child = scene.CreateObject("child", &obj);
    // Switched off before the probes are added, so all three wait for the same SetActive(true) and
    // a's callback interrupts it partway.
    obj.SetActive(false);
    auto& a = obj.AddComponent<Probe>(log, "a");
    obj.AddComponent<Probe>(log, "b");
    child.AddComponent<Probe>(log, "child");
    a.onEnable = [&] { obj.SetActive(false); };
    obj.SetActive(true);
    EXPECT_FALSE(obj.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    // Only a had been enabled, so only a gets OnDisable. The outer activation must notice the
    // change and stop before b and the child, which do not even get Awake.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST(Lifecycle, SetParentRefusesACycle) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
#ifdef NDEBUG
    // The chain is a, b, c from the top, so hanging a under c would close a loop. With NDEBUG the
    // call is refused and both links stay as they were; without it the process is expected to die,
    // with any message.
    a.SetParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
#else
    EXPECT_DEATH(a.SetParent(&c), "");
#endif
}

TEST(Lifecycle, AnObjectSwitchedOnDuringABuildWakesAtEndBuild) {
    Log log;
    Scene scene;
    GameObject& pooled = scene.CreateObject("pooled");
    pooled.SetActive(false);
    pooled.AddComponent<Probe>(log, "pooled");
    scene.BeginBuild();
    pooled.SetActive(true);
    EXPECT_TRUE(log.empty());
    scene.EndBuild();
    EXPECT_EQ(log, (Log{"pooled.Awake", "pooled.OnEnable"}));
}

TEST(Lifecycle, InstantiateInsideAwakeWakesTheNewObjectBeforeReturning) {
    Log log;
    Scene scene;
    Template child{"T", [&](GameObject& root) { root.AddComponent<Probe>(log, "t"); }};
    // The build holds Awake back until onAwake is set and b is added. Outside a build, a would
    // wake inside AddComponent, before the callback exists.
    scene.BeginBuild();
    GameObject& obj = scene.CreateObject("o");
    auto& a = obj.AddComponent<Probe>(log, "a");
    obj.AddComponent<Probe>(log, "b");
    a.onAwake = [&] {
        // The clone wakes completely inside this call, although EndBuild is still in the middle of
        // waking a and b, so the caller can use it at once.
        scene.Instantiate(child);
        log.push_back("instantiated");
    };
    scene.EndBuild();
    EXPECT_EQ(log, (Log{"a.Awake", "t.Awake", "t.OnEnable", "instantiated", "a.OnEnable", "b.Awake",
                        "b.OnEnable"}));
}

// The update pass visits only components that may be live, in creation order, and sees what
// earlier Updates switch: a pooled object switched on by an earlier Update updates in the same
// frame, one switched off is skipped, and a destroyed neighbour leaves the others' state as it
// was. 130 objects span three words of the pass's bit set.
TEST(Lifecycle, UpdatePassFollowsSwitchesMadeDuringItAcrossAPoolOfSleepers) {
    Log log;
    Scene scene;
    // Created before the pool, so its Update runs ahead of all of theirs and its switches take
    // effect in the same pass.
    GameObject& driver = scene.CreateObject("driver");
    auto& d = driver.AddComponent<Probe>(log, "driver");
    std::vector<GameObject*> pool;
    std::vector<Probe*> probes;
    for (int i = 0; i < 130; ++i) {
        GameObject& o = scene.CreateObject("p" + std::to_string(i));
        probes.push_back(&o.AddComponent<Probe>(log, "p" + std::to_string(i)));
        probes.back()->logUpdates = true;
        pool.push_back(&o);
    }
    StepFrames(scene, 1);  // every one started
    for (GameObject* o : pool) o->SetActive(false);
    probes[70]->SetEnabled(false);
    log.clear();

    d.onUpdate = [&] {
        pool[5]->SetActive(true);
        pool[127]->SetActive(true);
        pool[70]->SetActive(true);  // its component stays disabled
    };
    // Object 5 comes before 127, so 127 is switched on by the driver and off again before its
    // turn. It logs OnEnable and OnDisable but must not update.
    probes[5]->onUpdate = [&] { pool[127]->SetActive(false); };
    probes[127]->onUpdate = [&] { log.push_back("127 ran"); };
    StepFrames(scene, 1);
    EXPECT_EQ(log, (Log{"p5.OnEnable", "p127.OnEnable", "p5.Update", "p127.OnDisable"}));

    // A component enabled while its object sleeps updates once the object wakes.
    d.onUpdate = nullptr;
    probes[5]->onUpdate = nullptr;
    probes[100]->SetEnabled(false);
    probes[100]->SetEnabled(true);
    scene.Destroy(pool[3]);
    StepFrames(scene, 1);
    log.clear();
    pool[100]->SetActive(true);
    probes[70]->SetEnabled(true);
    StepFrames(scene, 1);
    // OnEnable lines follow the order of the two switches, 100 then 70, while the updates follow
    // creation order: 5, 70, 100. Object 5 was left active by the frame before.
    EXPECT_EQ(log,
              (Log{"p100.OnEnable", "p70.OnEnable", "p5.Update", "p70.Update", "p100.Update"}));
}

namespace {
// Says its name in every Update, LateUpdate and pause message.
class Ticker final : public Component {
  public:
    Ticker(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Update() override { log_.push_back(name_ + ".U"); }
    void LateUpdate() override { log_.push_back(name_ + ".L"); }
    void OnApplicationPause(bool) override { log_.push_back(name_ + ".P"); }

  private:
    Log& log_;
    std::string name_;
};
}  // namespace

// Destroyed objects leave holes in the frame lists that are closed only now and then: through
// destructions below and past that point, with objects made in between, the survivors keep
// their creation order in Update, LateUpdate and the application messages, and nothing
// destroyed is called.
TEST(Lifecycle, DestructionsKeepTheOrderOfEveryFrameCallOfTheRest) {
    Log log;
    Scene scene;
    std::vector<GameObject*> objs;
    auto make = [&](int i) {
        GameObject& o = scene.CreateObject("t" + std::to_string(i));
        o.AddComponent<Ticker>(log, "t" + std::to_string(i));
        // An object's index in objs equals the number in its name only because make is called with
        // 0, 1, 2 and so on without a gap.
        objs.push_back(&o);
    };
    for (int i = 0; i < 10; ++i) make(i);
    // Builds the log of one frame: every Update in the given order, then every LateUpdate in the
    // same order.
    auto frameOf = [](std::initializer_list<int> live) {
        Log want;
        for (const char* call : {".U", ".L"})
            for (int i : live) want.push_back("t" + std::to_string(i) + call);
        return want;
    };
    struct Round {
        std::vector<int> destroy;
        int made;  // made in the same frame as the destructions, -1 for none
        std::initializer_list<int> live;
    };
    // The holes add up over the rounds: 2 of 10 slots, then 5 of 11, then 7 of 12, which is past
    // half. The last two rounds check that the lists still work after they have been closed up.
    const Round rounds[] = {
        {{1, 8}, -1, {0, 2, 3, 4, 5, 6, 7, 9}},  // two holes in ten
        {{0, 2, 4}, 10, {3, 5, 6, 7, 9, 10}},    // five in eleven
        {{3, 5}, 11, {6, 7, 9, 10, 11}},         // past half: closed
        {{10}, -1, {6, 7, 9, 11}},               // a hole after the closing
        {{6, 7, 9, 11}, 12, {12}},               // all of the old ones
    };
    StepFrames(scene, 1);
    for (const Round& r : rounds) {
        for (int i : r.destroy) scene.Destroy(objs[size_t(i)]);
        if (r.made >= 0) make(r.made);
        // This frame carries out the destructions and starts the object just made. Its log is
        // thrown away, and the next frame is the one compared.
        StepFrames(scene, 1);
        log.clear();
        StepFrames(scene, 1);
        EXPECT_EQ(log, frameOf(r.live));
        log.clear();
        scene.SendApplicationPause(true);
        Log paused;
        for (int i : r.live) paused.push_back("t" + std::to_string(i) + ".P");
        EXPECT_EQ(log, paused);
        log.clear();
    }
}

namespace {
struct Base : Component {};
struct Leaf final : Base {};
struct Other final : Component {};
}  // namespace

// A final class is found by its exact type, any other by a cast: either way the first component
// that is one, in the order they were added.
TEST(Lifecycle, GetComponentFindsTheFirstOfAClassOrOfWhatDerivesFromIt) {
    Scene scene;
    GameObject& obj = scene.CreateObject("obj");
    EXPECT_EQ(obj.GetComponent<Leaf>(), nullptr);
    Base& base = obj.AddComponent<Base>();
    Leaf& leaf = obj.AddComponent<Leaf>();
    Leaf& second = obj.AddComponent<Leaf>();
    // Base and Leaf both match here, and base wins because it was added first. On solo below the
    // only component is a Leaf, which the same query has to find through its base class.
    EXPECT_EQ(obj.GetComponent<Base>(), &base);
    EXPECT_EQ(obj.GetComponent<Leaf>(), &leaf);
    EXPECT_EQ(obj.GetComponent<Other>(), nullptr);
    GameObject& solo = scene.CreateObject("solo", &obj);
    Leaf& only = solo.AddComponent<Leaf>();
    EXPECT_EQ(solo.GetComponent<Base>(), &only);
    EXPECT_EQ(obj.GetComponentInChildren<Other>(), nullptr);
    std::vector<Leaf*> all;
    obj.GetComponentsInChildren(all);
    // The object's own components come before those of its child, and each object's in the order
    // they were added.
    EXPECT_EQ(all, (std::vector<Leaf*>{&leaf, &second, &only}));
}
