#pragma once
// A hinge between the RigidBody on this object and a connected body (or the
// fixed world when there is none): the two keep the anchor point together and
// turn relative to each other only about the axis. The angle is 0 at the
// relative pose the bodies had when the joint was made; limits, in degrees
// from −180 to 180, hold it within [min, max] while they are in use. Bodies
// joined by a hinge do not collide with each other.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct JointNative;

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;  // degrees
};

class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    // Null joins the body to the world.
    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(RigidBody* body);
    // The pivot, in this object's local units.
    glm::vec3 anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& localPoint);
    // The turning axis, in this object's local axes (+x by default).
    glm::vec3 axis() const { return axis_; }
    void setAxis(const glm::vec3& localAxis);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointLimits limits() const { return limits_; }
    // Swapped when min is above max; clamped to −180 to 180.
    void setLimits(JointLimits limits);

    // Degrees this body has turned about the axis relative to the connected
    // body (positive by the right-hand rule about the axis), 0 while the joint
    // is not in the simulation.
    float angle() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void settingsChanged(bool rebuild);

    PhysicsWorld* world_ = nullptr;
    JointNative* native_ = nullptr;
    Ref<RigidBody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    JointLimits limits_{};
    bool useLimits_ = false;
};

}  // namespace engine
