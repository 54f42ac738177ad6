/*
 * Runs a frame pacer at 60 frames a second on a clock moved by hand: each test adds a frame's cost
 * to the clock, calls frameDone and looks at the sleeps recorded.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// A fake clock: each frame's work and swap take `frameCost` seconds; sleeps
// move the clock on and are recorded.
struct FakeClock {
    double now = 100.0;
    double slept = 0.0;
    int sleeps = 0;
};

// Both callbacks keep a reference to the clock, so it must outlive the pacer.
engine::FramePacer pacer(FakeClock& c, bool vsync) {
    return engine::FramePacer(
        60.0, vsync, [&c] { return c.now; },
        [&c](double s) {
            c.now += s;
            c.slept += s;
            ++c.sleeps;
        });
}

TEST(FramePacerTest, ASwapThatWaitsForTheDisplayIsLeftAlone) {
    FakeClock c;
    auto p = pacer(c, true);
    for (int i = 0; i < 120; ++i) {
        c.now += 1.0 / 60.0;  // the swap blocks for a refresh
        p.frameDone();
    }
    EXPECT_FALSE(p.sleeping());
    EXPECT_EQ(c.sleeps, 0);
}

TEST(FramePacerTest, ASwapThatReturnsAtOnceIsPacedBySleeping) {
    FakeClock c;
    auto p = pacer(c, true);
    // Frames of 1 ms are far shorter than a refresh of 16.7 ms, which shows that the swap does not
    // wait.
    for (int i = 0; i < 31; ++i) {
        c.now += 0.001;
        p.frameDone();
    }
    EXPECT_TRUE(p.sleeping());
    const double start = c.now;
    for (int i = 0; i < 60; ++i) {
        // The pacer has to sleep the other 12.7 ms or so of each frame.
        c.now += 0.004;
        p.frameDone();
    }
    EXPECT_NEAR(c.now - start, 1.0, 1.0 / 60.0) << "60 frames take a second";
}

TEST(FramePacerTest, WithoutVsyncItSleepsFromTheStartAndDoesNotRushAfterAStall) {
    FakeClock c;
    auto p = pacer(c, false);
    EXPECT_TRUE(p.sleeping());
    p.frameDone();
    c.now += 0.5;  // a long stall
    p.frameDone();
    const int before = c.sleeps;
    c.now += 0.001;
    p.frameDone();
    EXPECT_EQ(c.sleeps, before + 1) << "the next frame is paced again, not run at once to catch up";
    EXPECT_GT(c.slept, 0.0);
}

}  // namespace
