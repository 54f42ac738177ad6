#pragma once
// Keeps frames at the display's rate. When the buffer swap waits for the
// display (vertical sync) nothing more is needed; when it does not (a virtual
// display, a driver that ignores the request) the pacer sleeps out the rest
// of each frame. It notices which case it is in from how long frames take.

#include <functional>

namespace engine {

class FramePacer {
public:
    using NowFunction = std::function<double()>;          // seconds, steady
    using SleepFunction = std::function<void(double)>;    // seconds

    // A rate of 0 or less counts as 60 Hz.
    FramePacer(double refreshHz, bool vsyncRequested, NowFunction now = {}, SleepFunction sleep = {});

    // Call once per frame, right after the swap.
    void frameDone();

    double frameSeconds() const { return period_; }
    // True once the pacer decided the swap does not wait and it sleeps instead.
    bool sleeping() const { return sleeping_; }

private:
    double period_;
    NowFunction now_;
    SleepFunction sleep_;
    double last_ = -1.0;
    double next_ = 0.0;
    int fastFrames_ = 0;
    int observed_ = 0;
    bool sleeping_;
};

}  // namespace engine
