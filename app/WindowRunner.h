#pragma once
// Runs the game in its window: OpenGL ES rendering, SDL input (plus the
// scripted timeline of --input, when given), the wall clock (or the fixed
// one of --fixed-dt), frames paced at the display's rate, the log on stderr.
// Ends when the window is closed, the game quits, or the --frames/--seconds
// budget is spent, then writes the --screenshot. Returns the exit code:
// 0 done, 1 no window or a screenshot that could not be written, 2 bad input.

#include "app/CommandLine.h"
#include "app/GameModules.h"

namespace app {

int runWindow(const Options& options, SceneRegistrar extraScenes = nullptr);

}  // namespace app
