#include "app/Program.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

namespace app {

int runProgram(const std::vector<std::string>& args, SceneRegistrar extraScenes) {
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kelvadra: %s\n\n%s", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    return parsed.options.headless ? runHeadless(parsed.options, extraScenes) : runWindow(parsed.options, extraScenes);
}

}  // namespace app
