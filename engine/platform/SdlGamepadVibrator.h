#pragma once
// The desktop's vibration: a request rumbles every connected gamepad that
// can rumble, at full strength in both motors, for the time asked. Without
// such a gamepad (or without the window's gamepad support) it does nothing.

#include "engine/device/Vibrator.h"

namespace engine {

class SdlGamepadVibrator : public Vibrator {
public:
    // How many gamepads the latest request rumbled.
    int lastRumbled() const { return lastRumbled_; }

protected:
    void start(int milliseconds) override;

private:
    int lastRumbled_ = 0;
};

}  // namespace engine
