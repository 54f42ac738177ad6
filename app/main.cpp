// The kelvadra program: the game window, or a headless run with --headless.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"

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
    const app::Options& options = parsed.options;
    if (!options.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.contentDir, ec)) {
            std::fprintf(stderr, "kelvadra: --content-dir '%s' is not a folder\n", options.contentDir.c_str());
            return 2;
        }
    }
    content::ContentFolders::setOverride(options.contentDir);
    // A bad level file is the designer's to mend: its message names the file,
    // the entry and the field, whether it is found at start or when the level
    // is built.
    try {
        if (!options.describeScene.empty()) return app::describeSceneAndExit(options);
        return options.headless ? app::runHeadless(options) : app::runWindow(options);
    } catch (const content::LevelFileError& e) {
        std::fprintf(stderr, "kelvadra: %s\n", e.what());
        return 2;
    }
}
