#pragma once
// A headless engine with physics and input fed frame by frame, for the
// camera tests.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/screens/TutorialScript.h"

namespace testing_support {

class CameraFixture : public ::testing::Test {
protected:
    // Input events for the next frame, fed when the engine reads its devices.
    struct Queued : engine::InputBackend {
        std::vector<std::function<void(engine::Input&)>> next;
        void poll(engine::Input& input, double) override {
            auto events = std::move(next);
            next.clear();
            for (auto& e : events) e(input);
        }
    };

    engine::PhysicsWorld physics;
    engine::Engine engine;
    Queued* queued = nullptr;

    CameraFixture() {
        engine.addModule(physics);
        engine.input().setScreenSize(1920, 1080);
        auto backend = std::make_unique<Queued>();
        queued = backend.get();
        engine.setInputBackend(std::move(backend));
        TutorialScript::enemyName.clear();
    }
    ~CameraFixture() override { TutorialScript::enemyName.clear(); }

    void frame(std::function<void(engine::Input&)> events = {}) {
        if (events) queued->next.push_back(std::move(events));
        engine.tick();
    }
};

}  // namespace testing_support
