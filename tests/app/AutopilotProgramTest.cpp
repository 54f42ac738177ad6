// The machine player, run as the real program: `--headless --autopilot` plays
// a level through the player's controls and exits 0 when it is won and 1
// when it is lost.

#include <gtest/gtest.h>

#include "tests/app/ProgramRun.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/settings/SqliteSettingsStore.h"

namespace {

ProgramRun runAutopilot(const std::string& args) {
    // A run that never decides is stopped and reads as 124.
    return runCommand("timeout 120 " + std::string(KELVADRA_BINARY) + " --headless --autopilot " + args);
}

std::filesystem::path freshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-autopilot-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "levels");
    return dir;
}

void writeLevel(const std::filesystem::path& content, const std::string& text) {
    FILE* f = std::fopen((content / "levels" / "Level21.json").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A walled basin: a barrier across it from the left wall leaves a gap on the
// right only, and the goal ring lies behind the barrier's left end, 11 m
// deeper than the spawn, so sailing straight at it runs into the barrier and
// passes above the ring.
std::string basin(int countdown, const std::string& extra = "") {
    return R"({ "countdown": )" + std::to_string(countdown) + R"(, "spawn": { "position": [0, 22, -60], "heading": 0 },
      "objects": [
        { "template": "Seabed", "name": "Seabed", "parent": "Scenery", "position": [0, 2, 0] },
        { "template": "Wall", "name": "Transparent Wall Left", "parent": "Scenery", "position": [-31, 14, 25],
          "fields": { "Block": { "size": [6, 34, 260] } } },
        { "template": "Wall", "name": "Transparent Wall Right", "parent": "Scenery", "position": [31, 14, 25],
          "fields": { "Block": { "size": [6, 34, 260] } } },
        { "template": "Wall", "name": "Transparent Wall Barrier", "parent": "Scenery", "position": [-8, 14, 10],
          "fields": { "Block": { "size": [40, 34, 4] } } },
        { "template": "GoalRing", "name": "Target", "position": [-16, 10, 60] })" +
           extra + R"( ] })";
}

struct Level {
    std::filesystem::path content = freshFolder("content");
    std::filesystem::path data = freshFolder("data");
    ~Level() {
        std::filesystem::remove_all(content);
        std::filesystem::remove_all(data);
    }
    ProgramRun play(const std::string& text, const std::string& more = "") {
        writeLevel(content, text);
        return runAutopilot("--scene Level21 --content-dir " + content.string() + " --data-dir " + data.string() + " " +
                            more);
    }
};

TEST(AutopilotProgram, PlansRoundABarrierAndDivesToAGoalWithNoRouteMarkers) {
    Level level;
    ProgramRun run = level.play(basin(150));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no route markers"), std::string::npos) << run.output;
    // Round the barrier's end: more than one straight leg.
    EXPECT_NE(run.output.find("autopilot: way to Target: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("autopilot: way to Target: 1 leg"), std::string::npos) << run.output;
    // The walls are "Transparent Wall"s: a single scrape would take 5 % off the hull.
    EXPECT_NE(run.output.find("autopilot: won with"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("hull 100%"), std::string::npos) << run.output;
}

// The hull's percentage in the result line.
int hullLeft(const std::string& output) {
    const size_t at = output.find(", hull ");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 7));
}

TEST(AutopilotProgram, ThreadsAnSBendOfNarrowGapsWithoutScrapingItsWay) {
    Level level;
    // Three barriers with 8 m gaps at alternate sides, and a blind pocket on the way.
    ProgramRun run = level.play(R"({ "countdown": 200, "spawn": { "position": [0, 22, -60], "heading": 0 }, "objects": [
        { "template": "Wall", "name": "Transparent Wall Left", "position": [-31, 14, 25], "fields": { "Block": { "size": [6, 34, 260] } } },
        { "template": "Wall", "name": "Transparent Wall Right", "position": [31, 14, 25], "fields": { "Block": { "size": [6, 34, 260] } } },
        { "template": "Wall", "name": "Transparent Wall A", "position": [-4, 14, -20], "fields": { "Block": { "size": [48, 34, 4] } } },
        { "template": "Wall", "name": "Transparent Wall B", "position": [4, 14, 20], "fields": { "Block": { "size": [48, 34, 4] } } },
        { "template": "Wall", "name": "Transparent Wall Pocket", "position": [-10, 14, 45], "fields": { "Block": { "size": [4, 34, 30] } } },
        { "template": "Wall", "name": "Transparent Wall C", "position": [-4, 14, 62], "fields": { "Block": { "size": [48, 34, 4] } } },
        { "template": "Pillar", "name": "Cube Pillar 1", "position": [10, 12, 40] },
        { "template": "GoalRing", "name": "Target", "position": [-10, 21, 110] } ] })");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each scrape takes 5 %: at most one, where the hull swings through a gap.
    EXPECT_GE(hullLeft(run.output), 95) << run.output;
}

TEST(AutopilotProgram, KeepsClearOfAMineFieldASpikedRockAndAReefOnTheStraightLine) {
    Level level;
    ProgramRun run = level.play(R"({ "countdown": 150, "spawn": { "position": [0, 22, -60], "heading": 0 }, "objects": [
        { "template": "MineField", "name": "MineField", "position": [0, 18, -20] },
        { "template": "SpikedRock", "name": "Spikate 1", "position": [2, 20, 25] },
        { "template": "Reef", "name": "Cube Reef", "position": [0, 20, 60], "fields": { "Block": { "size": [14, 6, 10] } } },
        { "template": "GoalRing", "name": "Target", "position": [0, 21, 110] } ] })");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The mine field would sink the boat 10 s after it sailed in; the rock and the reef would wear the hull.
    EXPECT_EQ(hullLeft(run.output), 100) << run.output;
}

TEST(AutopilotProgram, FollowsTheRouteMarkersInOrder) {
    Level level;
    // Through the gap, then down beside the ring.
    ProgramRun run = level.play(basin(150, R"(,
        { "template": "Marker", "name": "Route1", "position": [18, 22, 0] },
        { "template": "Marker", "name": "Route2", "position": [12, 14, 30] },
        { "template": "Marker", "name": "Route3", "position": [-16, 10, 60] })"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t second = run.output.find("autopilot: waypoint 2/3 (Route2)");
    const size_t third = run.output.find("autopilot: waypoint 3/3 (Route3)");
    EXPECT_NE(second, std::string::npos) << run.output;
    EXPECT_NE(third, std::string::npos) << run.output;
    EXPECT_LT(second, third);
    EXPECT_NE(run.output.find("autopilot: won with"), std::string::npos) << run.output;
}

TEST(AutopilotProgram, ExitsOneWhenTheLevelIsLostOrThereIsNoLevel) {
    Level level;
    ProgramRun run = level.play(basin(10));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("autopilot: lost (time ran out)"), std::string::npos) << run.output;

    // Spawned in a mine field: the boat blows up 10 s later, whatever it does.
    ProgramRun mined = level.play(R"({ "countdown": 150, "spawn": { "position": [0, 22, -60], "heading": 0 }, "objects": [
        { "template": "MineField", "name": "MineField", "position": [0, 18, -60] },
        { "template": "GoalRing", "name": "Target", "position": [0, 21, 110] } ] })");
    EXPECT_EQ(mined.exitCode, 1) << mined.output;
    EXPECT_NE(mined.output.find("autopilot: lost (sunk)"), std::string::npos) << mined.output;

    ProgramRun menu = runAutopilot("--scene Menu --data-dir " + level.data.string());
    EXPECT_EQ(menu.exitCode, 1) << menu.output;
    EXPECT_NE(menu.output.find("autopilot: lost (no level here"), std::string::npos) << menu.output;
}

// --buy-boats: the stored coins buy the dearest boat they afford that beats
// the best one owned, paid as the garage pays; the level is sailed in it.
// Coins short of any better boat buy nothing, and the best owned sails.
TEST(AutopilotProgram, BuyBoatsSpendsTheStoredCoinsOnTheBestBoatTheyAffordAndSailsIt) {
    struct Case {
        int coins;
        std::string owned;
        std::string bought;  // "" when nothing is bought
        std::string boat;    // the boat in the summary line
        int coinsLeft;
        std::string ownedAfter;
    };
    const Case cases[] = {
        {13000, "1#0#0#0#0#0", "bought Narwhal for 12000 coins, 1000 left", "boat Submarine4", 1000, "1#0#0#1#0#0"},
        {2500, "1#1#0#0#0#0", "", "boat Submarine2", 2500, "1#1#0#0#0#0"},
        {40000, "1#1#1#1#1#0", "bought ", "boat Submarine6", 10000, "1#1#1#1#1#1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + c.owned);
        Level level;
        {
            auto store = engine::SqliteSettingsStore::open(level.data / "settings.db");
            store->setInt("Available Coins", c.coins);
            store->setInt("TotalCoins", c.coins);
            store->setString("TRAINS", c.owned);
        }
        ProgramRun run = level.play(basin(150), "--buy-boats");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        if (c.bought.empty())
            EXPECT_EQ(run.output.find("autopilot: bought"), std::string::npos) << run.output;
        else
            EXPECT_NE(run.output.find("autopilot: " + c.bought), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.boat), std::string::npos) << run.output;
        auto store = engine::SqliteSettingsStore::open(level.data / "settings.db");
        EXPECT_EQ(store->getString("TRAINS"), c.ownedAfter);
        // The level's own reward comes on top of what the purchase left.
        EXPECT_GE(store->getInt("Available Coins"), c.coinsLeft);
        EXPECT_LT(store->getInt("Available Coins"), c.coinsLeft + 1000);
    }
}

// The first level, a middle one and the last, at the fixed frame clock.
class AutopilotShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotShippedLevel, IsWon) {
    const std::string name = "Level" + std::to_string(GetParam());
    Level level;
    ProgramRun run = runAutopilot("--scene " + name + " --data-dir " + level.data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autopilot: won with"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, AutopilotShippedLevel, ::testing::Values(1, 10, 20));

}  // namespace
