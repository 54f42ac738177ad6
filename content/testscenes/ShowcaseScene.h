#pragma once
// A scene with one of nearly everything the engine draws, for a look by eye
// and for headless runs of every drawing path: fogged shapes at several
// distances, a transparent sphere, a merged group of boxes, rising bubbles,
// an animated buoy, a picture-in-picture camera, and a control panel with
// the joystick, the throttle bar, a slider, filled bars and rings, a legacy
// picture and the immediate-mode overlay.

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kShowcaseSceneName = "Showcase";

void buildShowcaseScene(engine::Engine& engine);

}  // namespace content
