#pragma once
// The kelvadra program from its command line to its exit code: the help, a
// window run or a headless run of the game's scenes, plus those that
// `extraScenes` registers (only the test-scene program passes any). Exit
// codes as the runners give them; 2 for a bad command line.

#include <string>
#include <vector>

#include "app/GameModules.h"

namespace app {

int runProgram(const std::vector<std::string>& args, SceneRegistrar extraScenes = nullptr);

}  // namespace app
