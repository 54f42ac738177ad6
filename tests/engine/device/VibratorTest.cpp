/*
 * Checks that requests of zero or negative length are dropped while the others are kept in order,
 * repeats included, and that a non-null vibrator takes over from the engine's recording one.
 */
#include "engine/device/Vibrator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Engine.h"

namespace {

TEST(Vibrator, RecordsEachRequestOfSomeLengthInOrder) {
    engine::RecordingVibrator vibrator;
    for (int ms : {50, 0, -20, 300, 50}) vibrator.vibrate(ms);
    EXPECT_EQ(vibrator.requests(), (std::vector<int>{50, 300, 50})) << "no time asks for nothing";
}

// A backend that stands for the device's own, as the window build gives one.
class CountingVibrator : public engine::Vibrator {
public:
    // Points at a counter in the test, which gives up its own pointer to the vibrator when it
    // moves it into the engine.
    int* started;
    explicit CountingVibrator(int* counter) : started(counter) {}

protected:
    void start(int) override { ++*started; }
};

TEST(Vibrator, TheEngineRecordsUntilItIsGivenTheDevicesOwn) {
    engine::Engine engine;
    auto* recording = dynamic_cast<engine::RecordingVibrator*>(&engine.vibrator());
    ASSERT_NE(recording, nullptr);
    engine.vibrator().vibrate(50);
    EXPECT_EQ(recording->requests().size(), 1u);

    int started = 0;
    engine.setVibrator(std::make_unique<CountingVibrator>(&started));
    engine.setVibrator(nullptr);  // keeps the one it has
    engine.vibrator().vibrate(50);
    // The count also shows that the null call left this vibrator in place.
    EXPECT_EQ(started, 1);
}

}  // namespace
