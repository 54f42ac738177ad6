/*
 * Turns each frame's wheel, touch and mouse input into a yaw, a pitch and a distance, and from
 * these three works out a point on a sphere around the target. The yaw and pitch start from the
 * camera's placed pose; shortly afterwards a coroutine overwrites the yaw and the distance,
 * replacing any drag made before then. Input is applied first, then the limits, then the pose, so
 * a frame never shows a pitch outside its limits.
 */
#include "game/hud/CameraMove.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

void CameraMove::start() {
    const glm::vec3 angles = transform().eulerAngles();
    // The names follow the drag axes, not the Euler axes: sideways drags change x, which turns
    // about the up axis.
    x = angles.y;
    y = angles.x;
    // The camera turns only by this script, never by a knock.
    if (auto* body = getComponent<engine::RigidBody>())
        body->setConstraints(body->constraints() | engine::RigidBodyConstraints::FreezeRotation);
    startCoroutine(settle());
}

engine::Coroutine CameraMove::settle() {
    co_await engine::seconds(kSettleDelay);
    // Only the stored values change here; the camera itself moves in update, and so not before
    // canDrag is set.
    distance = minDistance;
    x = newXValue;
}

float CameraMove::ClampAngle(float angle, float min, float max) {
    // One turn at most is removed: 365 becomes 5, which limits of 10 to 80 raise to 10, while 730
    // becomes 370 and ends at 80.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraMove::update() {
    engine::GameObject* t = target.get();
    // Tried again each frame until an object is found, and again if the target is later destroyed.
    if (!t && canDrag && !targetTag.empty()) {
        t = world().findWithTag(targetTag);
        target = t;
    }
    if (!canDrag || !t || !getComponent<engine::Camera>()) return;
    const engine::Input& input = engine::Engine::current().input();

    // The step is proportional to the distance, so zooming feels even near and far: an axis value
    // of 0.1 takes 1.0 to 1.1.
    distance += input.getAxis("Mouse ScrollWheel") * distance;
    distance = std::clamp(distance, minDistance, maxDistance);

    const int fingers = input.touchCount();
    if (fingers == 1 && input.touch(0).phase == engine::TouchPhase::Moved) {
        touch = input.touch(0);
        // With the default xSpeed of 175, a 10 pixel drag turns the camera 10 * 175 * 0.02 = 35
        // degrees.
        x += touch.deltaPosition.x * xSpeed * kDragGain;
        y -= touch.deltaPosition.y * ySpeed * kDragGain;
    }
    if (fingers >= 2) {
        const engine::Touch& a = input.touch(0);
        const engine::Touch& b = input.touch(1);
        if (a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved) {
            curDist = glm::distance(a.position, b.position);
            // Fingers moving in parallel give 0 and do not zoom. Moves of +3 and -3 pixels along
            // one axis give 6, which with a pinchSpeed of 5 changes the distance by 3.
            const float moved = glm::distance(a.deltaPosition, b.deltaPosition);
            // Fingers spreading zoom one way, closing the other. The result is
            // left unclamped until the next frame's wheel step clamps it.
            distance += moved * pinchSpeed / (curDist > lastDist ? kPinchDivisor : -kPinchDivisor);
            lastDist = curDist;
        }
    }
    if (fingers == 2) {
        x += input.getAxis("Mouse X") * xSpeed * kDragGain;
        y -= input.getAxis("Mouse Y") * ySpeed * kDragGain;
    }
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const glm::quat rotation = engine::Transform::fromEuler({y, x, 0.0f});
    const glm::vec3 goal = t->transform().position();
    const glm::vec3 orbitPoint = rotation * glm::vec3(0, 0, -distance) + glm::vec3(goal.x, goal.y + yOffset, goal.z);
    // Because cameraSpeed is a whole number, the clamp yields just 0 or 1: the default 5 puts the
    // camera on the orbit point at once, and 0 leaves its position alone while it still turns.
    const float ease = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    engine::Transform& self = transform();
    self.setPosition(self.position() + (orbitPoint - self.position()) * ease);
    self.setRotation(rotation);
}

const engine::FieldTable& CameraMove::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<CameraMove>("CameraMove")
        .field("target", &CameraMove::target)
        .field("targetTag", &CameraMove::targetTag)
        .field("distance", &CameraMove::distance, "m", 0, 1000)
        .field("cameraSpeed", &CameraMove::cameraSpeed, "per frame", 0, 100)
        .field("xSpeed", &CameraMove::xSpeed, "", 0, 10000)
        .field("ySpeed", &CameraMove::ySpeed, "", 0, 10000)
        .field("pinchSpeed", &CameraMove::pinchSpeed, "", -100, 100)
        .field("yMinLimit", &CameraMove::yMinLimit, "deg", -90, 90)
        .field("yMaxLimit", &CameraMove::yMaxLimit, "deg", -90, 90)
        .field("minDistance", &CameraMove::minDistance, "m", 0, 1000)
        .field("maxDistance", &CameraMove::maxDistance, "m", 0, 1000)
        .field("canDrag", &CameraMove::canDrag)
        .field("newXValue", &CameraMove::newXValue, "deg", -360, 360)
        .field("yOffset", &CameraMove::yOffset, "m", -1000, 1000);
    return table;
}
