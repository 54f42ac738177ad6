#pragma once
// One count-up of a result page: a value running from 0 to a whole-number
// target over kDuration seconds, with the tween facility's default ease, on
// the page's own object, calling a method of the page by name with each
// value. The page turns each value into the figure it shows with `shown`,
// and recognises the end with `ends`, against the target the count-up was
// started with (not a figure that has changed since).

#include "engine/core/GameObject.h"

namespace screens {

class CountUp {
public:
    // Counts from 0 to `target` (a negative one counts to 0), `delaySeconds`
    // of game time from now, calling `callback` on the page with each value.
    void start(engine::GameObject& page, int target, double delaySeconds, const char* callback);
    // Forgets the last count-up, as the page opens again.
    void reset() { *this = CountUp(); }

    bool started() const { return started_; }
    int target() const { return target_; }
    // The whole number shown for a value the tween reports: the value rounded
    // down, and below the target until the tween's last value, which is the
    // target itself. So a count-up reaches its figure when it ends, not a few
    // tenths of a second before.
    int shown(float value) const;
    // Whether a shown figure is the end of this count-up.
    bool ends(int shownValue) const { return started_ && shownValue == target_; }

private:
    int target_ = 0;
    bool started_ = false;
};

// The count-ups' timings, in seconds of game time.
inline constexpr double kKillsDelay = 2.0;  // after the page opens
inline constexpr double kNextDelay = 0.2;   // between one count-up and the next
inline constexpr double kDuration = 1.0;    // of each count-up

}  // namespace screens
