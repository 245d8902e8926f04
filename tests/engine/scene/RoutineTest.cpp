/*
 * Checks coroutines that a component starts and that go on over later frames: when their waits
 * end, how they nest and await one another, and what ends them. The coroutines at the top write
 * into the probe's diary, and the fixture begins with one probe whose first hooks are already
 * past. Start runs a routine at once up to its first unfinished wait, so a note can appear before
 * a frame has run. The tests then step frames and compare the diary, whose order shows the place
 * within the frame.
 */
#include "engine/scene/Probe.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Parameters are taken by value because the coroutine's frame keeps its own copies, while a
// reference could dangle once the caller's statement has ended.
Routine NoteAfter(Ref<Probe> probe, Wait wait, std::string what) {
    co_await wait;
    probe->Note(what);
}

/// Holds `token` for as long as the routine's frame exists.
Routine Tick(Ref<Probe> probe, std::shared_ptr<int> token = {}) {
    for (;; co_await NextFrame()) {
        // Counted before the note, because the note may run a hook that ends this very routine.
        if (token) ++*token;
        probe->Note("Tick");
    }
}

Routine Nest(Routine inner, Ref<Probe> probe) {
    co_await inner;
    probe->Note("Outer");
}

Routine Await(Running other, Ref<Probe> probe) {
    co_await other;
    probe->Note("Waited");
}

Routine Throw() {
    co_await NextFrame();
    throw std::runtime_error("oops");
}

Routine Nothing() {
    co_return;
}

Routine Busy(Ref<Probe> probe) {
    // All these nested routines finish within one call of Start, so resuming the outer one must
    // not deepen the call stack each time.
    for (int i = 0; i < 200000; ++i) co_await Nothing();
    co_await Until([] { return true; });
    probe->Note("Done");
}

Routine Repeatedly(Ref<Probe> probe, Wait wait) {
    // The wait between rounds keeps a condition that is already true from spinning for ever within
    // one frame.
    for (;; co_await NextFrame()) {
        co_await wait;
        probe->Note("Again");
    }
}

Routine Travel(Ref<Probe> probe, std::string scene) {
    co_await Scenes::Load(scene);
    probe->Note("In" + Scenes::Active().Name());
}

struct Routines : ProbeTest {
    Routines() {
        Load("[{name: A, Probe: }]");
        probe = ProbeOn("A");
        RunFrames();
        Heard();
    }

    // Gives 0 when the routine finishes within Start, and 1000 when it has not ended by then.
    int FramesUntilNoted(Wait wait) {
        const Running running = probe->Start(NoteAfter(probe, std::move(wait), "Woke"));
        int frames = 0;
        for (; running.IsRunning() && frames < 1000; ++frames) RunFrames();
        return frames;
    }

    Ref<Probe> probe;
};

TEST_F(Routines, EachWaitEndsAtItsPlaceInTheFrame) {
    probe->on["Step"] = [&] {
        probe->Start(NoteAfter(probe, EndOfFrame(), "End"));
        probe->Start(NoteAfter(probe, NextFrame(), "Next"));
        probe->Start(NoteAfter(probe, NextPhysicsStep(), "Stepped"));
    };
    RunFrames();
    // The second frame still writes its hooks, but starts no further routines.
    probe->on.clear();
    RunFrames();
    EXPECT_EQ(Heard(), "A.Step A.Stepped A.Frame A.Late A.Gui A.End A.Step A.Frame A.Next A.Late A.Gui");
}

TEST_F(Routines, WaitsLastAsLongAsTheySay) {
    // Even no time costs one frame, while a condition that already holds costs none. A frame lasts
    // a sixtieth of a second, so 0.1 seconds take 6, and one second at half speed takes 120.
    EXPECT_EQ(FramesUntilNoted(Seconds(0)), 1);
    EXPECT_EQ(FramesUntilNoted(Seconds(0.1f)), 6);
    EXPECT_EQ(FramesUntilNoted(Until([] { return true; })), 0);
    const int64_t now = Time::Frame();
    EXPECT_EQ(FramesUntilNoted(Until([&] { return Time::Frame() == now + 3; })), 3);
    Time::SetScale(0.5f);
    EXPECT_EQ(FramesUntilNoted(Seconds(1)), 120);
    Time::SetScale(0);
    EXPECT_EQ(FramesUntilNoted(RealSeconds(1)), 60);
    EXPECT_EQ(FramesUntilNoted(Seconds(0.1f)), 1000);
}

TEST_F(Routines, OneWaitServesManyTimes) {
    // This counts on an odd frame number at the start: the first, third and fifth frames after it
    // are then even. An even start would add a fourth note at once.
    probe->Start(Repeatedly(probe, Until([] { return Time::Frame() % 2 == 0; })));
    RunFrames(6);
    EXPECT_EQ(Heard("Again"), "A.Again A.Again A.Again");
}

TEST_F(Routines, ARoutineThatIsKeptOutlastsTheLoadThatItWaitsFor) {
    content.Provide("scenes/Next.yaml", "[]");
    probe->Owner().KeepAcrossScenes();
    // Left is not kept, so the load ends its routine, though both routines wait for the same
    // scene.
    const Ref<Probe> left = Node::Create("Left")->Attach<Probe>();
    const Running lost = left->Start(Travel(left, "next"));
    probe->Start(Travel(probe, "next"));
    RunFrames(2);
    EXPECT_EQ(Heard(".In"), "A.InNext");
    EXPECT_FALSE(lost.IsRunning());
}

TEST_F(Routines, NestingAndWaitingForAnotherCostNoFrame) {
    probe->Start(Busy(probe));
    EXPECT_EQ(Heard(), "A.Done");
    const Running inner = probe->Start(Nest(NoteAfter(probe, NextFrame(), "Inner"), probe));
    probe->Start(Await(inner, probe));
    RunFrames();
    EXPECT_THAT(Heard(), HasSubstr("A.Frame A.Inner A.Outer A.Waited A.Late"));

    Running endless = probe->Start(Tick(probe));
    probe->Start(Await(endless, probe));
    // Stopping a routine also releases those that wait for it.
    endless.Stop();
    RunFrames();
    EXPECT_EQ(Heard("Waited"), "A.Waited");
}

TEST_F(Routines, ARoutineEndsWhenStoppedFromOutsideOrInsideButNotWhenDisabled) {
    // These read the fixture's probe when they are called, so they act on the one loaded last.
    const std::vector<std::function<void(Running&)>> endings = {
        [](Running& running) { running.Stop(); },
        [&](Running&) { probe->StopRoutines(); },
        [&](Running&) { probe->Owner().SetActive(false), probe->Owner().SetActive(true); },
        [&](Running&) { probe->DestroyNow(); },
        [&](Running&) { probe->Owner().DestroyNow(); },
    };
    for (const auto& end : endings) {
        for (const bool fromInside : {false, true}) {
            Load("[{name: A, Probe: {Enabled: false}}]");
            probe = ProbeOn("A");
            const auto ticks = std::make_shared<int>(0);
            Running running = probe->Start(Nest(Tick(probe, ticks), probe));
            RunFrames();
            if (fromInside) {
                probe->on["Tick"] = [&] { end(running); };
            } else {
                end(running);
            }
            RunFrames(3);
            // One tick comes in Start and one in the first frame. From inside, a third is counted
            // before it ends its own routine.
            EXPECT_EQ(*ticks, fromInside ? 3 : 2);
            EXPECT_FALSE(running.IsRunning());
            // Only the test's own pointer is left, so the frame that held the token is gone.
            EXPECT_EQ(ticks.use_count(), 1);
            EXPECT_EQ(Heard("Outer"), "");
        }
    }
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndThoseItIsNestedIn) {
    probe->Start(Nest(Throw(), probe));
    probe->Start(Tick(probe));
    RunFrames();
    EXPECT_THAT(Heard(), HasSubstr("A.Frame A.Tick A.Late"));
    EXPECT_THAT(world.TakeFaults(), ElementsAre("a routine of Probe on 'A': oops"));
}

TEST_F(Routines, TimedCallsRepeatAndCancel) {
    int once = 0, repeats = 0, cancelled = 0;
    probe->CallAfter(0.5f, [&] { ++once; });
    probe->CallAfter(0.5f, [&] { ++cancelled; }).Stop();
    probe->CallEvery(0, 0.25f, [&] {
        if (++repeats == 6) probe->CancelCalls();
    });
    probe->SetEnabled(false);
    // 59 frames fall just short of a second: the calls due at 0, 0.25, 0.5 and 0.75 have come, the
    // one due at 1 has not.
    RunFrames(59);
    EXPECT_EQ(repeats, 4);

    // An inactive node holds its timed calls back and lets them go on later, whereas its routines
    // end for good.
    probe->Owner().SetActive(false);
    RunSeconds(1);
    EXPECT_EQ(repeats, 4);
    probe->Owner().SetActive(true);
    RunSeconds(5);
    EXPECT_EQ(repeats, 6);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace hoplark
