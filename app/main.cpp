// The kelvadra program.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kelvadra: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.options.headless) {
        // The window build is not part of the program yet; say so rather than
        // pretend to open one.
        std::fprintf(stderr,
                     "kelvadra: this build has no game window yet; run it with --headless "
                     "(for example: kelvadra --headless --seconds 10 --log debug)\n");
        return 2;
    }
    return app::runHeadless(parsed.options);
}
