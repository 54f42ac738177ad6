// Runs the real program headless, as a player's machine or CI would, and
// checks its exit codes, its log and what it keeps on disk.

#include <gtest/gtest.h>

#include "tests/app/ProgramRun.h"

#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings/SqliteSettingsStore.h"

namespace {

// The shipped program by default; KELVADRA_TEST_SCENES_BINARY adds the test and demo scenes.
// With `timeoutSeconds`, a run that hangs is stopped and reads as exit code 124.
ProgramRun runProgram(const std::string& args, const char* program = KELVADRA_BINARY, int timeoutSeconds = 0) {
    // The parts are joined as plain text with no quoting, so a path with a space would split into
    // two arguments, and `program` may itself be shell text, as the file-size test's "ulimit ...;
    // exec ..." is. Don't combine such text with a time limit: the "timeout N" prefix would then
    // apply to the first command alone.
    return runCommand((timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : std::string()) +
                      std::string(program) + " " + args);
}

// The process id in the name keeps test processes running side by side out of each other's
// folders. Whatever an earlier run left is deleted, and the folder itself is not created, so a
// test that puts files there first must call create_directories. Calling again with the same name
// gives the same path and empties it.
std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-app-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// The run asks for 6.5 s so that it ends between the third flash at 6 s and a fourth at 8 s.
// Finding flash 3 and no flash 4 therefore checks both that the game clock got that far and that
// it stopped where asked.
TEST(HeadlessProgram, RunsTheDemoSceneAndPrintsItsLog) {
    auto dir = freshDataDir("demo");
    ProgramRun run = runProgram("--headless --scene Harbour --seconds 6.5 --log debug --data-dir " + dir.string(),
                                KELVADRA_TEST_SCENES_BINARY);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Harbour scene ready"), std::string::npos) << run.output;
    // Flashes every 2 s of game time: at 2, 4 and 6 s.
    EXPECT_NE(run.output.find("Lighthouse flash 3"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lighthouse flash 4"), std::string::npos) << run.output;
    // freshDataDir left no folder here, so this file also shows that the program creates its data
    // folder itself.
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessProgram, TheSystemEndingTheGameEndsTheRunCleanly) {
    auto dir = freshDataDir("terminating");
    std::filesystem::create_directories(dir);
    // The event file is written and closed in its own block, before the program starts, so that
    // the text has left the stdio buffer by the time the program reads it.
    const auto script = dir / "end.input";
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("3.0 app terminating\n", f);
        std::fclose(f);
    }
    ProgramRun run = runProgram("--headless --scene Harbour --seconds 10 --log debug --input " + script.string() +
                                    " --data-dir " + dir.string(),
                                KELVADRA_TEST_SCENES_BINARY, 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The system is ending the game: progress saved, quitting"), std::string::npos) << run.output;
    // Flashes come every 2 s, so an end at 3 s leaves the one at 2 s in the log and not the one at
    // 4 s. Without the event, the 10 s run would also log the later ones.
    EXPECT_NE(run.output.find("Lighthouse flash 1"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Lighthouse flash 2"), std::string::npos) << "the run ends at 3 s, not 10: " << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessProgram, LogLevelFiltersLines) {
    auto dir = freshDataDir("quiet");
    // 200 frames are 3.3 s: the lighthouse has flashed once, at the debug level.
    ProgramRun run = runProgram("--headless --scene Harbour --frames 200 --log warning --data-dir " + dir.string(),
                                KELVADRA_TEST_SCENES_BINARY);
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, not searched, so a single warning or error from an ordinary
    // short run fails this test too.
    EXPECT_EQ(run.output, "");
    std::filesystem::remove_all(dir);
}

// A level writes two lines every frame (the throttle's and the hull's); they
// sit below debug, so that a debug log of a level stays readable.
TEST(HeadlessProgram, TheLinesOfEveryFrameShowOnlyAtTheTraceLevel) {
    auto dir = freshDataDir("trace");
    // One row per log level: `everyFrame` says whether the two per-frame lines are expected in the
    // log at that level.
    struct Case {
        const char* level;
        bool everyFrame;
    };
    // Both rounds use the same data folder, so the trace run starts from the progress the debug
    // run left. That does not matter here, as only the log lines are compared.
    for (const Case& c : {Case{"debug", false}, Case{"trace", true}}) {
        SCOPED_TRACE(c.level);
        ProgramRun run = runProgram("--headless --scene Level1 --frames 30 --log " + std::string(c.level) +
                                    " --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Scene 'Level1' loaded"), std::string::npos) << "debug lines still show";
        // Whether the line was found is compared with what the row expects, so one check covers
        // absence at debug and presence at trace. The texts are the program's own, odd spelling
        // included, and must match it letter for letter.
        for (const char* line : {"Hey Update....", "HELTH100"})
            EXPECT_EQ(run.output.find(line) != std::string::npos, c.everyFrame) << line;
    }
    std::filesystem::remove_all(dir);
}

// A command line the program must refuse. `name` becomes part of the test's name, so it has to be
// unique and made of letters and digits; `message` is a fragment looked for anywhere in the
// output, not the full text.
struct BadCommand {
    const char* name;
    const char* args;
    const char* message;
};

class HeadlessProgramErrors : public ::testing::TestWithParam<BadCommand> {};

// Exit code 2 is what this file expects for a start that is refused: a bad option here, a bad data
// folder or a bad level file further down. Checking the message as well keeps a case from passing
// because some other part of its command line was refused.
TEST_P(HeadlessProgramErrors, ExitTwoAndSayWhatWasWrong) {
    ProgramRun run = runProgram(GetParam().args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

// Each command should be wrong in just one way, so that its message can come only from the rule it
// tests. 86401 is one second more than a day (24 x 3600 = 86400), and 86400 itself is a length the
// two-copies test below runs with. StudioServerMissing has its option last, with no value after
// it, and expects the same message as a wrong scheme.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessProgramErrors,
    ::testing::Values(BadCommand{"UnknownOption", "--headless --frames 1 --bogus", "unknown option '--bogus'"},
                      BadCommand{"UnknownScene", "--headless --scene Atlantis --frames 1",
                                 "no scene named 'Atlantis'; the scenes are: "},
                      BadCommand{"NoLength", "--headless --scene Level1", "needs --seconds S or --frames N"},
                      BadCommand{"BadSeed", "--headless --scene Level1 --autopilot --seed -3", "--seed needs a whole number"},
                      BadCommand{"BuyBoatsWithoutAutopilot", "--headless --scene Level1 --seconds 1 --buy-boats",
                                 "--buy-boats goes with --autopilot"},
                      BadCommand{"TwoLengths", "--headless --seconds 1 --frames 2", "not both"},
                      BadCommand{"BadLogLevel", "--headless --frames 1 --log loud", "'loud'"},
                      BadCommand{"ZeroFrameTime", "--headless --frames 1 --fixed-dt 0", "--fixed-dt"},
                      // Would take forever to reach one second of game clock.
                      BadCommand{"VanishingFrameTime", "--headless --seconds 1 --fixed-dt 1e-300", "--fixed-dt"},
                      BadCommand{"EndlessRun", "--headless --scene Level1 --seconds 1e300", "--seconds needs a number"},
                      BadCommand{"RunLongerThanADay", "--headless --scene Level1 --seconds 86401", "--seconds needs a number"},
                      BadCommand{"ReplayIsAFolder", "--headless --frames 1 --input /tmp", "/tmp: the input script is not a regular file"},
                      BadCommand{"ReplayIsAnEndlessDevice", "--headless --frames 1 --input /dev/zero",
                                 "/dev/zero: the input script is not a regular file"},
                      BadCommand{"MissingReplay", "--headless --frames 1 --input /nonexistent/replay.input",
                                 "/nonexistent/replay.input"},
                      BadCommand{"StudioServerNotHttp", "--headless --frames 1 --studio-server ftp://127.0.0.1:21",
                                 "--studio-server needs an http or https address"},
                      BadCommand{"StudioServerMissing", "--headless --frames 1 --studio-server",
                                 "--studio-server needs an http or https address"}),
    [](const auto& info) { return std::string(info.param.name); });

// The run's studio address goes to both hosts before the menu asks them for
// anything; with nothing listening there the menu still opens.
TEST(HeadlessProgram, TheStudioServerOptionPointsTheConfigurationAndTheAdsAtIt) {
    auto dir = freshDataDir("studio");
    const std::string url = "http://127.0.0.1:9";
    ProgramRun run = runProgram("--headless --scene Menu --frames 300 --log debug --studio-server " + url +
                                " --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The request is checked with its full address, which shows that the ads were asked for at the
    // given host and not at a default one.
    EXPECT_NE(run.output.find("HTTP GET '" + url + "/ads/kelvadra_interstitial'"), std::string::npos) << run.output;
    {
        // The store is opened once the program has ended, in a block of its own so that it goes
        // out of scope before the folder is removed. The two keys are read separately because the
        // one option has to set both.
        auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
        EXPECT_EQ(store->getString("ConfigServer"), url);
        EXPECT_EQ(store->getString("AdServer"), url);
    }
    std::filesystem::remove_all(dir);
}

// The shipped program knows only the game's scenes; the test-scene program
// has the test and demo scenes as well.
TEST(HeadlessProgram, OnlyTheTestSceneProgramHasTheTestScenes) {
    const std::string list = "the scenes are: ";
    ProgramRun shipped = runProgram("--headless --scene Atlantis --frames 1");
    ProgramRun testing = runProgram("--headless --scene Atlantis --frames 1", KELVADRA_TEST_SCENES_BINARY);
    // These have to be ASSERTs: when the text is missing, find gives npos, and the substr calls
    // below would throw out_of_range instead of failing with the output shown.
    ASSERT_NE(shipped.output.find(list), std::string::npos) << shipped.output;
    ASSERT_NE(testing.output.find(list), std::string::npos) << testing.output;
    // An unknown scene makes the program print its scene list. Cutting the output at the start of
    // the list keeps the searches below from matching words in the rest of the message.
    const std::string shippedScenes = shipped.output.substr(shipped.output.find(list));
    const std::string testingScenes = testing.output.substr(testing.output.find(list));
    for (const char* scene : {"RenderTest", "Showcase", "Harbour"}) {
        EXPECT_EQ(shippedScenes.find(scene), std::string::npos) << shippedScenes;
        EXPECT_NE(testingScenes.find(scene), std::string::npos) << testingScenes;
    }
    for (const char* scene : {"Loading", "Level1", "Level20"}) {
        EXPECT_NE(shippedScenes.find(scene), std::string::npos) << shippedScenes;
        EXPECT_NE(testingScenes.find(scene), std::string::npos) << testingScenes;
    }
}

// Two runs share one data folder. The first plays level 2 until its countdown runs out and the
// failed page has given its reward; the second starts afresh and must report the same coins and
// submarines, which it can know only from the folder.
TEST(HeadlessProgram, ALevelTimesOutAndARestartKeepsTheProgress) {
    auto dir = freshDataDir("level");
    // Level 2: the tutorial of level 1 holds its countdown until the player steers.
    ProgramRun first = runProgram("--headless --scene Level2 --seconds 170 --log debug --data-dir " + dir.string());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Progress: 1000 coins, submarines 1#0#0#0#0#0"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Timer OFF"), std::string::npos);
    // Level 2 credits the failed page's reward 5 s after it opens: no ship
    // sunk, nothing; not the first start's 1000 once more.
    EXPECT_NE(first.output.find("Level reward: 0"), std::string::npos) << first.output;
    // The search starts at the reward line because the same progress text is already logged at the
    // start of the run; searching from the beginning would find that one and prove nothing about
    // the credit. If the reward line is missing, the start is npos and this search fails as well.
    const size_t credited = first.output.find("Progress: 1000 coins", first.output.find("Level reward: 0"));
    EXPECT_NE(credited, std::string::npos) << "the credit ran and added nothing";
    EXPECT_EQ(first.output.find("Progress: 2000 coins"), std::string::npos);
    // Three frames are enough, as the stored progress is logged at the start. Level 1 is opened
    // here, so what comes back belongs to the player and not to the level that was played.
    ProgramRun second = runProgram("--headless --scene Level1 --frames 3 --log debug --data-dir " + dir.string());
    EXPECT_NE(second.output.find("Progress: 1000 coins, submarines 1#0#0#0#0#0"), std::string::npos) << second.output;
    std::filesystem::remove_all(dir);
}

// No --scene is given, so the program takes its own first page. The log of the next scene within
// one second shows that the page moves on without any input.
TEST(HeadlessProgram, TheGameStartsOnTheLoadingPageWhichAsksForTheMenu) {
    auto dir = freshDataDir("loading");
    ProgramRun run = runProgram("--headless --seconds 1 --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Progress: 1000 coins"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Scene 'Menu' loaded"), std::string::npos) << run.output;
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
    // The key is spelled this way in the store. Correcting it here alone would read a different
    // entry, and correcting it in the program would lose what players have already saved under it.
    EXPECT_EQ(store->getInt("UnloackedLevelsCount"), 2);
    std::filesystem::remove_all(dir);
}

// A data folder the progress cannot be kept in is an error the player must see at once, not
// a run that ends well and saves nothing.
TEST(HeadlessProgram, ADataDirThatIsAFileOrBelowOneExitsTwo) {
    auto dir = freshDataDir("file");
    std::filesystem::create_directories(dir);
    const auto file = dir / "notes.txt";
    { std::FILE* f = std::fopen(file.c_str(), "w"); std::fputs("not a folder", f); std::fclose(f); }
    // The file itself, a folder directly below it and one two levels below. The message has to
    // name both the path that was asked for and the file that stands in the way, and for all three
    // that is the same notes.txt.
    for (const auto& dataDir : {file, file / "kelvadra", file / "a" / "b"}) {
        ProgramRun run = runProgram("--headless --frames 2 --data-dir " + dataDir.string());
        EXPECT_EQ(run.exitCode, 2) << dataDir << run.output;
        EXPECT_NE(run.output.find("--data-dir '" + dataDir.string() + "'"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("'" + file.string() + "' is not a folder"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(dir);
}

// A FIFO where the progress file belongs is refused, not opened and waited on.
TEST(HeadlessProgram, AFifoInPlaceOfTheProgressFileDoesNotHoldTheStart) {
    auto dir = freshDataDir("fifo");
    std::filesystem::create_directories(dir);
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. The 60 s limit on the run turns such a wait into exit code 124 rather than a test
    // that hangs.
    ASSERT_EQ(mkfifo((dir / "settings.db").c_str(), 0600), 0);
    ProgramRun run = runProgram("--headless --frames 2 --data-dir " + dir.string(), KELVADRA_BINARY, 60);
    // Exit 0, unlike the data folder that is a file: here the folder is usable and only the
    // progress file is refused, so the game still runs.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is not a regular file"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

// A file-size limit below what the progress needs (40 KB: the garage's first visit writes
// past it): the saves fail and say so, and the game plays on to the level.
TEST(HeadlessProgram, AFileSizeLimitFailsTheSavesWithoutEndingTheGame) {
    auto dir = freshDataDir("fsize");
    // The limit is 80 x 512 = 40960 bytes, the 40 KB above. It is set in the shell that then
    // becomes the program through exec, so it holds for the game and not for the test process. The
    // replay starts at the menu and passes through the garage, whose writes go past the limit.
    const std::string replay = std::string(KELVADRA_SOURCE_DIR) + "/content/replays/menu-to-level2.input";
    // The shell's ulimit counts 512-byte blocks.
    ProgramRun run = runProgram("--headless --seconds 30 --input " + replay + " --log debug --data-dir " + dir.string(),
                                ("ulimit -f 80; exec " + std::string(KELVADRA_BINARY)).c_str());
    // Writing past the file-size limit raises SIGXFSZ, and that signal ends a process by default.
    // Exit code 0 therefore also shows that the program outlives the signal and sees a failed
    // write instead.
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 3000);
    EXPECT_NE(run.output.find("settings: cannot save"), std::string::npos) << run.output.substr(0, 3000);
    EXPECT_NE(run.output.find("Scene 'Level1' loaded"), std::string::npos) << "played on";
    std::filesystem::remove_all(dir);
}

// A copy of the program that runs until the test ends it, its output on a pipe.
struct RunningProgram {
    // Stays -1 when the pipe or the fork failed. The destructor relies on that to know whether
    // there is a process to end.
    pid_t pid = -1;
    FILE* output = nullptr;

    // Starts the program with `args` and returns at once, without waiting for it to be ready;
    // waitFor is there for that. If the pipe cannot be made, `pid` and `output` keep their
    // defaults, waitFor returns false and the destructor has nothing to do.
    explicit RunningProgram(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            // Both streams go into the one pipe, so waitFor sees log lines and errors in the order
            // they were written. The two original descriptors are closed afterwards because the
            // copies made by dup2 are enough.
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            // execv wants an array of non-const pointers ended by a null pointer, hence the casts
            // and the nullptr. The strings stay owned by `args`, which the child has its own copy
            // of after the fork.
            std::vector<char*> argv{const_cast<char*>(KELVADRA_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KELVADRA_BINARY, argv.data());
            // Reached only when execv failed. _exit skips the exit handlers and the buffered
            // output that the child copied from the test process, which would otherwise run or
            // print twice; 127 is the shell's code for a command not found.
            _exit(127);
        }
        // The parent must give up its writing end. While it stayed open, the pipe would not report
        // its end when the program exits, and waitFor would block for good.
        close(out[1]);
        output = fdopen(out[0], "r");
    }
    // Reads its output until `text` has appeared; false when it ended first.
    bool waitFor(const std::string& text, std::string& seen) {
        // `seen` belongs to the caller and keeps growing, so a failed wait can print everything
        // read so far, and a text already in it returns without reading. fgets hands over at most
        // 4095 characters at a time; a longer line arrives in pieces and is still found, since the
        // search runs over the joined text. There is no time limit: it waits as long as the
        // program runs silently.
        std::array<char, 4096> line{};
        while (seen.find(text) == std::string::npos && output && std::fgets(line.data(), line.size(), output))
            seen += line.data();
        return seen.find(text) != std::string::npos;
    }
    ~RunningProgram() {
        // The test for a positive pid matters: kill with -1 would signal every process the user
        // may signal, and with 0 the test's own process group.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waiting for the end removes the zombie and also makes sure the program is gone when
            // the destructor returns, so the code after it can open the data folder with no other
            // copy on it.
            waitpid(pid, nullptr, 0);
        }
        if (output) std::fclose(output);
    }
};

// The second copy of the game on a data folder says so in one line, starts from the progress
// the first has saved, and saves nothing over it.
TEST(HeadlessProgram, ASecondCopyOnTheSameDataFolderKeepsItsProgressInMemory) {
    auto dir = freshDataDir("two-copies");
    ASSERT_EQ(runProgram("--headless --frames 1 --data-dir " + dir.string()).exitCode, 0);
    // The first run above exists to create the progress file; this then puts in a balance that
    // differs from the 1000 of a first start. A copy that reports 5000 must have read the file,
    // and the store is not kept in a variable, so the test doesn't hold on to it while the copies
    // run.
    engine::SqliteSettingsStore::open(dir / "settings.db")->setInt("Available Coins", 5000);
    {
        // The first copy plays on while the second starts and ends.
        RunningProgram first({"--headless", "--scene", "Menu", "--seconds", "86400", "--data-dir", dir.string()});
        std::string firstOutput;
        // The second copy may start only after the first has opened the progress file. Without
        // this wait either of them could get there first, and the message would sometimes come
        // from the wrong one.
        ASSERT_TRUE(first.waitFor("settings: opened", firstOutput)) << firstOutput;

        ProgramRun second = runProgram("--headless --scene Menu --frames 30 --log debug --studio-server "
                                       "http://127.0.0.1:7 --data-dir " + dir.string());
        EXPECT_EQ(second.exitCode, 0) << second.output;
        const std::string said = "is in use by another copy of the game; this copy keeps its progress in memory only";
        const size_t at = second.output.find(said);
        EXPECT_NE(at, std::string::npos) << second.output;
        // Searching on from one character past the first match shows that there is no second. If
        // the first search failed, npos + 1 wraps round to 0 and this one covers the whole output,
        // so it adds no misleading failure.
        EXPECT_EQ(second.output.find(said, at + 1), std::string::npos) << "one line";
        EXPECT_NE(second.output.find("Progress: 5000 coins"), std::string::npos) << second.output;
    }
    // Read after the block has ended, when the first copy has been stopped and waited for.
    auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
    EXPECT_EQ(store->getInt("Available Coins"), 5000);
    // The second copy was given --studio-server, which writes this key when a copy can save, as
    // the studio server test shows. That makes it a good sign of whether anything of the second
    // copy reached the file.
    EXPECT_EQ(store->getString("ConfigServer"), "") << "the second copy saved nothing";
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

namespace {

// Gives a folder with an empty "levels" in it, ready for level files. The "content-" prefix keeps
// it apart from a data folder made under the same name, as in the restart test, where both are
// called "restart".
std::filesystem::path contentFolder(const std::string& name) {
    auto dir = freshDataDir("content-" + name);
    std::filesystem::create_directories(dir / "levels");
    return dir;
}

// An ASSERT can be used only in a function returning void, and it leaves just this helper: the
// calling test goes on after a failed open, though it is marked as failed.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Moves on by one character after each match, so overlapping matches count separately: "aa" is
// found twice in "aaa". `what` must not be empty.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HeadlessProgram, ALevelFileInADesignersFolderOpensWithoutARebuild) {
    auto content = contentFolder("level21");
    auto data = freshDataDir("level21-data");
    // Level 1's layout with a short countdown, as level 21.
    std::string level = R"({ "countdown": 12, "spawn": { "position": [0, 22, -60] }, "objects": [
        { "template": "Seabed", "name": "Seabed", "position": [0, 2, 0] },
        { "template": "GoalRing", "name": "Target", "position": [0, 21, 110] } ] })";
    // The file's name alone makes it a scene: nothing else tells the program about Level21. The
    // countdown of 12 s lies inside the 14 s run, so "Timer OFF" can appear in time only if the
    // value was read from this file.
    writeFile(content / "levels" / "Level21.json", level);
    ProgramRun run = runProgram("--headless --scene Level21 --seconds 14 --log debug --content-dir " +
                                content.string() + " --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scene 'Level21' loaded"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Timer OFF"), std::string::npos) << "its own countdown ran out\n" << run.output;

    // The same file is described without being played, and its countdown must show up as the
    // level's LevelTime.
    ProgramRun described = runProgram("--describe-scene Level21 --content-dir " + content.string());
    EXPECT_EQ(described.exitCode, 0) << described.output;
    EXPECT_NE(described.output.find("LevelTime = 12"), std::string::npos) << described.output;
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(data);
}

TEST(HeadlessProgram, ABadLevelFileExitsTwoNamingTheFileTheEntryAndTheField) {
    auto content = contentFolder("broken");
    writeFile(content / "levels" / "Level3.json",
              R"({ "countdown": 90, "spawn": { "position": [0, 22, -60] }, "objects": [
                   { "template": "Wall", "name": "W", "fields": { "Block": { "size": [1, 2] } } } ] })");
    // The run opens Level1 while the broken file is Level3, so the level files are checked at the
    // start and not just when a level is opened. The size has two numbers where three are needed,
    // and the message must lead to that field.
    ProgramRun run = runProgram("--headless --scene Level1 --frames 1 --content-dir " + content.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Level3.json: objects[0] 'W': fields.Block.size: must be a list of 3 numbers"),
              std::string::npos)
        << run.output;
    // "terminate" is what the C++ runtime prints when an exception is not caught, so its absence
    // shows that the error was reported by the program itself.
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
    ProgramRun notAFolder = runProgram("--headless --frames 1 --content-dir " + (content / "levels" / "Level3.json").string());
    EXPECT_EQ(notAFolder.exitCode, 2) << notAFolder.output;
    std::filesystem::remove_all(content);
}

// A level that can never be won, or holds more than a level may, stops the
// run with exit 2 naming the file and what is wrong, at once rather than
// after building it for minutes.
TEST(HeadlessProgram, ALevelWithoutAGoalOrObjectsOrWithTenThousandBoatsExitsTwo) {
    auto content = contentFolder("unwinnable");
    // The part the three levels share is valid, so that each is refused only for its objects.
    const std::string top = R"("countdown": 60, "spawn": { "position": [0, 22, -60] })";
    // Each boat starts with a comma so that the run of them can follow a first entry. The Waterway
    // and 10000 boats make the 10001 objects that the message counts.
    std::string boats;
    for (int i = 0; i < 10000; ++i)
        boats += R"(, { "template": "PatrolBoat", "name": "Boat)" + std::to_string(i) +
                 R"(", "parent": "EnemyGroup", "position": [0, 29, 20] })";
    struct Case {
        const char* level;
        std::string text;
        std::string message;
    } cases[] = {
        {"Level21", "{ " + top + R"(, "objects": [ { "template": "Seabed", "name": "Seabed", "position": [0, 2, 0] } ] })",
         "Level21.json: the level: objects: has no goal"},
        {"Level22", "{ " + top + " }", "Level22.json: the level: objects: is missing"},
        {"Level23",
         "{ " + top + R"(, "objects": [ { "template": "Waterway", "name": "Lane", "position": [0, 29, 35],
             "fields": { "Waterway": { "size": [18, 0.5, 150] } } } )" + boats + "] }",
         "Level23.json: the file: objects: holds 10001 objects, more than the 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The folder is emptied for each case because a bad file stops the run even when another
        // level is opened, as the test above shows. A file left from the case before could be the
        // one reported.
        std::filesystem::remove_all(content / "levels");
        std::filesystem::create_directories(content / "levels");
        writeFile(content / "levels" / (std::string(c.level) + ".json"), c.text);
        ProgramRun run = runProgram("--headless --scene " + std::string(c.level) + " --frames 5 --content-dir " +
                                        content.string() + " --data-dir " + freshDataDir("unwinnable-data").string(),
                                    KELVADRA_BINARY, 120);
        // The 120 s limit on the run would show up here as 124, so a program that set about
        // building the 10000 boats fails the test instead of holding it.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(content);
    // Called only to delete the folder: freshDataDir removes what is there and hands back the
    // path.
    std::filesystem::remove_all(freshDataDir("unwinnable-data"));
}

// A path that is a symlink loop is reported as one, under the path given,
// and never stands aside for the shipped file of the same name.
TEST(HeadlessProgram, ASymlinkLoopIsReportedAsOneUnderItsOwnPath) {
    auto content = contentFolder("loops");
    auto data = freshDataDir("loops-data");
    // A link's relative target is looked up from the link's own folder, so a link that names
    // itself is the smallest possible loop. "loop" below is made in the same way.
    std::filesystem::create_symlink("Level5.json", content / "levels" / "Level5.json");
    std::filesystem::create_symlink("loop", content / "loop");
    const std::string loop = (content / "loop").string();
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--scene Level5 --content-dir " + content.string(),
         (content / "levels" / "Level5.json").string() + ": the file: is a symlink loop"},
        {"--scene Level1 --content-dir " + loop, "--content-dir '" + loop + "' is a symlink loop"},
        {"--scene Level1 --data-dir " + loop, "--data-dir '" + loop + "' cannot hold the progress: '" + loop +
                                                  "' is a symlink loop"},
        {"--scene Level1 --input " + loop, loop + ": cannot open input script: it is a symlink loop"},
    };
    // The case's arguments come last on the command line. In the --data-dir case the option
    // therefore appears twice, and the expected message names the later one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun run = runProgram("--headless --frames 2 --data-dir " + data.string() + " " + c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // remove_all does not follow symlinks; it deletes the looping links themselves.
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(data);
}

// --assets-dir takes the place of the installed sounds: an empty folder there
// leaves the level's sounds missing, by their paths in it.
TEST(HeadlessProgram, TheAssetsOptionPointsTheSoundsAtItsFolder) {
    // The data folder is placed inside this one, so a single remove_all at the end clears both.
    auto assets = freshDataDir("assets");
    std::filesystem::create_directories(assets / "sounds");
    ProgramRun run = runProgram("--headless --scene Level1 --frames 30 --log debug --assets-dir " + assets.string() +
                                " --data-dir " + (assets / "data").string());
    // A sound that is missing is logged and the level still runs, while an assets folder that
    // doesn't exist, tried below, refuses the start with exit 2.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Assets from '" + assets.string() + "' (--assets-dir)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Sound file '" + (assets / "sounds" / "engine.wav").string() +
                              "' cannot be loaded: the file does not exist"),
              std::string::npos)
        << run.output;
    ProgramRun notAFolder = runProgram("--headless --frames 1 --assets-dir " + (assets / "nothing").string());
    EXPECT_EQ(notAFolder.exitCode, 2) << notAFolder.output;
    EXPECT_NE(notAFolder.output.find("is not a folder"), std::string::npos) << notAFolder.output;
    std::filesystem::remove_all(assets);
}

TEST(HeadlessProgram, DescribeScenePrintsTheLevelTree) {
    // Describing a scene needs neither --headless nor a length. The lines looked for take one
    // sample of each kind: the scene's name, an object with its tag, layer and position, a
    // component, and fields with and without their range.
    ProgramRun run = runProgram("--describe-scene Level1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"Scene Level1", "GameManger  [tag Untagged", "LevelTime = 150  [whole number, s, 10 to 3600, default 150]",
                             "Transparent Wall Left  [tag Obstacle, layer Default, active] at (-31, 14, 25)",
                             "size = (6, 34, 260)", "Submarine2  [tag Player, layer TankCollider, inactive]",
                             "+ SubmarineMovement", "Speed = 500"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output.substr(0, 3000);
    EXPECT_NE(run.output.find("Minnow body 1"), std::string::npos);
    EXPECT_EQ(run.output.find("TowerTrim"), std::string::npos) << "a part folded into the model's body is gone";
}

TEST(HeadlessProgram, RestartInALevelOpenedFromTheCommandLineReloadsThatLevel) {
    auto dir = freshDataDir("restart");
    // This folder holds only the input script. It is not passed as --content-dir, so Level5 is the
    // shipped one.
    auto content = contentFolder("restart");
    // Pause with the back key, then press the pause page's Restart (centre, 25 units above the middle).
    writeFile(content / "restart.input", "1.0 key down Escape\n1.1 key up Escape\n1.5 pointer move 640 425\n"
                                         "1.6 pointer down 0\n1.7 pointer up 0\n");
    ProgramRun run = runProgram("--headless --scene Level5 --seconds 3 --log debug --input " +
                                (content / "restart.input").string() + " --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Exactly two loads: the one from the command line and the one from the Restart button. One
    // would mean that the press missed the button, three that something loaded the level again.
    EXPECT_EQ(count(run.output, "Scene 'Level5' loaded"), 2u) << run.output;
    EXPECT_EQ(run.output.find("Scene 'Level1' loaded"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(content);
}

}  // namespace

namespace {

// One replay and what it must leave behind. `name` serves both as the test's name and in its data
// folder's name, so it must be unique in the list; `lines` are fragments of the log.
struct CombatReplay {
    const char* name;
    const char* scene;
    const char* replay;
    double seconds;
    std::vector<std::string> lines;
    int totalCoins;  // the stored "TotalCoins" after the run: 1000 of a first start and the payouts
};

class CombatReplays : public ::testing::TestWithParam<CombatReplay> {};

TEST_P(CombatReplays, SinkShipsLogTheKillsAndPayTheCoins) {
    const CombatReplay& c = GetParam();
    auto dir = freshDataDir(std::string("combat-") + c.name);
    std::string replay = std::string(KELVADRA_SOURCE_DIR) + "/content/replays/" + c.replay;
    ProgramRun run = runProgram("--headless --scene " + std::string(c.scene) + " --seconds " + std::to_string(c.seconds) +
                                " --input " + replay + " --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    // The lines are searched one by one from the start of the output, so their order in the list
    // is not checked.
    for (const std::string& line : c.lines) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
    EXPECT_EQ(store->getInt("TotalCoins"), c.totalCoins);
    std::filesystem::remove_all(dir);
}

// The coins in a "Ship sunk" line are what that kill pays, not a sum so far. In the AirStrike case
// kill n pays n x 3000, so three kills add 3000 + 6000 + 9000 = 18000 to the first start's 1000,
// and the store holds 19000.
INSTANTIATE_TEST_SUITE_P(
    Replays, CombatReplays,
    ::testing::Values(CombatReplay{"MainGun", "Level2", "level2-main-gun.input", 30.0,
                                   {"Main gun fired, 14 rounds left", "Ship sunk: PatrolBoat1, kill 1, 1000 coins"}, 2000},
                      CombatReplay{"AirStrike", "Level3", "level3-air-strike.input", 8.0,
                                   {"Air strike on PatrolBoat1", "Ship sunk: PatrolBoat1, kill 1, 3000 coins",
                                    "Ship sunk: PatrolBoat2, kill 2, 6000 coins", "Ship sunk: PatrolBoat3, kill 3, 9000 coins"},
                                   1000 + 3000 + 6000 + 9000},
                      CombatReplay{"MachineGun", "Level5", "level5-machine-gun.input", 42.0,
                                   {"Ship sunk: PatrolBoat1, kill 1, 3000 coins"}, 1000 + 3000},
                      // A gun tower pays nothing; it simply goes.
                      CombatReplay{"Missiles", "Level4", "level4-missiles.input", 8.0,
                                   {"Emplacement destroyed: GunTower3"}, 1000},
                      CombatReplay{"SunkByTowers", "Level6", "level6-sunk-by-towers.input", 40.0,
                                   {"Div................", "Vibrate 50 ms", "Level failed"}, 1000}),
    [](const ::testing::TestParamInfo<CombatReplay>& info) { return std::string(info.param.name); });

// A level's end: the result page's reward and what the store holds after the
// credit. On a first start the store holds 1000 coins and "TotalCoins" 1000.
struct ResultReplay {
    const char* name;
    const char* scene;
    const char* replay;
    double seconds;
    std::vector<std::string> lines;
    int availableCoins;  // the balance after the credit
    int totalCoins;      // the running total: 1000, the kills' payouts, triple coins
};

class ResultReplays : public ::testing::TestWithParam<ResultReplay> {};

// The balance and the running total are checked separately because they grow from different
// sources: the result page's reward goes into the balance, the payouts for kills into the total.
TEST_P(ResultReplays, TheResultPageLeavesTheRewardTheLevelEarned) {
    const ResultReplay& c = GetParam();
    auto dir = freshDataDir(std::string("result-") + c.name);
    std::string replay = std::string(KELVADRA_SOURCE_DIR) + "/content/replays/" + c.replay;
    ProgramRun run = runProgram("--headless --scene " + std::string(c.scene) + " --seconds " + std::to_string(c.seconds) +
                                " --input " + replay + " --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    for (const std::string& line : c.lines) EXPECT_NE(run.output.find(line), std::string::npos) << line;
    auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
    EXPECT_EQ(store->getInt("Available Coins"), c.availableCoins);
    EXPECT_EQ(store->getInt("TotalCoins"), c.totalCoins);
    std::filesystem::remove_all(dir);
}

// WonWithKills gives 9000 + 258 = 9258, so the balance ends at 10258 while the total is 19000,
// without the reward. Triple coins adds 27000 to that total, giving 46000, and leaves the balance
// as it was. FailedOnLevelTwo plays the same replay as the MainGun case, but for 160 s instead of
// 30, so that the countdown runs out after the kill.
INSTANTIATE_TEST_SUITE_P(
    Replays, ResultReplays,
    ::testing::Values(
        // Three kills at 3000 and 129 s left: 3 x 3000 + 2 x 129.
        ResultReplay{"WonWithKills", "Level3", "level3-win-with-kills.input", 32.0,
                     {"Submarine Popup LC", "Level reward: 9258"}, 1000 + 9258, 1000 + 3000 + 6000 + 9000},
        // Triple coins puts three times the kill coins into the total only.
        ResultReplay{"TripleCoins", "Level3", "level3-win-triple-coins.input", 32.0, {"Level reward: 9258"},
                     1000 + 9258, 1000 + 3000 + 6000 + 9000 + 3 * 9000},
        // Out of time on level 2 after a kill: a thousand a kill.
        ResultReplay{"FailedOnLevelTwo", "Level2", "level2-main-gun.input", 160.0,
                     {"Ship sunk: PatrolBoat1", "Timer OFF", "Level failed", "Level reward: 1000"}, 1000 + 1000, 2000},
        // Sunk on level 6: the failed page counts, but no credit is due from level 3 on.
        ResultReplay{"FailedOnLevelSix", "Level6", "level6-sunk-by-towers.input", 40.0, {"Level failed", "Level reward: 0"},
                     1000, 1000}),
    [](const ::testing::TestParamInfo<ResultReplay>& info) { return std::string(info.param.name); });

// The system ends the game a second after the level-complete page opened,
// before the page has counted a thing: the reward the level earned is in
// the player's coins when the game next starts.
TEST(HeadlessProgram, TheSystemEndingTheGameOnTheCompletePageKeepsTheReward) {
    auto dir = freshDataDir("terminate-on-page");
    std::filesystem::create_directories(dir);
    const auto script = dir / "win-then-end.input";
    {
        FILE* in = std::fopen((std::string(KELVADRA_SOURCE_DIR) + "/content/replays/level3-win-with-kills.input").c_str(), "r");
        FILE* out = std::fopen(script.c_str(), "w");
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        // `ch` is an int because fgetc returns EOF outside the range of a byte; a char could
        // mistake a real byte for the end or miss the end altogether.
        for (int ch; (ch = std::fgetc(in)) != EOF;) std::fputc(ch, out);
        std::fputs("22.3 app terminating\n", out);  // the page opened at about 21.3 s
        std::fclose(in);
        std::fclose(out);
    }
    ProgramRun run = runProgram("--headless --scene Level3 --seconds 32 --input " + script.string() +
                                " --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Submarine Popup LC"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The system is ending the game"), std::string::npos);
    // This makes sure the coins below were not credited in the ordinary way: without a reward line
    // from the page, they can only come from how the program handles being ended.
    EXPECT_EQ(run.output.find("Level reward: "), std::string::npos) << "the page had not counted yet";
    auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
    // The same 9258 as in the WonWithKills case, whose replay this is: ending early must cost the
    // player nothing.
    EXPECT_EQ(store->getInt("Available Coins"), 1000 + 9258);
    std::filesystem::remove_all(dir);
}

// The game from its own start, through every menu to a won level and back,
// with a purchase on the way.
TEST(HeadlessProgram, FromTheMenuThroughTheGarageAndALevelToTheNextLevelWithANewSubmarine) {
    auto dir = freshDataDir("journey");
    // This short run makes the store and uses up the first start with its 1000 coins. The balance
    // set next is then what the long run begins with.
    ASSERT_EQ(runProgram("--headless --frames 1 --data-dir " + dir.string()).exitCode, 0);
    // The second submarine costs 3000: the first level's reward must make it affordable.
    engine::SqliteSettingsStore::open(dir / "settings.db")->setInt("Available Coins", 2800);
    std::string replay = std::string(KELVADRA_SOURCE_DIR) + "/content/replays/menu-to-level2.input";
    ProgramRun run = runProgram("--headless --seconds 76 --input " + replay + " --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    // `at` is where the previous line was found, and each search goes on from there. That is how
    // the second visits to TrainSelection and LevelSelection are told from the first. A missing
    // line leaves `at` where it was, so the lines after it are still checked.
    size_t at = 0;
    for (const char* line : {"Scene 'Menu' loaded", "Scene 'TrainSelection' loaded", "Scene 'LevelSelection' loaded",
                             "At sea in Submarine1", "Scene 'Level1' loaded", "Submarine Popup LC", "Level reward: 258",
                             "Progress: 3058 coins", "Scene 'TrainSelection' loaded", "Scene 'LevelSelection' loaded",
                             "At sea in Submarine2", "Scene 'Level2' loaded"}) {
        const size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << "in order: " << line;
        if (found != std::string::npos) at = found;
    }
    auto store = engine::SqliteSettingsStore::open(dir / "settings.db");
    // 2800 + 258 = 3058 just covers the price of 3000, so the purchase depends on the reward
    // having been credited before the second visit to the garage; 58 coins are left.
    EXPECT_EQ(store->getInt("Available Coins"), 2800 + 258 - 3000);
    // One digit per submarine: a first start has "1#0#0#0#0#0", and the purchase turns the second
    // digit to 1.
    EXPECT_EQ(store->getString("TRAINS"), "1#1#0#0#0#0");
    EXPECT_EQ(store->getInt("UnloackedLevelsCount"), 2);
    std::filesystem::remove_all(dir);
}

// The title screen's Share and Rate as the player taps them: one share, the
// store opened once (Later opens nothing), the rating stored.
TEST(HeadlessProgram, TheMenuSharesTheStoreLinkAndRatesThroughItsCard) {
    auto dir = freshDataDir("share-rate");
    std::string replay = std::string(KELVADRA_SOURCE_DIR) + "/content/replays/menu-share-rate.input";
    ProgramRun run =
        runProgram("--headless --scene Menu --seconds 14 --input " + replay + " --log debug --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    // Counted and not just found, because a tap handled twice would share twice and still contain
    // the text.
    EXPECT_EQ(count(run.output, "Shared 'https://play.google.com/store/apps/details?id=com.kelvadra.game' (Kelvadra)"),
              1u)
        << run.output;
    EXPECT_EQ(count(run.output, "Opened URL market://details?id=com.kelvadra.game"), 1u);
    // The rating is read from the store after the run, which shows that it was saved and not only
    // logged.
    EXPECT_EQ(engine::SqliteSettingsStore::open(dir / "settings.db")->getInt("IsRateUs"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
