#pragma once
// Shakes the device in the player's hands for a moment: a hit the player
// should feel. Durations are in milliseconds; a duration of 0 or less asks
// for nothing. The real backends do nothing where nothing can vibrate.

#include <vector>

namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    // Vibrates for `milliseconds`; a new request replaces one still running.
    void vibrate(int milliseconds);

protected:
    virtual void start(int milliseconds) = 0;
};

// Keeps every request instead of vibrating: tests and headless runs.
class RecordingVibrator : public Vibrator {
public:
    // The durations asked for, oldest first, in milliseconds.
    const std::vector<int>& requests() const { return requests_; }

protected:
    void start(int milliseconds) override;

private:
    std::vector<int> requests_;
};

}  // namespace engine
