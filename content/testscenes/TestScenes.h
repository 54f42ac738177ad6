#pragma once
// Small scenes that show the engine's drawing, for end-to-end tests of the
// window and for a look by eye:
//   "RenderTest": on a dark blue background a red box in the middle of the
//   screen, the label "Kelvadra" at the top and a green "Press" button at the
//   bottom-right; pressing the button turns the box yellow and logs
//   "Test button pressed (N)".
//   "Showcase": one of nearly everything the engine draws (see ShowcaseScene.h).

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kRenderTestSceneName = "RenderTest";

void registerTestScenes(engine::Engine& engine);

}  // namespace content
