/*
 * Checks the level table from both sides: the shipped table must load with its full set of levels,
 * and malformed text must be refused with a useful message. The bad tables are text and message
 * pairs fed to one parameterised test, and those with a single wrong entry get it through
 * twentyLevels().
 */
#include <gtest/gtest.h>

#include "content/levels/LevelTable.h"

using content::LevelTable;
using content::LevelTableError;

namespace {

// The replacement takes the place of entry 1 only, so entries 2 to 20 stay valid and the fault
// under test stands alone. A replacement numbered 2 therefore collides with the untouched second
// entry, which gives the duplicate case.
std::string twentyLevels(const std::string& replaceFirst = "") {
    std::string text = "{\"levels\": [";
    for (int i = 1; i <= 20; ++i) {
        if (i > 1) text += ",";
        if (i == 1 && !replaceFirst.empty()) {
            text += replaceFirst;
        } else {
            text += "{\"level\": " + std::to_string(i) + ", \"timeLimit\": 150, \"layout\": \"strait\"}";
        }
    }
    return text + "]}";
}

TEST(LevelTable, TheShippedTableHasEveryLevel) {
    const LevelTable& table = LevelTable::shipped();
    ASSERT_EQ(table.levels().size(), 20u);
    EXPECT_EQ(table.level(1).timeLimit, 150);
    EXPECT_EQ(table.level(20).level, 20);
}

struct BadTable {
    std::string text;
    std::string message;
};

class LevelTableErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(LevelTableErrors, NameTheFileTheEntryAndTheField) {
    try {
        LevelTable::fromText(GetParam().text, "levels.json");
        FAIL() << "accepted a bad table";
    } catch (const LevelTableError& e) {
        // A substring match lets a case quote only the part of the message it cares about.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTableErrors,
    ::testing::Values(
        BadTable{"{\"levels\": [", "levels.json: the file: is not valid JSON"},
        BadTable{twentyLevels("{\"level\": 1, \"timeLimit\": \"long\", \"layout\": \"strait\"}"),
                 "levels.json: entry 1 (level 1): field \"timeLimit\" must be a whole number"},
        BadTable{twentyLevels("{\"level\": 1, \"timeLimit\": 0, \"layout\": \"strait\"}"),
                 "entry 1 (level 1): field \"timeLimit\" is 0, it must lie between 10 and 3600"},
        BadTable{twentyLevels("{\"level\": 2, \"timeLimit\": 150, \"layout\": \"strait\"}"), "level 2 appears twice"},
        BadTable{twentyLevels("{\"timeLimit\": 150, \"layout\": \"strait\"}"), "entry 1: field \"level\" is missing"},
        BadTable{twentyLevels("{\"level\": 1, \"timeLimit\": 150, \"layout\": \"strait\", \"tide\": 3}"),
                 "field \"tide\" is not a level field"},
        BadTable{"{\"levels\": []}", "lists 0 levels, the game has 20"}));

}  // namespace
