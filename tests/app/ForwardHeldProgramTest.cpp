// A player who only holds the stick forward must not win a level from 4 on:
// the real program plays each shipped level headless with W held from the
// start, once alone and once with the machine gun held and the air strike
// called whenever it is ready, for the level's whole countdown and a little
// more. Blocked, out of time or sunk, the level ends on the failed page;
// never on the complete page. Levels 1 to 3 teach and may be won that way.

#include <gtest/gtest.h>

#include "tests/app/ProgramRun.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

ProgramRun runProgram(const std::string& args) {
    return runCommand("timeout 300 " + std::string(KELVADRA_BINARY) + " " + args);
}

// The shipped level's countdown, seconds, read from its file.
int countdownOf(int level) {
    std::ifstream in(std::string(KELVADRA_SOURCE_DIR) + "/content/levels/Level" + std::to_string(level) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t at = s.find("\"countdown\"");
    if (at == std::string::npos) return -1;
    return std::stoi(s.substr(s.find(':', at) + 1));
}

enum class Hands { ForwardOnly, ForwardGunAndAirStrike };

struct Play {
    int level;
    Hands hands;
};

void PrintTo(const Play& play, std::ostream* os) {
    *os << "Level" << play.level << (play.hands == Hands::ForwardOnly ? ", forward" : ", forward, gun and air strike");
}

// W down from the first half second to the end; with the weapons, the
// machine gun (Left Ctrl) held too and the air strike (Return) pressed each
// second: a press while it reloads does nothing, so it goes off as soon as
// it is ready.
std::string script(Hands hands, int seconds) {
    std::string s = "0.5 key down W\n";
    if (hands == Hands::ForwardOnly) return s;
    s += "0.5 key down LeftControl\n";
    for (int t = 1; t <= seconds; ++t) {
        s += std::to_string(t) + ".0 key down Return\n";
        s += std::to_string(t) + ".1 key up Return\n";
    }
    return s;
}

class ForwardHeld : public ::testing::TestWithParam<Play> {};

TEST_P(ForwardHeld, DoesNotWinTheLevel) {
    const Play& play = GetParam();
    const int countdown = countdownOf(play.level);
    ASSERT_GT(countdown, 0) << "no countdown in Level" << play.level << ".json";
    const std::string tag = std::to_string(play.level) + (play.hands == Hands::ForwardOnly ? "-w" : "-wga");
    const auto dir = std::filesystem::temp_directory_path() / ("kelvadra-forward-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The countdown starts at boarding; a few seconds more see its end.
    const int seconds = countdown + 5;
    {
        std::ofstream out(dir / "held.input");
        out << script(play.hands, seconds);
    }
    const ProgramRun run = runProgram("--headless --scene Level" + std::to_string(play.level) + " --seconds " +
                                      std::to_string(seconds) + " --log debug --input " + (dir / "held.input").string() +
                                      " --data-dir " + (dir / "data").string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    // The complete page logs "Submarine Popup LC" as it opens.
    EXPECT_EQ(run.output.find("Submarine Popup LC"), std::string::npos) << "Level" << play.level << " was won";
    EXPECT_NE(run.output.find("Level failed"), std::string::npos)
        << "Level" << play.level << " neither won nor failed in " << seconds << " s";
}

std::vector<Play> levelsFourToTwenty() {
    std::vector<Play> plays;
    for (int n = 4; n <= 20; ++n) {
        plays.push_back({n, Hands::ForwardOnly});
        plays.push_back({n, Hands::ForwardGunAndAirStrike});
    }
    return plays;
}

INSTANTIATE_TEST_SUITE_P(Levels, ForwardHeld, ::testing::ValuesIn(levelsFourToTwenty()),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.hands == Hands::ForwardOnly ? "_Forward" : "_ForwardGunAirStrike");
                         });

}  // namespace
