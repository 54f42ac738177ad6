/*
 * Polls the wrapped devices into the input, then hands the same input to the pilot, which
 * therefore acts last; either of the two may be absent.
 */
#include "game/autopilot/AutopilotInput.h"

#include "game/autopilot/Autopilot.h"

AutopilotInput::AutopilotInput(std::unique_ptr<engine::InputBackend> devices) : devices_(std::move(devices)) {}

AutopilotInput::~AutopilotInput() = default;

void AutopilotInput::setPilot(engine::Ref<Autopilot> pilot) { pilot_ = std::move(pilot); }

void AutopilotInput::poll(engine::Input& input, double unscaledSeconds) {
    if (devices_) devices_->poll(input, unscaledSeconds);
    if (Autopilot* pilot = pilot_.get()) pilot->feed(input);
}
