#pragma once
// The input source of a run the autopilot plays: the devices (or a script)
// first, then the autopilot's key presses and its joystick and throttle
// axes, so the game reads them in the same frame phase as a player's.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/input/InputBackend.h"

class Autopilot;

class AutopilotInput : public engine::InputBackend {
public:
    // `devices` may be null (a headless run without a script).
    explicit AutopilotInput(std::unique_ptr<engine::InputBackend> devices);
    ~AutopilotInput() override;

    // The autopilot to feed; a destroyed one is skipped.
    void setPilot(engine::Ref<Autopilot> pilot);
    void poll(engine::Input& input, double unscaledSeconds) override;

private:
    std::unique_ptr<engine::InputBackend> devices_;
    engine::Ref<Autopilot> pilot_;
};
