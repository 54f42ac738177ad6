#pragma once
// Runs the game without a display on a fixed frame clock: the settings store
// on disk, the log on stdout, scripted input when asked for. Returns the
// process exit code (0 done, 2 bad input such as an unknown scene).

#include "app/CommandLine.h"
#include "app/GameModules.h"

namespace app {

int runHeadless(const Options& options, SceneRegistrar extraScenes = nullptr);
// Builds options.describeScene without a display, on an empty progress store,
// and prints its tree to stdout; 2 when there is no such scene.
int describeSceneAndExit(const Options& options, SceneRegistrar extraScenes = nullptr);

}  // namespace app
