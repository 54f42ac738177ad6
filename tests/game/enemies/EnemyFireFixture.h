#pragma once
// What the emplacement and enemy-projectile tests share: an engine with
// physics and a headless display, the player's submarine with a body and a
// damage counter, and a level controller that records the calls enemy fire
// makes on it by name.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

namespace enemyfire {

// The submarine's damage counter as enemy fire sees it: a component whose
// field table is "SubmarineHit" with an int "health".
class HullCounter : public engine::Component {
public:
    int health = 100;
    static const engine::FieldTable& fieldTable() {
        static const engine::FieldTable table =
            engine::FieldTable::of<HullCounter>("SubmarineHit").field("health", &HullCounter::health, "%", 0, 100);
        return table;
    }
    const engine::FieldTable& fields() const override { return fieldTable(); }
};

// The level controller, answering the three names enemy fire calls with a
// record of what it was asked.
class RecordingLevel : public GameManger {
public:
    std::vector<float> healthBarHits;
    int hitFlashes = 0;
    std::vector<engine::GameObject*> released;

    void playerHealthBarStatus(float damage) { healthBarHits.push_back(damage); }
    engine::Coroutine showPlayerHitEffect() {
        ++hitFlashes;
        co_return;
    }
    engine::Coroutine Close(engine::Ref<engine::GameObject> xyz) {
        released.push_back(xyz.get());
        co_return;
    }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::of<RecordingLevel>(&GameManger::methods())
                .method("playerHealthBarStatus", &RecordingLevel::playerHealthBarStatus)
                .method("showPlayerHitEffect", &RecordingLevel::showPlayerHitEffect)
                .method("Close", &RecordingLevel::Close);
        return table;
    }
};

class EnemyFire : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    engine::GameObject* sub = nullptr;
    engine::RigidBody* hullBody = nullptr;
    HullCounter* counter = nullptr;

    void SetUp() override {
        GameEnums::resetRunValues();
        engine.addModule(physics);
        engine.input().setScreenSize(1280, 800);
        engine::Log::addSink(log);
        sub = &engine.world().createObject("Submarine");
        sub->setTag(SceneNames::Tag::Player);
        sub->transform().setPosition({0, 0, 200});
        hullBody = &sub->addComponent<engine::RigidBody>();
        hullBody->setUseGravity(false);
        sub->addComponent<engine::BoxCollider>(glm::vec3(3, 3, 12));
        counter = &sub->addComponent<HullCounter>();
    }
    void TearDown() override { engine::Log::removeSink(log); }

    // A level controller for submarine `tankNo` with the game's shield points.
    RecordingLevel& level(int tankNo = 0) {
        GameEnums::i_CurrentTrainSelected = tankNo;
        auto& l = engine.world().createObject("GameManger").addComponent<RecordingLevel>();
        engine.tick();
        l.playerSheild = {{0, 60}, {1, 90}, {2, 120}, {3, 150}, {4, 180}, {5, 210}};
        return l;
    }

    const std::vector<int>& vibrations() {
        return static_cast<engine::RecordingVibrator&>(engine.vibrator()).requests();
    }
};

}  // namespace enemyfire
