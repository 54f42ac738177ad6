/*
 * Sets up the round's body first and the layer pair second, so a missing physics world or an
 * unnamed layer stops only the second part.
 */
#include "game/player/FastRound.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

void prepareFastRound(engine::Component& round, const char* className) {
    if (auto* body = round.getComponent<engine::RigidBody>()) {
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        body->setInterpolation(engine::RigidBodyInterpolation::Interpolate);
    }
    auto* physics = engine::Engine::current().module<engine::PhysicsWorld>();
    if (!physics) return;
    // A negative index marks a name with no layer, and without both layers there is no pair to
    // ignore.
    if (engine::Layers::nameToLayer(SceneNames::Layer::Bullet) < 0 ||
        engine::Layers::nameToLayer(SceneNames::Layer::TankCollider) < 0) {
        // Said once: every round would say it again.
        static bool warned = false;
        // The flag belongs to the function, not to a class of round, so only the first caller's
        // `className` is logged.
        if (!warned)
            engine::Log::warning(std::string(className) + ": the layers \"Bullet\" and \"TankCollider\" are not named");
        warned = true;
        return;
    }
    physics->ignoreLayerCollision(SceneNames::Layer::Bullet, SceneNames::Layer::TankCollider);
}
