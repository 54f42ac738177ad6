// The kelvadra program: the game window, or a headless run with --headless.

#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) { return app::runProgram(std::vector<std::string>(argv + 1, argv + argc)); }
