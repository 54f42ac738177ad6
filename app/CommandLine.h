#pragma once
// The program's options:
//   kelvadra --headless --scene NAME (--seconds S | --frames N) [--fixed-dt DT]
//            [--data-dir DIR] [--log LEVEL] [--input FILE]
// Parsing reports the first problem in words a person can act on.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::string scene;  // empty: the game's start scene
    std::optional<double> seconds;
    std::optional<long> frames;
    double fixedDt = 1.0 / 60.0;
    std::string dataDir;  // empty: the user's data folder
    engine::LogLevel logLevel = engine::LogLevel::Info;
    std::string inputFile;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
