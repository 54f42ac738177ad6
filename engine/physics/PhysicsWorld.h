#pragma once
// The physics simulation, as an engine module. Create one before the scene is
// built and add it to the engine:
//
//     engine::Engine engine;
//     engine::PhysicsWorld physics;
//     engine.addModule(physics);
//
// Rigid bodies, colliders and joints join the physics module of the current
// engine when they are enabled (none when it has none). Each engine fixed step it moves the bodies that game code
// placed, runs one simulation step of exactly the engine's fixed step (Time::fixedStep, so it follows
// scaled time and stops at a time scale of 0), writes the bodies' poses back
// into their objects and then calls the contact hooks: onCollisionEnter/Exit
// and onTriggerEnter/Exit, on every enabled component of both objects, once
// per pair of colliders, in the step that made or ended the contact. A
// collision needs at least one non-kinematic body, a trigger contact at least
// one body of any kind. A collider that is disabled or destroyed leaves its
// contacts without exit calls, and an object marked for destruction gets no
// more calls in the steps before it goes.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/runtime/EngineModule.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class HingeJoint;
class RigidBody;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld : public EngineModule {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << Layers::kIgnoreRaycast);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr const char* kModuleName = "physics (PhysicsWorld)";

    // Metres per second², (0, −9.81, 0) by default.
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // The collision matrix: whether colliders on two layers touch. All pairs
    // touch by default. Queries are not affected.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // By layer names; false, with an error logged, for an unknown name.
    bool ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // The nearest collider along the ray within maxDistance metres (any
    // distance when infinite), on the layers of layerMask. Colliders the ray
    // starts inside are not hit. A zero direction hits nothing.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = INFINITY, uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere, on the layers of layerMask,
    // each once, in no particular order.
    std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // Sweeps a box of `halfExtents` metres, centred on `centre` and turned by
    // `rotation`, along `direction` for up to maxDistance metres (finite), and
    // gives the first collider on the layers of layerMask it would touch:
    // `distance` is how far the box's centre may travel before it touches,
    // `point` the contact and `normal` the unit surface normal facing the box.
    // For collide-and-slide moves of kinematic bodies: colliders of `ignore`
    // (its own body) are skipped, and so is any surface the box already
    // touches while moving away from it, so a box resting against a wall can
    // leave it. A zero direction, a zero distance or a zero extent hits nothing.
    std::optional<RaycastHit> boxCast(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const RigidBody* ignore = nullptr);

    // Builds now what joined or changed since the last step; the world does
    // this itself before each step and query, and after a scene has loaded,
    // so that the first step of a level does not carry the cost.
    void buildPending();

    // Counts, for tests and the debug overlay.
    size_t bodyCount() const;
    size_t colliderCount() const;

    void beforeFixedUpdate(Engine& engine) override;
    void fixedStep(Engine& engine) override;
    void afterInput(Engine& engine) override;
    void sceneLoaded(Engine& engine) override;

    struct Impl;

private:
    friend class Collider;
    friend class RigidBody;
    friend class HingeJoint;

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
