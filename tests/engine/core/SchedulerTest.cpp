/*
 * Tests delayed calls, repeating calls and coroutines against the engine's clock. The fixture
 * builds an engine, a journal and one recorder; a test schedules work, runs a known number of
 * frames at 60 a second and counts the journal entries. Limits are worked out in frames, so the
 * results do not depend on how fast the machine is. Time scale, cancelling, deactivation and bad
 * names are each checked for their effect on pending work.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::Recorder;

namespace {

long countOf(const Journal& j, const std::string& event) { return std::count(j.begin(), j.end(), event); }

class SchedulerFixture : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Must stay declared after the engine and the journal, since members are initialised in order
    // and this one uses both. It also means "awake" and "enable" are in the journal before a test
    // body begins.
    Recorder& recorder = engine.world().createObject("r").addComponent<Recorder>(journal, "R");

    // Frames run until the event first appears; -1 when it never does within `limit`.
    long framesUntil(const std::string& event, long limit) {
        for (long frame = 1; frame <= limit; ++frame) {
            engine.tick();
            // Looks through the whole journal, not just this frame's entries, so an event recorded
            // before the call would give 1.
            if (countOf(*journal, event) > 0) return frame;
        }
        return -1;
    }
};

struct TimingCase {
    const char* name;
    float timeScale;
    long expectedFrame;  // at 60 frames a second; -1: never within 10 s
};

// Joins the shared fixture with a test parameter, so one table of cases serves both the delayed
// call and the routine.
class DelayedCallTiming : public SchedulerFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(DelayedCallTiming, FollowsScaledGameTime) {
    engine.time().setTimeScale(GetParam().timeScale);
    recorder.invoke("Ping", 0.06);
    // 600 frames are the 10 s limit; a paused game has to get through them without a ping to give
    // -1.
    EXPECT_EQ(framesUntil("R:ping", 600), GetParam().expectedFrame);
}

TEST_P(DelayedCallTiming, RoutineSecondsFollowScaledGameTime) {
    engine.time().setTimeScale(GetParam().timeScale);
    recorder.startCoroutine("Wait", 0.06f);
    EXPECT_EQ(countOf(*journal, "R:wait begins"), 1) << "runs at once up to its first wait";
    EXPECT_EQ(framesUntil("R:wait ends", 600), GetParam().expectedFrame);
}

// 0.06 s of game time: 4 frames at full speed (3.6 rounded up), 36 frames at
// a tenth of it, never while the game is paused.
INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedCallTiming,
                         ::testing::Values(TimingCase{"Normal", 1.0f, 4}, TimingCase{"SlowMotion", 0.1f, 36},
                                           TimingCase{"Paused", 0.0f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerFixture, PausedGameKeepsRealtimeAndNextFrameRoutinesRunning) {
    engine.time().setTimeScale(0.0f);
    int frames = 0;
    bool realtimeDone = false;
    // The counter is passed as a pointer, which is copied into the routine's own frame. A capture
    // would live in the lambda object and be valid only as long as that object.
    auto counter = [](int* n) -> engine::Coroutine {
        for (;;) {
            ++*n;
            co_await engine::nextFrame();
        }
    };
    auto realtime = [](bool* done) -> engine::Coroutine {
        co_await engine::realtimeSeconds(0.5);
        *done = true;
    };
    recorder.startCoroutine(counter(&frames));
    recorder.startCoroutine(realtime(&realtimeDone));
    // 30 frames add up to the half second of real time that the other routine waits for, though
    // game time stands still.
    engine.runFrames(30);
    EXPECT_EQ(frames, 31) << "once when started, then once a frame";
    EXPECT_TRUE(realtimeDone);
}

TEST_F(SchedulerFixture, CancelInvokeByNameAndRepeat) {
    // The first number is the delay before the first call, the second the time between calls.
    recorder.invokeRepeating("Ping", 0.1, 0.25);
    EXPECT_TRUE(recorder.isInvoking("Ping"));
    engine.runFrames(60);  // pings at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(countOf(*journal, "R:ping"), 4);
    recorder.cancelInvoke("Ping");
    EXPECT_FALSE(recorder.isInvoking("Ping"));
    // Without the cancel the next ping would fall at 1.1 s, inside this second run, so an
    // unchanged count shows that it worked.
    engine.runFrames(60);
    EXPECT_EQ(countOf(*journal, "R:ping"), 4);
}

struct RepeatCase {
    const char* name;
    double period;
    long expectedInOneSecond;
};

class ShortRepeats : public SchedulerFixture, public ::testing::WithParamInterface<RepeatCase> {};

// A period shorter than a frame still fires every period; a period so short
// that one frame would hold more than the cap fires the cap, then catches up.
TEST_P(ShortRepeats, FireEveryPeriodUpToTheCap) {
    // The first delay equals the period, so the calls in one second come to 1 divided by the
    // period: 0.004 s gives 250, about four in each frame.
    recorder.invokeRepeating("Ping", GetParam().period, GetParam().period);
    engine.runFrames(60);
    EXPECT_EQ(countOf(*journal, "R:ping"), GetParam().expectedInOneSecond);
}

// A period of a millionth of a second asks for about 16,667 calls in one frame, so each of the 60
// frames stops at the cap. A thousand calls a second need about 17 a frame and stay below it.
INSTANTIATE_TEST_SUITE_P(
    Periods, ShortRepeats,
    ::testing::Values(RepeatCase{"TwoHundredAndFiftyASecond", 0.004, 250},
                      RepeatCase{"AThousandASecond", 0.001, 1000},
                      RepeatCase{"Capped", 1e-6, 60 * long{engine::Scheduler::kMaxRepeatsPerFrame}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerFixture, MissedRepeatsComeInTimeOrderAndStopWhenCancelled) {
    struct Blinker : engine::Component {
        std::vector<std::string>* out = nullptr;
        const engine::MethodTable& methods() const override {
            static const engine::MethodTable table = engine::MethodTable::of<Blinker>().method("Blink", &Blinker::Blink);
            return table;
        }
        void Blink() {
            out->push_back("blink");
            // Cancels from inside the call being run, which must also stop the repeats that were
            // still due.
            if (std::count(out->begin(), out->end(), "blink") == 4) cancelInvoke("Blink");
        }
    };
    std::vector<std::string> out;
    auto& blinker = recorder.gameObject().addComponent<Blinker>();
    // Has to be set before the first tick, because Blink writes through this pointer without
    // checking it.
    blinker.out = &out;
    blinker.invokeRepeating("Blink", 0.005, 0.005);
    engine.scheduler().schedule(blinker.gameObject(), 0.012, [&] { out.push_back("mark"); });
    engine.tick();  // to 1/60 s
    // The first tick ends at about 0.0167 s. Blinks are due at 0.005, 0.010 and 0.015 and the mark
    // at 0.012, so the mark must land between the second and third blink and not after the whole
    // batch.
    EXPECT_EQ(out, (std::vector<std::string>{"blink", "blink", "mark", "blink"}));
    engine.runFrames(10);
    // The fourth blink, due at 0.020 s, is the last. Ten more frames reach about 0.18 s, where
    // some thirty more would have come without the cancel.
    EXPECT_EQ(out, (std::vector<std::string>{"blink", "blink", "mark", "blink", "blink"}));
}

TEST_F(SchedulerFixture, UntilAndChildRoutines) {
    bool gate = false;
    auto child = [](Recorder* r) -> engine::Coroutine {
        r->note("child begins");
        co_await engine::seconds(0.1);
        r->note("child ends");
    };
    // Reads the gate and the child lambda through its captures, so this lambda object must outlive
    // the routine; as a local of the test it does.
    auto parent = [&](Recorder* r) -> engine::Coroutine {
        co_await engine::until([&] { return gate; });
        r->note("gate open");
        co_await child(r);
        r->note("parent ends");
    };
    recorder.startCoroutine(parent(&recorder));
    // The condition is false for these ten frames, so the routine must not get past its first
    // wait.
    engine.runFrames(10);
    EXPECT_EQ(countOf(*journal, "R:gate open"), 0);
    gate = true;
    // 20 frames are a third of a second, enough for the child's 0.1 s wait and for the parent to
    // go on afterwards.
    engine.runFrames(20);
    Journal routineEvents;
    // Picks out the routine's notes, since the recorder's update and late entries lie between
    // them.
    for (const auto& e : *journal)
        if (e.find("gate") != std::string::npos || e.find("child") != std::string::npos ||
            e.find("parent") != std::string::npos)
            routineEvents.push_back(e);
    EXPECT_EQ(routineEvents, (Journal{"R:gate open", "R:child begins", "R:child ends", "R:parent ends"}));
}

TEST_F(SchedulerFixture, StopByNameAndDeactivationStopRoutines) {
    recorder.startCoroutine("Wait", 0.5f);
    recorder.stopCoroutine("Wait");
    recorder.startCoroutine("Wait", 0.5f);
    // The first routine was stopped by name; this stops the second. Activating the object again
    // must not bring it back.
    recorder.gameObject().setActive(false);
    recorder.gameObject().setActive(true);
    engine.runFrames(60);
    EXPECT_EQ(countOf(*journal, "R:wait ends"), 0);
    // Shows that both routines are gone, not merely waiting: 60 frames are already twice their
    // half second.
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerFixture, DelayedCallsStillFireOnADisabledComponent) {
    recorder.invoke("Ping", 0.1);
    // Only the component is switched off and its object stays active. The call is due at 0.1 s,
    // within the ten frames.
    recorder.setEnabled(false);
    engine.runFrames(10);
    EXPECT_EQ(countOf(*journal, "R:ping"), 1);
}

TEST_F(SchedulerFixture, UnknownNamesAndBadArgumentsAreLoggedNotFatal) {
    LogCapture log;
    recorder.invoke("Pong", 1.0);
    recorder.startCoroutine("Ping");  // a method, not a routine
    recorder.startCoroutine("Nothing");
    recorder.call("Count", engine::Arg(std::string("three")));
    recorder.gameObject().setActive(false);
    recorder.startCoroutine("Wait", 1.0f);
    // Runs past the 1 s delay of "Pong", so the count of five lines below also covers whatever is
    // logged when that call would have been due.
    engine.runFrames(90);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Recorder.Pong"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Recorder.Ping: is not a routine"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Recorder.Nothing"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Recorder.Count: cannot take an argument of kind string"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Recorder.Wait: routine not started, the object is inactive"));
    EXPECT_EQ(log->lines().size(), 5u);
}

TEST_F(SchedulerFixture, ArgumentsConvertBetweenNumberKinds) {
    recorder.call("Count", engine::Arg(2.6f));
    recorder.call("Named", engine::Arg(std::string("sonar")));
    // 2.6 is rounded to 3 and not cut to 2. No frame has run, so the journal holds no start or
    // update.
    EXPECT_EQ(*journal, (Journal{"R:awake", "R:enable", "R:count 3", "R:named sonar"}));
}

}  // namespace
