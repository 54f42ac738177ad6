#pragma once
// Moves its object over the navigation mesh towards a destination, steering
// around obstacles and other agents. The object is placed on the mesh (raised
// by baseOffset) each frame and, unless told otherwise, turned to face where
// it goes. A destination off the mesh (a boat under the surface, a point past
// the shore) is taken to the nearest point on the mesh; when no path reaches
// it the agent goes as near as it can. Disabling the agent stops it where it
// is; placing its object moves it there.
//
// Units: metres, seconds, degrees. Agents join the current engine's
// NavigationWorld when they are enabled and wait for its mesh if none is
// baked yet.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationWorld;
struct AgentNative;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    // A level file tunes an agent before it is enabled.
    static const FieldTable& fieldTable();
    const FieldTable& fields() const override { return fieldTable(); }

    // Metres per second; 3.5 by default.
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    // Metres per second²; 8 by default.
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecond2);
    // Degrees per second the object turns towards its motion; 120 by default.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    // The agent stops this near its destination; 0 by default.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres < 0.0f ? 0.0f : metres; }
    // For keeping clear of other agents; 0.5 and 2 by default.
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);
    // How far above the mesh the object's origin sits.
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float metres) { baseOffset_ = metres; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool update) { updateRotation_ = update; }

    // Heads for `target`; false when there is no mesh near the agent or the
    // target (it keeps the target and heads there once there is).
    bool setDestination(const glm::vec3& target);
    // The point on the mesh it heads for (its destination as projected).
    glm::vec3 destination() const;
    // Forgets the destination; the agent slows to a stop.
    void resetPath();
    bool hasPath() const;
    // A path is being searched for.
    bool pathPending() const;
    // Along the path, metres; 0 without one.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    // On the mesh and steered by the crowd.
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    void paramsChanged();

    NavigationWorld* world_ = nullptr;
    AgentNative* native_ = nullptr;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = true;
};

}  // namespace engine
