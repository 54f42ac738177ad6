#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
// Frames measured before deciding whether the swap waits for the display.
constexpr int kProbeFrames = 30;
}  // namespace

FramePacer::FramePacer(double refreshHz, bool vsyncRequested, NowFunction now, SleepFunction sleep)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : 60.0)),
      now_(now ? std::move(now) : [] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }),
      sleep_(sleep ? std::move(sleep) : [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }),
      sleeping_(!vsyncRequested) {}

void FramePacer::frameDone() {
    const double t = now_();
    if (last_ < 0.0) {
        last_ = t;
        next_ = t + period_;
        return;
    }
    if (!sleeping_ && observed_ < kProbeFrames) {
        // A swap that waits makes frames last about a period; far shorter
        // ones mean it returned at once.
        if (t - last_ < period_ * 0.5) ++fastFrames_;
        if (++observed_ == kProbeFrames && fastFrames_ > kProbeFrames / 2) {
            sleeping_ = true;
            next_ = t + period_;
        }
    }
    last_ = t;
    if (!sleeping_) return;
    if (t < next_) {
        sleep_(next_ - t);
        next_ += period_;
    } else {
        // Behind by more than a frame: start again from now rather than
        // rushing to catch up.
        next_ = t - next_ > period_ ? t + period_ : next_ + period_;
    }
    last_ = now_();
}

}  // namespace engine
