// The kelvadra program with the engine's test and demo scenes beside the
// game's ("RenderTest", "Showcase", "Harbour"), for the end-to-end tests that
// need a scene whose picture and log they know. Built for tests, never shipped.

#include <string>
#include <vector>

#include "app/Program.h"
#include "content/testscenes/TestScenes.h"

int main(int argc, char** argv) {
    return app::runProgram(std::vector<std::string>(argv + 1, argv + argc), content::registerTestScenes);
}
