#pragma once
// Game time. Scaled time drives the game (timers, delayed calls, fixed steps,
// tweens); unscaled time keeps running while the game is paused with a time
// scale of 0. All times are seconds.

namespace engine {

class Time {
public:
    static constexpr double kFixedStep = 0.02;      // the default seconds of scaled time per physics step
    static constexpr double kMaximumDelta = 1.0 / 3.0;  // a long frame counts as at most this much game time

    // Scaled game time at this frame; inside a fixed step, the time of that step.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Scaled and capped frame delta; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? static_cast<float>(fixedStep_) : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // deltaTime smoothed over recent frames, for display and camera damping.
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float fixedDeltaTime() const { return static_cast<float>(fixedStep_); }
    // Seconds of scaled time per fixed (physics) step, kFixedStep unless set;
    // 1/60 s makes one step per frame at 60 frames a second. Kept within
    // 0.001 s to kMaximumDelta; best set before the first frame, since the
    // steps already taken keep their length.
    double fixedStep() const { return fixedStep_; }
    void setFixedStep(double seconds);
    double fixedTime() const { return fixedTime_; }
    // 1 is normal speed, 0 stops game time; negative values are treated as 0.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames begun so far; the first frame is frame 1.
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Driven by the frame loop.
    void beginFrame(double realDelta);
    // True while another fixed step is due at the current scaled time; each
    // call that answers true advances the fixed time by one step.
    bool nextFixedStep();
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedStep_ = kFixedStep;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
