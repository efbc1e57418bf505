// The frame runner on the headless backend: how runs end, what the hooks see, and that a steady
// headless frame of an interface scene allocates nothing.
#include <gtest/gtest.h>

#include <csignal>

#include "UiFixture.h"
#include "engine/backends/QuitSignals.h"
#include "engine/backends/Runner.h"
#include "engine/backends/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

class Listener final : public Component {
  public:
    int quits = 0, pauses = 0, backs = 0;
    void Update() override { backs += scene().input().back; }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool) override { ++pauses; }
};

}  // namespace

class RunnerTest : public UiFixture {};

TEST_F(RunnerTest, TimeLimitCountsUnscaledSecondsInFixedSteps) {
    NullBackend backend;
    auto& l = scene->CreateObject("L").AddComponent<Listener>();
    scene->time().timeScale = 0;  // a paused game still ends on time
    Runner runner(*scene, backend);
    Runner::Options o;
    o.seconds = 2;
    EXPECT_EQ(runner.Run(o), Runner::End::TimeLimit);
    EXPECT_EQ(runner.frames(), 120);
    EXPECT_EQ(scene->time().time, 0.0);
    EXPECT_EQ(l.quits, 1);
}

TEST_F(RunnerTest, HooksFeedInputAndMayStopTheRun) {
    NullBackend backend;
    auto& l = scene->CreateObject("L").AddComponent<Listener>();
    std::vector<std::string> clicks;
    GameObject& btn =
        ui::CreateButton(*scene, canvas, "BtnGameStart", ui::kCenter, {}, {400, 200}, {1, 1, 1, 1});
    btn.GetComponent<Button>()->onClick.AddListener([&] { clicks.push_back("start"); });
    Vector2 at = CentreOf(btn);

    Runner runner(*scene, backend);
    Runner::Options o;
    int afterFrames = 0;
    o.onInput = [&](InputFrame& f) {
        int64_t n = runner.frames();
        if (n == 2) f.back = true;
        if (n == 3) f.AddPointer(PointerEvent::Kind::Down, 0, at);
        if (n == 4) f.AddPointer(PointerEvent::Kind::Up, 0, at);
        if (n == 10) runner.RequestStop();
    };
    o.afterFrame = [&] { ++afterFrames; };
    o.sendQuitOnEnd = false;
    EXPECT_EQ(runner.Run(o), Runner::End::Stopped);
    EXPECT_EQ(runner.frames(), 10);
    EXPECT_EQ(afterFrames, 10);
    EXPECT_EQ(l.backs, 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"start"}));
    EXPECT_EQ(l.quits, 0);

    // The game asking to quit ends the next run at once.
    Platform::Get().Quit();
    Runner again(*scene, backend);
    EXPECT_EQ(again.Run({}), Runner::End::Quit);
    EXPECT_EQ(again.frames(), 0);
    EXPECT_EQ(l.quits, 1);
    Platform::Set(std::make_unique<Platform>());  // later tests get a platform that has not quit
}

// A stop asked for by the system ends the run like a closed window: the quit step runs. One
// signal after another, each a quit (the handler is set again for each).
TEST_F(RunnerTest, StopSignalsAreAQuitThatRunsTheQuitStep) {
    NullBackend backend;
    auto& l = scene->CreateObject("L").AddComponent<Listener>();
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        QuitSignals::Install();
        Runner runner(*scene, backend);
        Runner::Options o;
        o.onInput = [&](InputFrame&) {
            if (runner.frames() == 5) std::raise(sig);
        };
        EXPECT_EQ(runner.Run(o), Runner::End::Quit);
        EXPECT_EQ(runner.frames(), 6);
        EXPECT_EQ(QuitSignals::Signal(), sig);
        QuitSignals::Clear();
    }
    EXPECT_EQ(l.quits, 3);
    // A handler goes after its first signal: a second one stops the process, as without the game.
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    for (int sig : {SIGTERM, SIGINT}) std::signal(sig, SIG_DFL);
}

TEST_F(RunnerTest, SteadyHeadlessFramesDoNotAllocate) {
    if (testsupport::kSanitizerAllocator)
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    NullBackend backend;
    // A menu-like interface: panels, texts, buttons, toggles, a slider and a list.
    for (int i = 0; i < 20; ++i) {
        GameObject& b =
            ui::CreateButton(*scene, canvas, "Btn" + std::to_string(i), ui::kCenter,
                             {0, -1000.0f + 100 * i}, {300, 90}, {0, 0, 1, 1}, "Button");
        b.GetComponent<Button>()->onClick.AddListener([] {});
    }
    ui::CreateToggle(*scene, canvas, "Tog", ui::kTop, {0, -200}, {400, 140}, "On");
    ui::CreateSlider(*scene, canvas, "Sld", ui::kTop, {0, -400}, {800, 80});
    GameObject& list =
        ui::CreateScrollView(*scene, canvas, "List", ui::kBottom, {0, 500}, {800, 600});
    list.GetComponent<ScrollView>()->content()->GetComponent<RectTransform>()->sizeDelta = {0,
                                                                                            3000};

    Runner runner(*scene, backend);
    Runner::Options o;
    o.sendQuitOnEnd = false;
    o.seconds = 0.5;
    runner.Run(o);  // warm-up: first updates, lists grown to size

    long before = testsupport::AllocationCount();
    int* volatile probe = new int(1);  // the counter itself works
    delete probe;
    EXPECT_EQ(testsupport::AllocationCount() - before, 1);
    o.seconds = 2.5;
    before = testsupport::AllocationCount();
    runner.Run(o);
    const long made = testsupport::AllocationCount() - before;
    EXPECT_EQ(runner.frames(), 150);
    EXPECT_EQ(made, 0) << "heap allocations in 120 headless frames";
}
