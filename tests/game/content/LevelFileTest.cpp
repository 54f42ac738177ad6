/*
 * Feeds small JSON levels to LevelFile and checks what comes out. Parsing turns a level's text,
 * together with that of a shared base file, into a LevelPlan, and building places the plan's
 * objects in a world; both steps use the engine's templates, so these are registered first. Good
 * levels are judged by the poses, field values and button bindings they produce, broken ones by
 * the file, entry, field and wording of the LevelFileError they raise. The last tests find levels
 * in folders on disk and build the shipped ones in turn in one world, holding them well below the
 * caps.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/blocks/Block.h"
#include "content/blocks/Waterway.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/GameManger.h"
#include "game/player/SubmarineMovement.h"
#include "game/screens/StarGrade.h"

namespace {

using content::LevelFile;
using content::LevelFileError;
using content::LevelPlan;

// A level with a spawn and one wall, to which a case adds its own objects.
const std::string kTop = R"("countdown": 120, "spawn": { "position": [0, 20, 0] })";

// Wraps a case's objects in a complete level. WallA is always objects[0], so the first object a
// case adds is objects[1], the number the expected entries below count from. The comma is written
// only when there are objects to add, which keeps the list valid JSON. WallA's place at x = 5
// matters too: the case of a ship inside a block puts its boat there.
std::string level(const std::string& objects, const std::string& top = kTop) {
    return "{ " + top + R"(, "objects": [
        { "template": "Wall", "name": "WallA", "position": [5, 10, 0] })" +
           (objects.empty() ? "" : ", " + objects) + "] }";
}

// Parsing and building share this one engine, so a name checked against its templates while
// parsing is the same template that build then places.
class LevelFileFixture : public ::testing::Test {
protected:
    LevelFileFixture() { content::registerLevelTemplates(engine.templates()); }
    // Holds pointers to the engine's templates and to the shared field table rather than copies,
    // so it must not outlive the fixture's engine.
    content::LevelVocabulary vocabulary() { return {&engine.templates(), &content::levelFields()}; }
    // The names base.json and Level7.json are only labels here, as the text is passed in directly;
    // they are what a broken case expects in LevelFileError::file().
    LevelPlan parse(const std::string& levelText, const std::string& baseText = "") {
        return LevelFile::parse(baseText, "base.json", levelText, "Level7.json", 7, vocabulary());
    }
    // The construction scope needs a name so that it lasts until the build has returned; an
    // unnamed temporary would end on its own line, before anything is placed.
    void build(const LevelPlan& plan) {
        auto scope = engine.world().construct();
        LevelFile::build(plan, engine.world(), engine.templates());
    }
    engine::Engine engine;
};

TEST_F(LevelFileFixture, PlacesTemplatesUnderTheirOwnNamesWithPosesAndFields) {
    // Pebble stands in the list before Column, its parent, so this also shows that a parent may be
    // placed further down the file than its children.
    LevelPlan plan = parse(level(R"({ "template": "Rock", "name": "Pebble", "parent": "Column", "position": [1, 2, 3] },
                                     { "template": "Pillar", "name": "Column", "at": "spawn", "position": [0, 0, 10],
                                       "fields": { "Block": { "size": [2, 8, 2], "color": [1, 0, 0] } } },
                                     { "template": "LevelController", "name": "GameManger",
                                       "fields": { "GameManger": { "LevelTime": "$countdown", "pausePage": "WallA" } } })",
                                 R"("countdown": 95, "spawn": { "position": [0, 20, 0], "heading": 90 })"));
    EXPECT_EQ(plan.countdown, 95);
    build(plan);
    engine::World& world = engine.world();
    engine::GameObject* column = world.find("Column");
    ASSERT_NE(column, nullptr) << "a placed object carries the name its file gives, without (Clone)";
    // "at": "spawn" turns the offset with the spawn heading: 10 m ahead of a boat facing +x.
    EXPECT_NEAR(column->transform().position().x, 10.0f, 1e-4f);
    // The spawn's height of 20 plus an offset of 0. Turning by the heading leaves the height
    // alone.
    EXPECT_NEAR(column->transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(column->transform().position().z, 0.0f, 1e-4f);
    auto* block = column->getComponent<content::Block>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->size, glm::vec3(2, 8, 2));
    EXPECT_EQ(block->shape, "cylinder") << "the template's own values stay where the file says nothing";
    // The file gives three numbers for the colour, and alpha comes out as 1.
    EXPECT_EQ(block->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(world.find("WallA")->transform().position(), glm::vec3(5, 10, 0));
    // Column stands at (10, 20, 0) and is turned by 90 degrees, so a position read as local to the
    // parent would put Pebble far from (1, 2, 3). The distance check below tells the two readings
    // apart.
    engine::GameObject* pebble = world.find("Column/Pebble");
    ASSERT_NE(pebble, nullptr) << "placed under its parent";
    EXPECT_NEAR(glm::distance(pebble->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f) << "at its own world pose";
    auto* controller = world.find("GameManger")->getComponent<GameManger>();
    // The file wrote "$countdown" rather than a number, and the field receives the level's own
    // countdown of 95.
    EXPECT_EQ(controller->LevelTime, 95);
    // A field that refers to an object is written as that object's name and must end up pointing
    // at the very object placed.
    EXPECT_EQ(controller->pausePage.get(), world.find("WallA"));
    // A copy spawned while playing keeps the clone name the game's rules look for.
    engine::GameObject* spawned = engine.instantiate("Wall");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), "Wall(Clone)");
}

TEST_F(LevelFileFixture, BindsButtonsAndReachesChildrenByPath) {
    // The keys under "parts" are paths below the placed template: PausePage is a direct child and
    // the button lies two levels further down, so values can be set on children that have no entry
    // of their own.
    LevelPlan plan = parse(level(R"({ "template": "LevelController", "name": "GameManger" },
        { "template": "Pages", "name": "Pages", "parts": {
            "PausePage": { "active": true },
            "PausePage/Card/ResumeButton": { "fields": { "Button": {
                "onClick": { "target": "GameManger", "method": "resumeLevel" } } } } } })"));
    build(plan);
    engine::GameObject* resume = engine.world().find("Pages/PausePage/Card/ResumeButton");
    ASSERT_NE(resume, nullptr) << "the page was switched on by the file";
    auto* controller = engine.world().find("GameManger")->getComponent<GameManger>();
    engine.tick();
    controller->showPausePage();
    // Asserted before the click so that the 1.0 checked at the end can only come from resuming.
    // Without it, a page that never stopped the clock would pass as well.
    ASSERT_EQ(engine.time().timeScale(), 0.0f);
    // Invoked directly rather than through a scripted pointer, so the result depends on the
    // binding from the file and not on where the button is drawn.
    resume->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the bound click resumed the level";
}

// One mistake and the error it must raise. The two texts are the input; file, entry and field must
// match the error exactly, while problem need only occur somewhere in its message. A mistake that
// concerns no single field expects "-" there.
struct BrokenFile {
    const char* name;
    std::string levelText;
    std::string baseText;
    std::string file, entry, field, problem;
};

// GoogleTest prints a parameter with this operator. Giving only the name keeps a case's text, up
// to 200,000 characters long, out of the output.
std::ostream& operator<<(std::ostream& out, const BrokenFile& c) { return out << c.name; }

// Adds the parameter to the fixture, so each case starts with a fresh engine and an empty world.
class BrokenLevelFiles : public LevelFileFixture, public ::testing::WithParamInterface<BrokenFile> {};

// Each broken file fails on reading or on building with the file, the entry
// and the field in its message.
TEST_P(BrokenLevelFiles, NameTheFileTheEntryAndTheField) {
    const BrokenFile& c = GetParam();
    // Parsing and building share one try because a mistake may surface in either, and a case does
    // not say which. An exception of another type is not caught here and fails the test.
    try {
        LevelPlan plan = parse(c.levelText, c.baseText);
        build(plan);
        FAIL() << "no error for " << c.name;
    } catch (const LevelFileError& e) {
        const std::string message = e.what();
        // The message is added to each check, so a mismatch shows the whole error and not just the
        // part that differs.
        EXPECT_EQ(e.file(), c.file) << message;
        EXPECT_EQ(e.entry(), c.entry) << message;
        EXPECT_EQ(e.field(), c.field) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // The bound matters most for the case whose value is 200,000 characters long: echoing it
        // in full would break the limit many times over.
        EXPECT_LT(message.size(), 1200u) << "messages stay short whatever the file holds";
    }
}

// Long enough that a message quoting it whole could not stay under the limit checked above.
const std::string kHuge(200000, 'x');
// A base file with nothing but the shared pages, for the cases about stars: their thresholds are
// set on the complete page, and without Pages the error would be about the missing object instead.
const std::string kPagesRig = R"({ "objects": [ { "template": "Pages", "name": "Pages" } ] })";

// `count` copies of an entry, "$" in it standing for the copy's number.
std::string copies(int count, const std::string& entry) {
    // Joins the copies with commas but puts none at either end, so the result can stand alone in a
    // list or follow another entry. Two copies of {"name": "M$"} give {"name": "M0"}, {"name":
    // "M1"}.
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string one = entry;
        // An entry may hold several marks, as the boats do in both name and position. The search
        // goes on from the place just replaced, and since digits hold no mark, it moves forward
        // and ends.
        for (size_t at = one.find('$'); at != std::string::npos; at = one.find('$', at))
            one.replace(at, 1, std::to_string(i));
        out += (out.empty() ? "" : ", ") + one;
    }
    return out;
}
// Water for the case with too many ships. At 40 by 400 it covers 16,000 square metres, under the
// limit of 250,000, and it takes in the boats at x = -10 and z from 0 to 59, so the number of
// ships is the first thing wrong.
const std::string kLane = R"({ "template": "Waterway", "name": "Lane", "position": [0, 29, 0],
                                "fields": { "Waterway": { "size": [40, 0.5, 400] } } })";

// The expected indices count WallA as objects[0]. With the lane at objects[1], Boat0 is objects[2]
// and Boat48 is objects[50], the 49th ship and the first beyond 48. W0 is objects[1], so W63 is
// objects[64] and, with WallA, the 65th wall. The 300 markers and WallA make 301 objects, and a
// sea of 600 by 600 makes 360,000 square metres. Changing level() or a limit means working these
// out again. The name of a case becomes part of the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelFiles,
    ::testing::Values(
        BrokenFile{"NotJson", "{ nope", "", "Level7.json", "the file", "-", "is not valid JSON"},
        BrokenFile{"NumberTooLarge", R"({ "countdown": 1e400 })", "", "Level7.json", "the file", "-", "not valid JSON"},
        BrokenFile{"NestedTooDeep", std::string(5000, '[') + std::string(5000, ']'), "", "Level7.json", "the file", "-",
                   "more than 32 deep"},
        BrokenFile{"NoCountdown", R"({ "spawn": { "position": [0, 0, 0] } })", "", "Level7.json", "the level",
                   "countdown", "is missing"},
        BrokenFile{"CountdownOutOfRange", level("", R"("countdown": 5, "spawn": { "position": [0, 0, 0] })"), "", "Level7.json", "the level", "countdown",
                   "from 10 to 3600"},
        BrokenFile{"MissilesOutOfRange", level("", kTop + R"(, "missiles": 120)"), "", "Level7.json", "the level",
                   "missiles", "from 0 to 99"},
        BrokenFile{"MissilesNotAWholeNumber", level("", kTop + R"(, "missiles": 2.5)"), "", "Level7.json", "the level",
                   "missiles", "whole number of missiles"},
        BrokenFile{"UnknownLevelKey", level("", kTop + R"(, "layout": "strait")"), "", "Level7.json",
                   "the level", "layout", "is not known here"},
        BrokenFile{"UnknownTemplate", level(R"({ "template": "Submarine9", "name": "S" })"), "", "Level7.json",
                   "objects[1] 'S'", "template", "no template is called \"Submarine9\""},
        // Cut short for the message inside a two-byte character.
        BrokenFile{"LongNameCutInsideACharacter",
                   level(R"({ "template": ")" + std::string(39, 'a') + "\xc3\xa9" + R"(", "name": "S" })"), "",
                   "Level7.json", "objects[1] 'S'", "template", "no template is called"},
        BrokenFile{"NoName", level(R"({ "template": "Wall" })"), "", "Level7.json", "objects[1]", "name", "is missing"},
        BrokenFile{"UnknownClass", level(R"({ "template": "Wall", "name": "W", "fields": { "Brick": { "size": 1 } } })"),
                   "", "Level7.json", "objects[1] 'W'", "fields.Brick", "no class of that name"},
        BrokenFile{"UnknownField",
                   level(R"({ "template": "Wall", "name": "W", "fields": { "Block": { "height": 3 } } })"), "",
                   "Level7.json", "objects[1] 'W'", "fields.Block.height", "Block has no such field"},
        BrokenFile{"WrongType",
                   level(R"({ "template": "Wall", "name": "W", "fields": { "Block": { "size": "big" } } })"), "",
                   "Level7.json", "objects[1] 'W'", "fields.Block.size", "must be a list of 3 numbers, not \"big\""},
        BrokenFile{"FractionForWholeNumber",
                   level(R"({ "template": "MineField", "name": "M", "fields": { "MineField": { "mines": 2.5 } } })"), "",
                   "Level7.json", "objects[1] 'M'", "fields.MineField.mines", "must be a whole number"},
        BrokenFile{"OutOfRange",
                   level(R"({ "template": "Submarine1", "name": "S",
                              "fields": { "SubmarineMovement": { "Speed": -4 } } })"),
                   "", "Level7.json", "objects[1] 'S'", "fields.SubmarineMovement.Speed", "must lie between 0 and 100000"},
        BrokenFile{"NotAChoice",
                   level(R"({ "template": "Wall", "name": "W", "fields": { "Block": { "shape": "star" } } })"), "",
                   "Level7.json", "objects[1] 'W'", "fields.Block.shape", "must be one of box, cylinder, rock"},
        BrokenFile{"HugeValueIsNotEchoed",
                   level(R"({ "template": "Wall", "name": "W", "fields": { "Block": { "size": ")" + kHuge + R"(" } } })"),
                   "", "Level7.json", "objects[1] 'W'", "fields.Block.size", "must be a list of 3 numbers"},
        BrokenFile{"DuplicateName", level(R"({ "template": "Reef", "name": "WallA" })"), "", "Level7.json",
                   "objects[1] 'WallA'", "name", "already the name of objects[0] 'WallA'"},
        BrokenFile{"DuplicateOfTheRig", level(""), R"({ "objects": [ { "template": "Group", "name": "WallA" } ] })",
                   "Level7.json", "objects[0] 'WallA'", "name", "in base.json"},
        BrokenFile{"DanglingName",
                   level(R"({ "template": "LevelController", "name": "GameManger",
                              "fields": { "GameManger": { "pausePage": "Pages/PausePage" } } })"),
                   "", "Level7.json", "objects[1] 'GameManger'", "fields.GameManger.pausePage",
                   "no object is placed as 'Pages'"},
        BrokenFile{"DanglingChildPath",
                   level(R"({ "template": "LevelController", "name": "GameManger",
                              "fields": { "GameManger": { "pausePage": "WallA/Door" } } })"),
                   "", "Level7.json", "objects[1] 'GameManger'", "fields.GameManger.pausePage",
                   "names 'WallA/Door', which is not in the scene"},
        BrokenFile{"ShipOffTheWater",
                   level(R"({ "template": "Waterway", "name": "Lane", "position": [0, 29, 0],
                              "fields": { "Waterway": { "size": [20, 0.5, 40] } } },
                            { "template": "PatrolBoat", "name": "Boat", "position": [30, 29, 0] })"),
                   "", "Level7.json", "objects[2] 'Boat'", "position", "is off the ships' water: no Waterway covers (30, 29, 0)"},
        BrokenFile{"ShipInsideABlock",
                   level(R"({ "template": "Waterway", "name": "Lane", "position": [0, 29, 0],
                              "fields": { "Waterway": { "size": [20, 0.5, 40] } } },
                            { "template": "PatrolBoat", "name": "Boat", "position": [5, 29, 0] })"),
                   "", "Level7.json", "objects[2] 'Boat'", "position", "is inside 'WallA', which ships go round"},
        BrokenFile{"ShipWithoutItsGun",
                   level(R"({ "template": "Waterway", "name": "Lane", "position": [0, 29, 0],
                              "fields": { "Waterway": { "size": [20, 0.5, 40] } } },
                            { "template": "PatrolBoat", "name": "Boat", "position": [-5, 29, 0],
                              "fields": { "EnemyScript": { "bulletGemerationPoint": null } } })"),
                   "", "Level7.json", "objects[2] 'Boat'", "fields.EnemyScript.bulletGemerationPoint",
                   "is required: EnemyScript cannot work without it"},
        BrokenFile{"ParentNotPlaced", level(R"({ "template": "Reef", "name": "R", "parent": "EnemyGroup" })"), "",
                   "Level7.json", "objects[1] 'R'", "parent", "no object is placed as 'EnemyGroup'"},
        BrokenFile{"ComponentNotOnTheTemplate",
                   level(R"({ "template": "Reef", "name": "R", "fields": { "MineField": { "mines": 3 } } })"), "",
                   "Level7.json", "objects[1] 'R'", "fields.MineField.mines", "object 'R' has no MineField"},
        BrokenFile{"ReferenceWithoutTheComponent",
                   level(R"({ "template": "LevelController", "name": "GameManger",
                              "fields": { "GameManger": { "timmerText": "WallA" } } })"),
                   "", "Level7.json", "objects[1] 'GameManger'", "fields.GameManger.timmerText",
                   "object 'WallA' has no engine::Text"},
        BrokenFile{"NoSuchPart",
                   level(R"({ "template": "HUD", "name": "HUD", "parts": { "TorpedoButton": { "active": true } } })"), "",
                   "Level7.json", "objects[1] 'HUD'", "parts.TorpedoButton", "the template 'HUD' has no child"},
        BrokenFile{"ButtonBoundToAMissingMethod",
                   level(R"({ "template": "LevelController", "name": "GameManger" },
                            { "template": "HUD", "name": "HUD", "parts": { "PauseButton": { "fields": { "Button": {
                                "onClick": { "target": "GameManger", "method": "showPause" } } } } } })"),
                   "", "Level7.json", "objects[2] 'HUD'", "parts.PauseButton.fields.Button.onClick",
                   "object 'GameManger' has no method 'showPause' (it carries GameManger)"},
        BrokenFile{"NoObjects", "{ " + kTop + " }", "", "Level7.json", "the level", "objects", "is missing"},
        BrokenFile{"MoreObjectsThanALevelMayHold", level(copies(300, R"({ "template": "Marker", "name": "M$" })")), "",
                   "Level7.json", "the file", "objects", "holds 301 objects, more than the 300 a level may hold"},
        BrokenFile{"MoreShipsThanALevelMayHold",
                   level(kLane + ", " + copies(60, R"({ "template": "PatrolBoat", "name": "Boat$", "position": [-10, 29, $] })")),
                   "", "Level7.json", "objects[50] 'Boat48'", "template", "is ship 49, more than the 48 ships"},
        BrokenFile{"MoreForTheNavigationBakeThanALevelMayHold",
                   level(copies(70, R"({ "template": "Wall", "name": "W$", "position": [$, 10, 60] })")), "",
                   "Level7.json", "objects[64] 'W63'", "template", "to 65 objects, more than the 64"},
        BrokenFile{"MoreWaterThanALevelMayHold",
                   level(R"({ "template": "Waterway", "name": "Sea", "position": [0, 29, 0],
                              "fields": { "Waterway": { "size": [600, 0.5, 600] } } })"),
                   "", "Level7.json", "objects[1] 'Sea'", "fields.Waterway.size",
                   "brings the ships' water to 360000 square metres, more than the 250000"},
        // The stars' thresholds sit on the shared complete page.
        BrokenFile{"StarHullOutOfRange", level("", kTop + R"(, "stars": { "twoStarHull": 120 })"), kPagesRig,
                   "Level7.json", "the level", "stars.twoStarHull", "must lie between 0 and 100"},
        BrokenFile{"StarTimeAFraction", level("", kTop + R"(, "stars": { "twoStarTime": 12.5 })"), kPagesRig,
                   "Level7.json", "the level", "stars.twoStarTime", "must be a whole number"},
        BrokenFile{"ThreeStarsAskLessThanTwo",
                   level("", kTop + R"(, "stars": { "twoStarHull": 70, "threeStarHull": 60 })"), kPagesRig,
                   "Level7.json", "the level", "stars.threeStarHull", "must be at least twoStarHull"},
        BrokenFile{"StarTimeBeyondTheCountdown",
                   level("", kTop + R"(, "stars": { "twoStarTime": 30, "threeStarTime": 121 })"), kPagesRig,
                   "Level7.json", "the level", "stars.threeStarTime", "more seconds than the countdown of 120"},
        BrokenFile{"StarFieldUnknown", level("", kTop + R"(, "stars": { "fourStarHull": 99 })"), kPagesRig,
                   "Level7.json", "the level", "stars.fourStarHull", "is not a field of StarGrade"},
        BrokenFile{"StarsWithoutThePages", level("", kTop + R"(, "stars": { "twoStarHull": 40 })"), "",
                   "Level7.json", "the level", "stars", "needs the shared object 'Pages'"},
        BrokenFile{"BadRigFile", level(""), R"({ "objects": [ { "template": "Group", "name": 3 } ] })", "base.json",
                   "objects[0]", "name", "must be text"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// "stars" at the top of a level sets the complete page's thresholds.
TEST_F(LevelFileFixture, StarThresholdsReachTheCompletePage) {
    // The values keep the rules the broken cases above test: hull figures from 0 to 100, three
    // stars asking at least as much as two, and times within the countdown of 120. The base file
    // brings in the page they are set on.
    LevelPlan plan = parse(level("", kTop + R"(, "stars": { "twoStarHull": 40, "threeStarHull": 70, "twoStarTime": 15,
                                                            "threeStarTime": 40 })"),
                           kPagesRig);
    build(plan);
    // Goes through the transform of Pages to reach the page, which is still switched off at this
    // point.
    engine::Transform* page = engine.world().find("Pages")->transform().find("LevelCompletePage");
    ASSERT_NE(page, nullptr) << "the page waits switched off";
    auto* grade = page->gameObject().getComponent<StarGrade>();
    ASSERT_NE(grade, nullptr);
    // Four different numbers, apart from the two 40s, which belong to different kinds of
    // threshold, so a value that lands in the wrong field shows up.
    EXPECT_EQ(grade->twoStarHull, 40.0f);
    EXPECT_EQ(grade->threeStarHull, 70.0f);
    EXPECT_EQ(grade->twoStarTime, 15);
    EXPECT_EQ(grade->threeStarTime, 40);
    EXPECT_EQ(grade->stars.size(), 3u);
}

// A designer's folder is listed: every LevelN.json counts, gaps and all, and
// other names do not. A folder that can only be read from (inside a phone's
// package) is asked for Level1, Level2... by name, up to the first missing.
TEST(LevelFolders, ListedFoldersCountEveryLevelFileAndProbedOnesStopAtTheFirstGap) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelvadra-level-numbers-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a stray level file
    // would change the lists below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "levels");
    // Level03.json is there for its leading zero and Level5.txt for its ending; neither may count.
    // Each stream is a temporary that closes at the end of its statement, so the files are on disk
    // before the folder is read.
    for (const char* name : {"Level1.json", "Level2.json", "Level4.json", "Level03.json", "Level5.txt", "base.json"})
        std::ofstream(folder / "levels" / name) << "{}";
    // Listing passes over the gap at 3, and the numbers are expected in ascending order, whatever
    // order the file system gives the names in.
    EXPECT_EQ(LevelFile::levelNumbers({folder}), (std::vector<int>{1, 2, 4}));
    // Probing the same folder asks for Level3, does not find it and stops, so Level4 stays out.
    EXPECT_EQ(LevelFile::probeLevelNumbers(folder), (std::vector<int>{1, 2}));
    // A content folder whose levels cannot be listed adds what can be read by name.
    const std::filesystem::path unlisted = folder / "unlisted";
    std::filesystem::create_directories(unlisted);
    // A plain file takes the place of the levels folder, so any attempt to list it fails.
    std::ofstream(unlisted / "levels") << "not a folder";
    // The folder that cannot be listed comes first, to show that it neither throws nor keeps the
    // next one from being read. It has no Level1 to find by name, so it adds nothing.
    EXPECT_EQ(LevelFile::levelNumbers({unlisted, folder}), (std::vector<int>{1, 2, 4}));
    std::filesystem::remove_all(folder);
}

// Loads the real files through the same folder search the game content uses, then checks what each
// level must have and how much it holds. One engine serves the whole loop, so the world is emptied
// between levels.
TEST(LevelFolders, EveryShippedLevelReadsAndBuilds) {
    engine::Engine engine;
    content::registerLevelTemplates(engine.templates());
    const auto folders = content::ContentFolders::search();
    const std::vector<int> numbers = LevelFile::levelNumbers(folders);
    // At least, not exactly: the search may also turn up further levels, which the loop below
    // leaves alone. It goes by number from 1 to the shipped count.
    ASSERT_GE(numbers.size(), static_cast<size_t>(content::kShippedLevelCount));
    for (int n = 1; n <= content::kShippedLevelCount; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        LevelPlan plan = LevelFile::load(folders, n, {&engine.templates(), &content::levelFields()});
        // Without this the objects of the level before would still be there, and a lookup such as
        // the one for Target could succeed on a leftover.
        engine.world().clear();
        {
            // The braces end the construction scope before the checks, so they look at a level
            // whose construction is complete.
            auto scope = engine.world().construct();
            LevelFile::build(plan, engine.world(), engine.templates());
        }
        auto* controller = engine.world().findObjectOfType<GameManger>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->LevelTime, plan.countdown);
        EXPECT_NE(engine.world().find("Target"), nullptr) << "every level has its goal";
        // Target was just found by name; this runs LevelFile's own check for a goal on the same
        // plan and world, and a failure names the exception.
        EXPECT_NO_THROW(LevelFile::checkHasGoal(plan, engine.world()));
        // The caps stand well above what the game's own levels hold.
        int ships = 0;
        double water = 0.0;
        for (engine::GameObject* o : engine.world().allObjects()) {
            // Ships are recognised by their navigation agent, not by template or name, so a new
            // kind of ship is counted as soon as it carries one.
            ships += o->getComponent<engine::NavMeshAgent>() ? 1 : 0;
            // Adds up length times width and leaves out the depth. The product is taken in double
            // so that large areas lose no precision.
            if (auto* w = o->getComponent<content::Waterway>()) water += static_cast<double>(w->size.x) * w->size.z;
        }
        // A level may use up to a quarter of the cap: with the 48 ships named in the error above,
        // that is 12.
        EXPECT_LE(4 * ships, LevelFile::kMaxShips);
        // By the same rule, 250,000 square metres leave a shipped level 62,500 at most, added up
        // over its waterways.
        EXPECT_LE(4 * water, LevelFile::kMaxWaterArea);
        // The plan also holds the placements that come from the shared base file, so only those
        // whose file is the level's own are counted.
        const auto own = std::count_if(plan.placements.begin(), plan.placements.end(),
                                       [&](const content::Placement& p) { return p.file == plan.file; });
        // With a cap of 300 objects, a shipped level may place up to 75 of its own.
        EXPECT_LE(4 * static_cast<size_t>(own), LevelFile::kMaxObjects);
        EXPECT_FALSE(plan.title.empty());
    }
}

}  // namespace
