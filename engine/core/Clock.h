#pragma once
// Where a frame's real duration comes from: the wall clock in the game, a
// fixed step in tests and headless runs so that every timing is reproducible.

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since the previous call (0 on the first call).
    virtual double frameDelta() = 0;
};

// Every frame lasts exactly `step` seconds (for example 1/60).
class FixedClock : public Clock {
public:
    explicit FixedClock(double step) : step_(step) {}
    double frameDelta() override { return step_; }
    double step() const { return step_; }
    void setStep(double step) { step_ = step; }

private:
    double step_;
};

class WallClock : public Clock {
public:
    double frameDelta() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
