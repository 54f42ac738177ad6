// The harbour, canyon and channel pieces and the gates, as level files place
// them: they build to the sizes the file asks, the loader refuses bad fields
// naming the file, the entry and the field, and a gate opens for the player
// only and then lets the boat through.

#include <gtest/gtest.h>

#include <string>

#include "content/blocks/Gate.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "tests/engine/core/Recorder.h"

namespace {

using content::LevelFile;
using content::LevelFileError;

class LayoutPieces : public ::testing::Test {
protected:
    LayoutPieces() {
        engine.addModule(physics);
        content::registerLevelTemplates(engine.templates());
    }
    content::LevelPlan parse(const std::string& objects) {
        const std::string text = R"({ "countdown": 120, "spawn": { "position": [0, 22, -40] }, "objects": [)" + objects + "] }";
        return LevelFile::parse("", "base.json", text, "Level7.json", 7, {&engine.templates(), &content::levelFields()});
    }
    // Builds the pieces in a scene of their own and runs a frame, so they wake
    // and their colliders join the physics.
    void open(const std::string& objects) {
        auto plan = std::make_shared<content::LevelPlan>(parse(objects));
        engine.registerScene("Yard", [plan](engine::Engine& e) { LevelFile::build(*plan, e.world(), e.templates()); });
        engine.loadSceneNow("Yard");
        engine.runFrames(2);
    }
    // Where a level ray from `from` along `dir` first meets rock, along that axis.
    float hitAlong(glm::vec3 from, glm::vec3 dir) {
        auto hit = physics.raycast(from, dir, 200.0f);
        EXPECT_TRUE(hit.has_value()) << "nothing met from " << from.x << ", " << from.y << ", " << from.z;
        return hit ? glm::dot(hit->point, dir) : 0.0f;
    }
    engine::PhysicsWorld physics;
    engine::Engine engine;
};

TEST_F(LayoutPieces, AChannelLeavesExactlyItsWidthOfClearWaterAndACanyonWallLeansOutAboveItsBand) {
    open(R"({ "template": "Channel", "name": "Narrows", "position": [0, 14, 0],
              "fields": { "Channel": { "length": 40, "width": 10, "roughness": 2 } } },
            { "template": "CanyonWall", "name": "Cliff", "position": [60, 20, 0],
              "fields": { "CanyonWall": { "height": 40, "overhang": 6, "overhangFrom": 0.75, "roughness": 1 } } })");
    // Sailing depth, anywhere along the channel: the lumps never close it.
    for (float z : {-15.0f, 0.0f, 15.0f}) {
        EXPECT_NEAR(hitAlong({0, 22, z}, {1, 0, 0}), 5.0f, 0.05f) << z;
        EXPECT_NEAR(hitAlong({0, 22, z}, {-1, 0, 0}), 5.0f, 0.05f) << z;
    }
    // The cliff looks along -x from x = 60: its lumps reach 1 m out below the
    // lean (which starts at 10 m above its centre), its crest 7 m.
    EXPECT_NEAR(hitAlong({30, 20, 0}, {1, 0, 0}), 59.0f, 0.05f);
    EXPECT_NEAR(hitAlong({30, 36, 0}, {1, 0, 0}), 53.0f, 0.05f);
    // Every piece draws its rock as well as stopping boats.
    for (const char* part : {"Narrows/Narrows West/Narrows West Face", "Narrows/Narrows East/Narrows East Body",
                             "Cliff/Cliff Face", "Cliff/Cliff Body"})
        EXPECT_NE(engine.world().find(part) ? engine.world().find(part)->getComponent<engine::MeshRenderer>() : nullptr,
                  nullptr)
            << part;
}

TEST_F(LayoutPieces, HarbourPiecesAreSolidWhereTheyStand) {
    open(R"({ "template": "Pier", "name": "Jetty", "position": [0, 29, 0], "fields": { "Pier": { "length": 30, "width": 6 } } },
            { "template": "Breakwater", "name": "Mole", "position": [40, 0, 0], "fields": { "Breakwater": { "height": 32 } } },
            { "template": "Hulk", "name": "Wreck", "position": [-40, 29, 0], "rotation": [0, 90, 0],
              "fields": { "Hulk": { "length": 30, "beam": 8, "heel": 10 } } })");
    // A boat at sailing depth meets the pier's piles, the mole's flank and the hulk's side.
    EXPECT_NEAR(hitAlong({0, 22, -40}, {0, 0, 1}), -15.0f, 0.05f);
    EXPECT_NEAR(hitAlong({20, 22, 0}, {1, 0, 0}), 35.0f, 0.05f);
    EXPECT_NEAR(hitAlong({-80, 27, 0}, {1, 0, 0}), -55.0f, 0.05f) << "the hulk, turned, lies along x, 30 m long";
    // Nothing below the pier's piles or the hulk's keel.
    EXPECT_FALSE(physics.raycast({0, 1, -40}, {0, 0, 1}, 80.0f).has_value());
    EXPECT_FALSE(physics.raycast({-40, 20, -40}, {0, 0, 1}, 80.0f).has_value());
}

struct BadPiece {
    const char* name;
    const char* object;
    const char* field;
    const char* problem;
};

class BadPieces : public LayoutPieces, public ::testing::WithParamInterface<BadPiece> {};

TEST_P(BadPieces, AreRefusedNamingTheFileTheEntryAndTheField) {
    const BadPiece& c = GetParam();
    try {
        parse(c.object);
        FAIL() << "accepted " << c.object;
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), "Level7.json");
        EXPECT_EQ(e.entry(), "objects[0] 'P'");
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

const BadPiece kBadPieces[] = {
    {"ChannelTooNarrowForAHull", R"({ "template": "Channel", "name": "P", "fields": { "Channel": { "width": 6 } } })",
     "fields.Channel.width", "must lie between 8 and 80"},
    {"CanyonFacingUp", R"({ "template": "CanyonWall", "name": "P", "fields": { "CanyonWall": { "faces": "up" } } })",
     "fields.CanyonWall.faces", "must be one of -x, +x"},
    {"OverhangTooFar", R"({ "template": "CanyonWall", "name": "P", "fields": { "CanyonWall": { "overhang": 25 } } })",
     "fields.CanyonWall.overhang", "must lie between 0 and 20"},
    {"GateTooNarrow", R"({ "template": "Gate", "name": "P", "fields": { "Gate": { "width": 5 } } })", "fields.Gate.width",
     "must lie between 8 and 60"},
    {"GateOpeningInNoTime", R"({ "template": "Gate", "name": "P", "fields": { "Gate": { "openSeconds": 0 } } })",
     "fields.Gate.openSeconds", "must lie between"},
    {"PilesTooClose", R"({ "template": "Pier", "name": "P", "fields": { "Pier": { "pileSpacing": 0.5 } } })",
     "fields.Pier.pileSpacing", "must lie between"},
    {"HulkCapsized", R"({ "template": "Hulk", "name": "P", "fields": { "Hulk": { "heel": 45 } } })", "fields.Hulk.heel",
     "must lie between -30 and 30"},
    {"BreakwaterWithoutLength", R"({ "template": "Breakwater", "name": "P", "fields": { "Breakwater": { "length": "long" } } })",
     "fields.Breakwater.length", "must be a number"},
};
INSTANTIATE_TEST_SUITE_P(Cases, BadPieces, ::testing::ValuesIn(kBadPieces),
                         [](const ::testing::TestParamInfo<BadPiece>& info) { return std::string(info.param.name); });

// A gate across a walled channel and a boat pushed at it along +z from 40 m off.
class GateInAChannel : public LayoutPieces {
protected:
    void SetUp() override {
        open(R"({ "template": "Gate", "name": "Lock", "position": [0, 15, 0], "fields": { "Gate": { "width": 12, "reach": 20 } } },
                { "template": "Wall", "name": "SillWest", "position": [-16, 15, 0], "fields": { "Block": { "size": [18, 34, 4] } } },
                { "template": "Wall", "name": "SillEast", "position": [16, 15, 0], "fields": { "Block": { "size": [18, 34, 4] } } })");
    }
    engine::GameObject& boat(const std::string& tag) {
        engine::GameObject& b = engine.world().createObject("Boat");
        if (!tag.empty()) b.setTag(tag);
        b.transform().setPosition({0.0f, 22.0f, -40.0f});
        b.addComponent<engine::SphereCollider>(2.0f);
        auto& body = b.addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        return b;
    }
    // Pushes the boat ahead at 6 m/s for `seconds`; its furthest z.
    float sail(engine::GameObject& b, double seconds) {
        auto* body = b.getComponent<engine::RigidBody>();
        float furthest = -1e9f;
        engine.runFor(seconds, [&] {
            body->setVelocity({0.0f, 0.0f, 6.0f});
            furthest = std::max(furthest, b.transform().position().z);
        });
        return furthest;
    }
    engine::Animator* animator() {
        engine::GameObject* gates = engine.world().find(std::string("Lock/") + content::Gate::kGatesName);
        return gates ? gates->getComponent<engine::Animator>() : nullptr;
    }
};

TEST_F(GateInAChannel, OpensWhenThePlayerComesNearAndLetsTheBoatThrough) {
    testing_support::LogCapture log;
    ASSERT_NE(animator(), nullptr);
    EXPECT_FALSE(animator()->enabled()) << "shut until the player comes";
    engine::GameObject& b = boat(SceneNames::Tag::Player);
    EXPECT_GT(sail(b, 12.0), 20.0f) << "through the gates and on";
    EXPECT_TRUE(animator()->enabled());
    EXPECT_TRUE(log->contains("Enter"));
    // Both leaves swung away from the boat, beyond the line where they hung.
    for (const char* leaf : {"Lock/Gates/HingeWest/Lock Leaf 1", "Lock/Gates/HingeEast/Lock Leaf 2"}) {
        engine::GameObject* o = engine.world().find(leaf);
        ASSERT_NE(o, nullptr) << leaf;
        EXPECT_GT(o->transform().position().z, 2.0f) << leaf;
    }
}

TEST_F(GateInAChannel, StaysShutForAnythingButThePlayerAndStopsIt) {
    engine::GameObject& b = boat("");
    EXPECT_LT(sail(b, 12.0), -1.0f) << "stopped at the shut leaves";
    EXPECT_FALSE(animator()->enabled());
}

}  // namespace
