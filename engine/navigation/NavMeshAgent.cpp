/*
 * Passes an agent's settings and orders on to the navigation world's crowd and reads its progress
 * back. Enabling registers the agent with the world; the crowd is then reached through native_,
 * whose index is the agent's slot there. Before that, or while there is no slot or no crowd,
 * setters only store their value and queries return a neutral answer such as false, zero or the
 * object's own position. Callers therefore need no check of their own, but must not read a neutral
 * answer as arrival.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/FieldTable.h"

#include <algorithm>

#include "engine/navigation/private/NavigationNative.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Covers an agent destroyed while it still has native state, since the world was given a reference
// to it.
NavMeshAgent::~NavMeshAgent() {
    if (world_ && native_) world_->impl_->removeAgent(*this);
}

void NavMeshAgent::onEnable() {
    // Without a navigation module in the current engine the agent is not registered, and a new one
    // keeps a null world_.
    if (NavigationWorld* world = Engine::currentModule<NavigationWorld>()) {
        world_ = world;
        world->impl_->addAgent(*this);
    }
}

void NavMeshAgent::onDisable() {
    if (world_) world_->impl_->removeAgent(*this);
}

// Without native state there is nothing to update, so a value set before enabling simply stays in
// its field.
void NavMeshAgent::paramsChanged() {
    if (world_ && native_) world_->impl_->agentParamsChanged(*native_);
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    // Negative input becomes zero: setSpeed(-2) stores 0.
    speed_ = std::max(metresPerSecond, 0.0f);
    paramsChanged();
}

void NavMeshAgent::setAcceleration(float metresPerSecond2) {
    acceleration_ = std::max(metresPerSecond2, 0.0f);
    paramsChanged();
}

void NavMeshAgent::setRadius(float metres) {
    // The floor keeps the radius above zero: setRadius(0) stores 0.01.
    radius_ = std::max(metres, 0.01f);
    paramsChanged();
}

void NavMeshAgent::setHeight(float metres) {
    height_ = std::max(metres, 0.01f);
    paramsChanged();
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    if (!world_ || !native_) return false;
    // The comparison below is against the last target requested, which the early return leaves
    // alone, so slow drift still adds up: at 0.4 mm a call, the third call is 1.2 mm away and asks
    // for a new path.
    AgentNative& a = *native_;
    // The same destination again (a target that stands still, asked for every
    // frame) keeps the path the agent has.
    if (a.hasTarget && a.moving && glm::distance(a.target, target) < 1e-3f) return true;
    // Recorded before the request, so the target is kept even when the request returns false.
    a.hasTarget = true;
    a.target = target;
    return world_->impl_->requestTarget(a);
}

glm::vec3 NavMeshAgent::destination() const {
    if (!native_) return transform().position();
    // A moving agent reports the projected point, one that only holds a target reports it as
    // given, and an idle one reports its own position.
    return native_->moving ? native_->projected : native_->hasTarget ? native_->target : transform().position();
}

void NavMeshAgent::resetPath() {
    if (!world_ || !native_) return;
    AgentNative& a = *native_;
    // Both flags are cleared even without a crowd slot. With moving false, setting the same
    // destination again makes a new request instead of returning early.
    a.hasTarget = false;
    a.moving = false;
    if (world_->impl_->crowd && a.index >= 0) world_->impl_->crowd->resetMoveTarget(a.index);
}

bool NavMeshAgent::hasPath() const {
    // The slot and the crowd are checked first because getAgent() is dereferenced straight away.
    if (!world_ || !native_ || !native_->moving || native_->index < 0 || !world_->impl_->crowd) return false;
    return world_->impl_->crowd->getAgent(native_->index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    if (!world_ || !native_ || !native_->moving || native_->index < 0 || !world_->impl_->crowd) return false;
    const unsigned char state = world_->impl_->crowd->getAgent(native_->index)->targetState;
    // These states exclude the valid one hasPath() tests for, so the two are never true together.
    // Both are false after a failed request too, so wait for this to turn false, then ask
    // hasPath().
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    // Zero also means no world or native state, so it does not prove arrival by itself.
    return world_ && native_ ? world_->impl_->remainingDistance(*native_) : 0.0f;
}

glm::vec3 NavMeshAgent::velocity() const {
    if (!world_ || !native_ || native_->index < 0 || !world_->impl_->crowd) return glm::vec3(0.0f);
    // This is the crowd's actual velocity, not the one it desires.
    const float* v = world_->impl_->crowd->getAgent(native_->index)->vel;
    return {v[0], v[1], v[2]};
}

bool NavMeshAgent::isOnNavMesh() const { return native_ && native_->index >= 0; }

const FieldTable& NavMeshAgent::fieldTable() {
    // The table holds pointers to the fields, not the setters, so a write through them does not
    // itself call paramsChanged().
    static const FieldTable table = FieldTable::of<NavMeshAgent>("NavMeshAgent")
                                        .field("speed", &NavMeshAgent::speed_, "m/s", 0, 100)
                                        .field("acceleration", &NavMeshAgent::acceleration_, "m/s²", 0, 1000)
                                        .field("angularSpeed", &NavMeshAgent::angularSpeed_, "degrees/s", 0, 3600)
                                        .field("stoppingDistance", &NavMeshAgent::stoppingDistance_, "m", 0, 1000)
                                        .field("radius", &NavMeshAgent::radius_, "m", 0.05, 50)
                                        .field("height", &NavMeshAgent::height_, "m", 0.05, 50)
                                        .field("baseOffset", &NavMeshAgent::baseOffset_, "m", -100, 100)
                                        .field("updateRotation", &NavMeshAgent::updateRotation_);
    return table;
}

}  // namespace engine
