#pragma once
// Small scenes that show the engine at work, for end-to-end tests of the
// program and for a look by eye. The shipped game does not register them;
// the test-scene program (tests/app/TestScenesProgram.cpp) and tests do:
//   "RenderTest": on a dark blue background a red box in the middle of the
//   screen, the label "Kelvadra" at the top and a green "Press" button at the
//   bottom-right; pressing the button turns the box yellow and logs
//   "Test button pressed (N)".
//   "Showcase": one of nearly everything the engine draws (see ShowcaseScene.h).
//   "Harbour": delayed calls and routines at work (see content/demo/HarbourScene.h).
//   "SeaFromBelow": a level's sea looked up at from under its surface.

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kRenderTestSceneName = "RenderTest";
inline constexpr const char* kSeaFromBelowSceneName = "SeaFromBelow";

// Registers the scenes above.
void registerTestScenes(engine::Engine& engine);

}  // namespace content
