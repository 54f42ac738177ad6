// The floating and shuttling props as the levels place them: they ride the
// water and run between their markers in a real level, and the loader
// refuses their fields when a file gets them wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameContent.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/SceneNames.h"
#include "game/effects/FloatObjectScript.h"
#include "game/effects/Lerp.h"
#include "game/player/SubmarineMovement.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

// Starts inside out, low at 1e9 and high at -1e9, so the first sample sets both ends whatever its
// value.
struct Span {
    float low = 1e9f, high = -1e9f;
    void add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

TEST(LevelProps, InTheFirstLevelDebrisStaysAfloatAndTheMarkerLightShuttlesFor20Seconds) {
    OpenedLevel level(1);
    engine::Engine& engine = level.engine;

    engine::World& world = engine.world();
    std::vector<engine::GameObject*> floating;
    // A missing prop or a missing script stops the test here, because the loops below use each
    // pointer without checking it again.
    for (const char* name : {"Channel Buoy 1", "Drifting Barrel 1", "Drifting Crate 1"}) {
        engine::GameObject* o = world.find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->getComponent<FloatObjectScript>(), nullptr) << name;
        floating.push_back(o);
    }
    engine::GameObject* lamp = world.find("Marker Light 1");
    engine::GameObject* bottom = world.find("Lamp Bottom 1");
    engine::GameObject* top = world.find("Lamp Top 1");
    ASSERT_TRUE(lamp && bottom && top);
    // The marker positions are copied before the run and serve as the exact end points the lamp is
    // compared with on each frame.
    const glm::vec3 low = bottom->transform().position(), high = top->transform().position();

    std::vector<Span> heights(floating.size());
    std::vector<glm::vec3> starts;
    for (auto* o : floating) starts.push_back(o->transform().position());
    Span lampHeight;
    int onTop = 0, onBottom = 0;  // frames it stood exactly on a marker
    // Game time at the start. The 20 seconds below are not all game time when the level slows
    // itself down, so the lamp's distance is worked out from the difference at the end.
    const double began = world.time().time();
    engine.runFor(20.0, [&] {
        for (size_t i = 0; i < floating.size(); ++i) heights[i].add(floating[i]->transform().position().y);
        const glm::vec3 at = lamp->transform().position();
        lampHeight.add(at.y);
        // Both markers must stand on one vertical line for this to hold: x and z are compared with
        // the lower one only, while the lamp travels all the way between the two.
        EXPECT_FLOAT_EQ(at.x, low.x);
        EXPECT_FLOAT_EQ(at.z, low.z);
        // The comparison is exact and adds 1 or 0, so a near miss does not count. The lamp must
        // land on a marker to the last bit for its frame to be tallied.
        onTop += at == high;
        onBottom += at == low;
    });

    const float surface = SubmarineMovement::kSurfaceHeight;
    for (size_t i = 0; i < floating.size(); ++i) {
        SCOPED_TRACE(floating[i]->name());
        // The extremes of the whole run are judged first, with a metre of room either way. The
        // tighter 0.3 m applies only to the last position, once the prop has had time to settle.
        EXPECT_GT(heights[i].low, surface - 1.0f) << "never dragged under";
        EXPECT_LT(heights[i].high, surface + 1.0f) << "never thrown out of the water";
        const glm::vec3 end = floating[i]->transform().position();
        EXPECT_NEAR(end.y, surface, 0.3f) << "riding the surface at the end";
        // Only drift across the water counts here: the vectors are built from x and z, so bobbing
        // up and down cannot add to the distance.
        EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(starts[i].x, starts[i].z)), 1.0f)
            << "left alone, it stays where the level put it";
        // Being near the surface could be chance in a prop still bobbing past it; the small
        // vertical speed shows that it has come to rest.
        EXPECT_LT(std::abs(floating[i]->getComponent<engine::RigidBody>()->velocity().y), 0.1f);
    }
    // 18 m at 1.5 m/s: 12 s of game time a leg. It jumps to the top at once
    // (one frame's travel below it when next drawn), is back at the bottom
    // after 12 s and on its way up again by the end. The level's opening help
    // runs the game at half speed for a while, so game time is what counts.
    const float played = static_cast<float>(world.time().time() - began);
    // The lamp must be well into its second climb for the checks below to mean anything: after 14
    // s it has been under way again for 2 s and stands 3 m up.
    ASSERT_GT(played, 14.0f);
    EXPECT_EQ(onTop, 0) << "not due at the top again until 24 s";
    EXPECT_EQ(onBottom, 2) << "its first frame, and the end of its first leg";
    EXPECT_FLOAT_EQ(lampHeight.low, low.y);
    // One frame at 60 a second carries the lamp 1.5 / 60 = 0.025 m, which is how far below the top
    // its first sample may be; the extra 1e-4 covers rounding.
    EXPECT_NEAR(lampHeight.high, high.y, 1.5f / 60.0f + 1e-4f);
    const float climbed = lamp->transform().position().y - low.y;
    // The second climb begins at 12 s. With 17 s played the lamp should be 1.5 * 5 = 7.5 m above
    // the bottom marker, and the 0.2 m allowed is about eight frames of travel.
    EXPECT_NEAR(climbed, 1.5f * (played - 12.0f), 0.2f);
}

// A barrel drifting across a gun's line: the shells of both sides fly through
// it and the sights do not stop on it.
TEST(LevelProps, RoundsAndSightsPassThroughFloatingProps) {
    // Audio and physics are declared before the engine they are added to, so they are destroyed
    // after it and the engine never outlives a module it uses.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine.addModule(physics);
    engine.addModule(audio);
    content::registerLevelTemplates(engine.templates());
    const float surface = SubmarineMovement::kSurfaceHeight;
    engine::GameObject* barrel = engine.instantiate("Barrel", {0, surface, 0});
    ASSERT_NE(barrel, nullptr);
    // With neither gravity nor its float script acting on it, the barrel stays at the origin. Any
    // speed it shows at the end of the test must then come from a round hitting it.
    barrel->getComponent<engine::RigidBody>()->setUseGravity(false);
    barrel->getComponent<FloatObjectScript>()->setEnabled(false);  // held still, for the rays
    engine.runFor(0.1);

    // The ray runs from x = -6 to x = 6 at the barrel's own height, straight through its centre,
    // so a miss cannot be put down to poor aim.
    const auto seen = physics.raycast({-6, surface, 0}, {1, 0, 0}, 12.0f);
    EXPECT_FALSE(seen.has_value()) << "the sights look through it";

    for (const char* round : {"Shell", "EnemyShell", "SmallGunBullet"}) {
        SCOPED_TRACE(round);
        engine::GameObject* shot = engine.instantiate(round, {-6, surface, 0});
        ASSERT_NE(shot, nullptr);
        auto* body = shot->getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        // Without gravity the shot flies level and keeps to the line through the barrel instead of
        // dropping below it.
        body->setUseGravity(false);
        body->setVelocity({40, 0, 0});
        // The reference goes empty when the shot is destroyed, while the raw pointer would dangle.
        // It has to be checked before the position is read through `shot`.
        engine::Ref<engine::GameObject> alive = shot;
        engine.runFor(0.3);
        ASSERT_TRUE(alive) << "it did not burst on the barrel";
        // In 0.3 s at 40 m/s the shot covers 12 m, from -6 to about 6. Ending beyond 5 puts it
        // past the barrel with a metre to spare, so it was neither stopped nor slowed.
        EXPECT_GT(shot->transform().position().x, 5.0f);
        // Each shot is removed, and a frame run, before the next one starts from the same spot, so
        // the rounds cannot meet one another.
        engine.world().destroy(*shot);
        engine.tick();
    }
    // Checked once after the loop: a push from any of the three rounds would still show, since
    // nothing else here moves the barrel.
    EXPECT_LT(glm::length(barrel->getComponent<engine::RigidBody>()->velocity()), 1e-3f) << "nothing struck it";
}

// A surfaced boat driving straight into a floating prop shoulders it along
// and barely slows: no prop can stop a boat on its route.
TEST(LevelProps, ASubmarineDrivesThroughFloatingPropsAlmostUnslowed) {
    // Each call builds its own engine, so runs differ only in the prop and no pushed prop or
    // moving boat is carried over. A null name gives the run in open water that the others are
    // measured against.
    auto run = [](const char* prop) {
        engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
        engine::PhysicsWorld physics;
        engine::Engine engine;
        engine.addModule(physics);
        engine.addModule(audio);
        content::registerLevelTemplates(engine.templates());
        const float surface = SubmarineMovement::kSurfaceHeight;
        engine::GameObject* boat = engine.instantiate("Submarine1", {0, surface - 0.5f, -10});
        // The prop lies 10 m ahead of the boat and 0.3 m off its centre line, so the bow meets it
        // slightly to one side.
        if (prop) engine.instantiate(prop, {0.3f, surface, 0});
        engine.input().virtualInput().setAxis("Vertical", 1);
        engine.runFor(10.0);
        // The boat starts at z = -10, so adding 10 turns its final z into the distance covered.
        return boat->transform().position().z + 10.0f;
    };
    const float free = run(nullptr);
    // A boat that barely moved would make the comparison worthless, as it might never reach the
    // prop. More than 40 m takes it far beyond the 10 m mark.
    ASSERT_GT(free, 40.0f);
    for (const char* prop : {"Buoy", "Barrel", "Crate", "Plank"}) {
        SCOPED_TRACE(prop);
        // The distance is compared with the free run, not with a fixed figure, so tuning the
        // boat's speed does not upset the test: 50 m free would require more than 45 m here.
        EXPECT_GT(run(prop), 0.9f * free);
    }
}

// The props' fields as a level file may get them wrong.
struct BadProp {
    // Also becomes the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // One or more JSON objects, spliced into the level's list after markers A and B.
    std::string objects;
    // What the error must report. The index in `entry` counts from 0 and markers A and B take 0
    // and 1, so the first object of a case is objects[2].
    std::string entry, field, problem;
};

// GoogleTest uses this to print the parameter when a case fails; without it the output would be a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const BadProp& c) { return out << c.name; }

class BadPropFields : public ::testing::TestWithParam<BadProp> {};

TEST_P(BadPropFields, AreRefusedNamingTheFileTheEntryAndTheField) {
    const BadProp& c = GetParam();
    engine::Engine engine;
    content::registerLevelTemplates(engine.templates());
    const std::string text = R"({ "countdown": 120, "spawn": { "position": [0, 20, 0] }, "objects": [
        { "template": "Marker", "name": "A", "position": [0, 29, 0] },
        { "template": "Marker", "name": "B", "position": [10, 29, 0] },
        )" + c.objects + "] }";
    // Parsing and building share one try block, so a case passes whichever of the two steps
    // refuses it. An exception of another type is not caught here and fails the test.
    try {
        content::LevelPlan plan = content::LevelFile::parse("", "base.json", text, "Level7.json", 7,
                                                            {&engine.templates(), &content::levelFields()});
        // Held until the try block ends, so that the whole build takes place inside the
        // construction scope.
        auto scope = engine.world().construct();
        content::LevelFile::build(plan, engine.world(), engine.templates());
        FAIL() << "no error for " << c.name;
    } catch (const content::LevelFileError& e) {
        EXPECT_EQ(e.file(), "Level7.json") << e.what();
        // Entry and field must match exactly, since they lead an author to the mistake; the
        // problem need only appear somewhere in the full message.
        EXPECT_EQ(e.entry(), c.entry) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// MarkersTogether brings a third marker, C, at A's own position. That moves the faulty object to
// objects[3], and the error is laid on pointB although both names are valid.
const BadProp kBadProps[] = {
        BadProp{"NoBand", R"({ "template": "Barrel", "name": "Drum", "fields": { "FloatObjectScript": { "waterTreshold": 0 } } })",
                "objects[2] 'Drum'", "fields.FloatObjectScript.waterTreshold", "must lie between 0.01 and 1000"},
        BadProp{"DensityAsText", R"({ "template": "Buoy", "name": "Float", "fields": { "FloatObjectScript": { "waterDensity": "thick" } } })",
                "objects[2] 'Float'", "fields.FloatObjectScript.waterDensity", "must be a number"},
        BadProp{"BackwardsSpeed",
                R"({ "template": "SonarBuoy", "name": "S", "fields": { "Lerp": { "moveSpeed": -1, "pointA": "A", "pointB": "B" } } })",
                "objects[2] 'S'", "fields.Lerp.moveSpeed", "must lie between 0 and 1000"},
        BadProp{"OneMarker", R"({ "template": "SonarBuoy", "name": "S", "fields": { "Lerp": { "pointA": "A" } } })",
                "objects[2] 'S'", "fields.Lerp.pointB", "is required"},
        BadProp{"NothingToMove",
                R"({ "template": "MarkerLight", "name": "L", "fields": { "Lerp": { "pointA": "A", "pointB": "B", "moveThisObject": false } } })",
                "objects[2] 'L'", "fields.Lerp.objectToUse", "is required unless moveThisObject is true"},
        BadProp{"MarkersTogether",
                R"({ "template": "Marker", "name": "C", "position": [0, 29, 0] },
                   { "template": "Searchlight", "name": "L", "fields": { "Lerp": { "pointA": "A", "pointB": "C" } } })",
                "objects[3] 'L'", "fields.Lerp.pointB", "stands where pointA 'A' does"}};

// Names each case after its own `name` instead of a number, so a failure reads as .../NoBand
// rather than .../0.
INSTANTIATE_TEST_SUITE_P(Cases, BadPropFields, ::testing::ValuesIn(kBadProps), [](const ::testing::TestParamInfo<BadProp>& info) { return std::string(info.param.name); });

}  // namespace
