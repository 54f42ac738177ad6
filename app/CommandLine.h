#pragma once
// The program's options:
//   kelvadra [--scene NAME] [--seconds S | --frames N] [--screenshot FILE]
//            [--width W --height H] [--fixed-dt DT] [--stats]
//            [--data-dir DIR] [--content-dir DIR] [--assets-dir DIR]
//            [--log LEVEL] [--input FILE]
//            [--studio-server URL] [--autopilot [--seed N]]
//   kelvadra --headless --scene NAME (--seconds S | --frames N) [...]
//   kelvadra --headless --scene LevelN --autopilot [--seed N] [...]
//   kelvadra --describe-scene NAME [--content-dir DIR]
// Without --headless the game opens its window. Parsing reports the first
// problem in words a person can act on.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

// Bounds of --fixed-dt in seconds. A frame shorter than a tenth of a
// millisecond shows nothing a test could not see at 10,000 frames a second,
// and without a floor "--seconds 1 --fixed-dt 1e-300" would never end.
inline constexpr double kMinFixedDt = 1e-4;
inline constexpr double kMaxFixedDt = 1.0;
// The longest --seconds: a day of game clock, far beyond any soak or replay,
// and a run that a person would still wait for, unlike "--seconds 1e300".
inline constexpr double kMaxSeconds = 86400.0;

struct Options {
    bool help = false;
    bool headless = false;
    std::string scene;  // empty: the game's start scene
    std::optional<double> seconds;
    std::optional<long> frames;
    double fixedDt = 1.0 / 60.0;
    // Given on the command line: the window then runs on the fixed clock too.
    bool fixedDtGiven = false;
    std::string dataDir;  // empty: the user's data folder
    std::string contentDir;     // empty: the shipped content alone
    std::string assetsDir;      // empty: the installed assets (engine::AssetLocator)
    std::string describeScene;  // non-empty: print that scene's tree and exit
    // Unset: info for headless runs (stdout), warning for the window (stderr).
    std::optional<engine::LogLevel> logLevel;
    std::string inputFile;
    // Non-empty: an http(s) address that the configuration reader and the
    // house ads use for this run ("ConfigServer" and "AdServer").
    std::string studioServer;
    std::string screenshotFile;  // window only: a PNG of the last frame
    bool stats = false;          // print draw calls per frame
    // The machine player plays the level; a headless run then ends when the
    // level is decided and exits 0 for a win, 1 for a loss.
    bool autopilot = false;
    // Seeds the game's random numbers and the autopilot's; fixed unless given.
    unsigned seed = 1;
    bool seedGiven = false;
    // With the autopilot: before the level, the stored coins buy the dearest
    // submarine they afford that beats the best one owned, as a player in the
    // garage would, and the level is played in the best boat owned.
    bool buyBoats = false;
    int width = 1280;            // window size, or the screen size of a headless run
    int height = 800;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
