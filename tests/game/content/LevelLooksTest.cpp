/*
 * Feeds small JSON texts to the level parser and checks what a level gets from a named look, and
 * which error a faulty look raises. The fixture's parse joins a fixed rig, a level text and a
 * looks text into a LevelPlan, and build turns that plan into objects in the engine's world. The
 * good case goes through both steps and then inspects the sea and the lamp. The broken cases end
 * at parse, which must throw a LevelFileError.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/blocks/Lamp.h"
#include "content/blocks/SeaEnvironment.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"

namespace {

using content::LevelFile;
using content::LevelFileError;
using content::LevelPlan;

const std::string kRig = R"({ "objects": [ { "template": "Sea", "name": "Sea" } ] })";

// The look goes in as raw JSON, so a caller can pass a quoted name, an object with changes, or a
// wrong type such as 3.
std::string level(const std::string& look) {
    return R"({ "look": )" + look + R"(, "countdown": 90, "spawn": { "position": [0, 20, -60] }, "objects": [] })";
}

// The UnknownLook case quotes these names in its expected message, so adding or renaming a look
// here changes that text too.
const std::string kLooks = R"({ "looks": {
    "dusk": { "fogColor": [0.2, 0.1, 0.15], "sunElevation": 7, "rain": 0.5,
              "lamps": [ { "position": [4, -2, 10], "color": [1, 0.5, 0.2], "range": 12 } ] },
    "plain": { "fogDensity": 0.02 } } })";

class LevelLooks : public ::testing::Test {
protected:
    LevelLooks() { content::registerLevelTemplates(engine.templates()); }
    LevelPlan parse(const std::string& levelText, const std::string& looksText = kLooks) {
        // Kept in a member because the parser is handed its address, not a copy.
        looks = {"looks.json", looksText};
        return LevelFile::parse(kRig, "base.json", levelText, "Level7.json", 7,
                                {&engine.templates(), &content::levelFields(), &looks});
    }
    void build(const LevelPlan& plan) {
        auto scope = engine.world().construct();
        LevelFile::build(plan, engine.world(), engine.templates());
    }
    content::LookFile looks;
    engine::Engine engine;
};

TEST_F(LevelLooks, ALevelTakesItsLooksFieldsAndLampsAndMayChangeAField) {
    // The object form names a look and changes one field: dusk says 7 for sunElevation, the level
    // says 12.
    build(parse(level(R"({ "name": "dusk", "sunElevation": 12 })")));
    auto* sea = engine.world().find("Sea")->getComponent<content::SeaEnvironment>();
    EXPECT_EQ(sea->fogColor, engine::Color(0.2f, 0.1f, 0.15f));
    EXPECT_EQ(sea->rain, 0.5f);
    EXPECT_EQ(sea->sunElevation, 12.0f) << "the level's own value wins over the look's";
    // Dusk sets no fogDensity. Comparing with a fresh SeaEnvironment keeps this check right if the
    // default changes.
    EXPECT_EQ(sea->fogDensity, content::SeaEnvironment().fogDensity) << "what the look leaves alone keeps its default";
    engine::GameObject* lamp = engine.world().find("LookLamp1");
    ASSERT_NE(lamp, nullptr);
    // The lamp's position is an offset from the spawn: (0, 20, -60) plus (4, -2, 10) gives (4, 18,
    // -50).
    EXPECT_NEAR(glm::distance(lamp->transform().position(), glm::vec3(4, 18, -50)), 0.0f, 1e-4f) << "placed from the spawn";
    auto* light = lamp->getComponent<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->kind, engine::LightKind::Point);
    EXPECT_EQ(light->range, 12.0f);
    EXPECT_EQ(light->color, engine::Color(1, 0.5f, 0.2f));
    engine.runFrames(3);
    auto* halo = lamp->transform().find("Halo")->gameObject().getComponent<engine::ParticleSystem>();
    EXPECT_GT(halo->particleCount(), 0) << "the glow round the bulb is lit from the start";
}

struct BrokenLook {
    const char* name;
    // An empty looksText stands for kLooks, so such a case breaks only the level's side.
    std::string look, looksText;
    // File, entry and field must match exactly; problem need only occur somewhere in the error's
    // message.
    std::string file, entry, field, problem;
};
// GoogleTest prints a failing parameter through this operator, so the report shows the case's
// name.
std::ostream& operator<<(std::ostream& out, const BrokenLook& c) { return out << c.name; }
// LevelLooks is already a fixture for plain TEST_F tests, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class BrokenLooks : public LevelLooks, public ::testing::WithParamInterface<BrokenLook> {};

// A bad look fails as the level is read, naming the looks file's entry and
// field, or the level's own.
TEST_P(BrokenLooks, NameTheFileTheEntryAndTheField) {
    const BrokenLook& c = GetParam();
    try {
        parse(level(c.look), c.looksText.empty() ? kLooks : c.looksText);
        // Reached only when parse accepts the bad text; FAIL records the failure and returns from
        // the test.
        FAIL() << "no error for " << c.name;
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), c.file) << e.what();
        EXPECT_EQ(e.entry(), c.entry) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// The expected file and entry show where the mistake lies: a name no look has is laid to
// Level7.json, a bad value inside a look to looks.json. Nested fields are given as paths, such as
// lamps[0].intensity or look.waveHeight.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLooks,
    ::testing::Values(
        BrokenLook{"UnknownLook", R"("noon")", "", "Level7.json", "the level", "look",
                   "names 'noon', which looks.json does not hold (its looks are: dusk, plain)"},
        BrokenLook{"FieldOutOfRange", R"("plain")", R"({ "looks": { "plain": { "rain": 2 } } })", "looks.json",
                   "looks 'plain'", "rain", "must lie between 0 and 1"},
        BrokenLook{"ColourOutOfRange", R"("plain")", R"({ "looks": { "plain": { "fogColor": [1, 2, 0] } } })",
                   "looks.json", "looks 'plain'", "fogColor", "numbers from 0 to 1"},
        BrokenLook{"UnknownField", R"("plain")", R"({ "looks": { "plain": { "fogColour": [1, 1, 0] } } })",
                   "looks.json", "looks 'plain'", "fogColour", "is not a field of the sea"},
        // Every look is checked, not only the one in use.
        BrokenLook{"UnusedLookStillChecked", R"("plain")",
                   R"({ "looks": { "plain": {}, "dark": { "sunIntensity": -1 } } })", "looks.json", "looks 'dark'",
                   "sunIntensity", "must lie between 0 and 8"},
        BrokenLook{"TooManyLamps", R"("plain")",
                   R"({ "looks": { "plain": { "lamps": [ {"position": [0,0,0]}, {"position": [0,0,1]},
                       {"position": [0,0,2]}, {"position": [0,0,3]}, {"position": [0,0,4]} ] } } })",
                   "looks.json", "looks 'plain'", "lamps", "at most 4"},
        BrokenLook{"LampFieldOutOfRange", R"("plain")",
                   R"({ "looks": { "plain": { "lamps": [ { "position": [0, 0, 0], "intensity": 9 } ] } } })",
                   "looks.json", "looks 'plain'", "lamps[0].intensity", "must lie between 0 and 8"},
        BrokenLook{"LampWithoutAPlace", R"("plain")", R"({ "looks": { "plain": { "lamps": [ { "range": 5 } ] } } })",
                   "looks.json", "looks 'plain'", "lamps[0]", "must be an object with a position"},
        BrokenLook{"LevelsOwnChangeOutOfRange", R"({ "name": "plain", "waveHeight": 9 })", "", "Level7.json",
                   "the level", "look.waveHeight", "must lie between 0 and 3"},
        BrokenLook{"LookNotNamed", R"(3)", "", "Level7.json", "the level", "look", "must name a look"}),
    [](const ::testing::TestParamInfo<BrokenLook>& info) { return std::string(info.param.name); });

}  // namespace
