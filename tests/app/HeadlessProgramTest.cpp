// Runs the real program headless, as a player's machine or CI would, and
// checks its exit codes, its log and what it keeps on disk.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/settings/SqliteSettingsStore.h"

namespace {

struct ProgramRun {
    int exitCode;
    std::string output;  // stdout and stderr together
};

ProgramRun runProgram(const std::string& args) {
    std::string command = std::string(KELVADRA_BINARY) + " " + args + " 2>&1";
    ProgramRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-app-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(HeadlessProgram, RunsTheDemoSceneAndPrintsItsLog) {
    auto dir = freshDataDir("demo");
    ProgramRun run = runProgram("--headless --scene Harbour --seconds 6.5 --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Harbour scene ready"), std::string::npos) << run.output;
    // Flashes every 2 s of game time: at 2, 4 and 6 s.
    EXPECT_NE(run.output.find("Lighthouse flash 3"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lighthouse flash 4"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessProgram, LogLevelFiltersLines) {
    auto dir = freshDataDir("quiet");
    ProgramRun run = runProgram("--headless --frames 200 --log warning --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.find("Lighthouse flash"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

struct BadCommand {
    const char* name;
    const char* args;
    const char* message;
};

class HeadlessProgramErrors : public ::testing::TestWithParam<BadCommand> {};

TEST_P(HeadlessProgramErrors, ExitTwoAndSayWhatWasWrong) {
    ProgramRun run = runProgram(GetParam().args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessProgramErrors,
    ::testing::Values(BadCommand{"UnknownOption", "--headless --frames 1 --bogus", "unknown option '--bogus'"},
                      BadCommand{"UnknownScene", "--headless --scene Atlantis --frames 1",
                                 "no scene named 'Atlantis'; the scenes are: "},
                      BadCommand{"NoLength", "--headless --scene Harbour", "needs --seconds S or --frames N"},
                      BadCommand{"TwoLengths", "--headless --seconds 1 --frames 2", "not both"},
                      BadCommand{"BadLogLevel", "--headless --frames 1 --log loud", "'loud'"},
                      BadCommand{"ZeroFrameTime", "--headless --frames 1 --fixed-dt 0", "--fixed-dt"},
                      // Would take forever to reach one second of game clock.
                      BadCommand{"VanishingFrameTime", "--headless --seconds 1 --fixed-dt 1e-300", "--fixed-dt"},
                      BadCommand{"ReplayIsAFolder", "--headless --frames 1 --input /tmp", "/tmp: the input script is not a regular file"},
                      BadCommand{"ReplayIsAnEndlessDevice", "--headless --frames 1 --input /dev/zero",
                                 "/dev/zero: the input script is not a regular file"},
                      BadCommand{"MissingReplay", "--headless --frames 1 --input /nonexistent/replay.input",
                                 "/nonexistent/replay.input"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessProgram, ALevelTimesOutAndARestartKeepsTheProgress) {
    auto dir = freshDataDir("level");
    ProgramRun first = runProgram("--headless --scene Level1 --seconds 170 --log debug --data-dir " + dir.string());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Progress: 1000 coins, submarines 1#0#0#0#0#0"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Timer OFF"), std::string::npos);
    // Level 1 credits the pending coins 5 s after the failed page: the first
    // start's 1000 once more.
    EXPECT_NE(first.output.find("Progress: 2000 coins"), std::string::npos);
    ProgramRun second = runProgram("--headless --scene Level1 --frames 3 --log debug --data-dir " + dir.string());
    EXPECT_NE(second.output.find("Progress: 2000 coins, submarines 1#0#0#0#0#0"), std::string::npos) << second.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessProgram, TheGameStartsOnTheLoadingPageWhichAsksForTheMenu) {
    auto dir = freshDataDir("loading");
    ProgramRun run = runProgram("--headless --seconds 1 --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Progress: 1000 coins"), std::string::npos) << run.output;
    // The menus are still to come: the request is refused and the page stays.
    EXPECT_NE(run.output.find("Scene 'Menu' cannot be loaded"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessProgram, TheLevelOneReplaySteersToTheGoalAndUnlocksLevelTwo) {
    auto dir = freshDataDir("replay");
    std::string replay = std::string(KELVADRA_SOURCE_DIR) + "/content/replays/level1-goal.input";
    ProgramRun run = runProgram("--headless --scene Level1 --seconds 120 --input " + replay + " --log debug --data-dir " +
                                dir.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Submarine REached target"), std::string::npos) << run.output.substr(0, 2000);
    auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
    EXPECT_EQ(store->getInt("UnloackedLevelsCount"), 2);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessProgram, HelpListsTheOptions) {
    ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--scene", "--seconds", "--frames", "--fixed-dt", "--data-dir", "--log",
                               "--input"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

}  // namespace
