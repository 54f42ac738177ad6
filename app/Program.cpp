#include "app/Program.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "engine/core/PathProblem.h"
#include "engine/io/AssetLocator.h"

namespace app {

namespace {

// A folder given on the command line must be one; an empty one stands for the default.
bool folderGiven(const std::string& folder, const char* option) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    // A link that leads nowhere or round in a loop is named as such.
    const std::string problem = engine::pathHasEntry(folder) ? engine::pathProblem(folder) : "";
    std::fprintf(stderr, "kelvadra: %s '%s' %s\n", option, folder.c_str(),
                 problem.empty() ? "is not a folder" : problem.c_str());
    return false;
}

}  // namespace

int runProgram(const std::vector<std::string>& args, SceneRegistrar extraScenes) {
    // Past a file-size limit the system would end the game without a word; ignored, the write
    // fails instead and the settings store keeps the change in memory and says it cannot save.
    std::signal(SIGXFSZ, SIG_IGN);
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kelvadra: %s\n\n%s", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (!folderGiven(options.contentDir, "--content-dir")) return 2;
    content::ContentFolders::setOverride(options.contentDir);
    if (!folderGiven(options.assetsDir, "--assets-dir")) return 2;
    engine::AssetLocator::setAssetsFolder(options.assetsDir);
    // A bad level file is the designer's to mend: its message names the file,
    // the entry and the field, whether it is found at start or when the level
    // is built.
    try {
        if (!options.describeScene.empty()) return describeSceneAndExit(options, extraScenes);
        return options.headless ? runHeadless(options, extraScenes) : runWindow(options, extraScenes);
    } catch (const content::LevelFileError& e) {
        std::fprintf(stderr, "kelvadra: %s\n", e.what());
        return 2;
    }
}

}  // namespace app
