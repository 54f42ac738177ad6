#pragma once
// A small physics scene for tests: an engine whose frames last exactly one
// physics step, a physics world in it, shape helpers, and a component that
// writes down the contact callbacks it receives.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"

namespace testing_support {

struct PhysicsScene {
    engine::Engine engine{std::make_unique<engine::FixedClock>(engine::Time::kFixedStep)};
    engine::PhysicsWorld physics;

    PhysicsScene() { engine.addModule(physics); }
    ~PhysicsScene() { engine::Layers::resetToEngineLayers(); }

    engine::World& world() { return engine.world(); }
    // Runs frames of one physics step each.
    void steps(int n) { engine.runFrames(n); }

    // A box on a new object; it gets a body when mass is above 0, else it is static.
    engine::GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1),
                            float mass = 0.0f) {
        auto scope = world().construct();
        engine::GameObject& o = world().createObject(name);
        o.transform().setPosition(position);
        if (mass > 0.0f) o.addComponent<engine::RigidBody>().setMass(mass);
        o.addComponent<engine::BoxCollider>(size);
        return o;
    }
    engine::GameObject& sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                               float mass = 0.0f) {
        auto scope = world().construct();
        engine::GameObject& o = world().createObject(name);
        o.transform().setPosition(position);
        if (mass > 0.0f) o.addComponent<engine::RigidBody>().setMass(mass);
        o.addComponent<engine::SphereCollider>(radius);
        return o;
    }
    // A body that ignores gravity and has no drag, for checking formulas.
    static engine::RigidBody& floating(engine::GameObject& o) {
        auto& rb = *o.getComponent<engine::RigidBody>();
        rb.setUseGravity(false);
        rb.setDrag(0.0f);
        rb.setAngularDrag(0.0f);
        return rb;
    }
};

// Writes "collision enter ground@12" (event, other object, physics step) for
// each contact callback; keeps the last collision it was given.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> events;
    engine::Collision lastCollision;

    void onCollisionEnter(const engine::Collision& c) override {
        note("collision enter", c.gameObject->name());
        lastCollision = c;
    }
    void onCollisionExit(const engine::Collision& c) override { note("collision exit", c.gameObject->name()); }
    void onTriggerEnter(engine::Collider& other) override { note("trigger enter", other.gameObject().name()); }
    void onTriggerExit(engine::Collider& other) override { note("trigger exit", other.gameObject().name()); }

    // The physics step a callback came in, counted from 1.
    long stepNow() const { return std::lround(world().time().fixedTime() / engine::Time::kFixedStep); }

private:
    void note(const std::string& what, const std::string& other) {
        events.push_back(what + " " + other + "@" + std::to_string(stepNow()));
    }
};

}  // namespace testing_support
