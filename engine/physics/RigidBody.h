#pragma once
// A body moved by the physics world: gravity, forces, torques and contacts
// move it, and its object follows. The colliders on its object and on the
// objects below it give it its shape. Placing the object (setting its
// transform) moves the body there before the next step, keeping its velocity.
//
// Units: kilograms, metres, seconds, newtons, radians per second. The body's
// centre of mass is its object's origin. Forces of mode Force and
// Acceleration act during the next physics step; impulses and velocity
// changes act at once. Without a PhysicsWorld a body only keeps its settings.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyNative;

// How a force or torque is applied.
enum class ForceMode {
    Force,          // newtons over the next step: Δv = F / m × step
    Acceleration,   // metres per second² over the next step, whatever the mass: Δv = a × step
    Impulse,        // newton seconds, at once: Δv = J / m
    VelocityChange  // metres per second, at once, whatever the mass: Δv = v
};

enum class RigidBodyInterpolation {
    None,        // the object shows the pose of the last physics step
    // Between steps (in update, late update and drawing) the object shows a
    // pose between the last two steps, for smooth motion at any frame rate; in
    // fixed update it shows the body's own pose.
    Interpolate
};

enum class CollisionDetectionMode {
    Discrete,   // contacts are found at the end of each step; fast bodies may pass through thin ones
    Continuous  // the body's motion is swept each step, so fast projectiles do not tunnel
};

// Axes along which the body may not move or about which it may not turn,
// in world axes.
enum class RigidBodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool any(RigidBodyConstraints c) { return static_cast<uint32_t>(c) != 0; }

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    // Kilograms, above 0 (smaller values are raised to 1e-6).
    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Linear drag per second: each step multiplies the velocity by
    // (1 − drag × step), never below 0. 0 by default.
    float drag() const { return drag_; }
    void setDrag(float drag);
    // Drag along the body's own axes (x sideways, y up, z forward), per second,
    // on top of `drag`: a keel or a hull that slides forward more easily than
    // sideways or up and down. Each step multiplies the velocity along each axis
    // by (1 − drag × step), never below 0. None by default.
    glm::vec3 localDrag() const { return localDrag_; }
    void setLocalDrag(const glm::vec3& drag);
    // The same for the angular velocity; 0.05 by default.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A kinematic body is moved only by placing its object; forces and
    // contacts do not move it, but it pushes the bodies it meets.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    RigidBodyConstraints constraints() const { return constraints_; }
    // Freezing an axis also stops the motion the body had along it.
    void setConstraints(RigidBodyConstraints constraints);
    RigidBodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidBodyInterpolation interpolation);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    // Radians per second; 7 by default, as game engines commonly have it.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& metresPerSecond);
    // World axes, radians per second.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& radiansPerSecond);

    // The body's own pose, which the object shows except while interpolating.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const { return position(); }
    bool isSleeping() const;
    void wakeUp();

    // Forces in world axes at the centre of mass; relative forces in the object's axes.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Torques about world axes (newton metres for Force).
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world position, which also turns the body unless the
    // position is the centre of mass.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    // A blast at `centre`: the body is pushed along the line from the centre
    // to its centre of mass, with `force` scaled by 1 − distance / radius
    // (nothing beyond the radius; a radius of 0 pushes with the full force at
    // any distance). An upwards modifier of m places the centre m metres lower
    // for the direction only, so the blast also lifts what it pushes.
    void addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    BodyNative* built() const;
    void settingsChanged();

    PhysicsWorld* world_ = nullptr;
    BodyNative* native_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::vec3 localDrag_{0.0f};
    float maxAngularVelocity_ = 7.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
    RigidBodyInterpolation interpolation_ = RigidBodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    bool useGravity_ = true;
    bool isKinematic_ = false;
};

}  // namespace engine
