#pragma once
// A touch-orbit camera around `target`: one finger turns it, two fingers
// turn it too and pinch changes its distance, the mouse wheel zooms; the
// pitch stays within yMinLimit to yMaxLimit degrees. It does nothing until
// canDrag is set. 0.3 s after it starts it moves in to minDistance and turns
// to newXValue.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/input/Touch.h"

class CameraMove : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    static constexpr double kSettleDelay = 0.3;  // seconds of game time before the opening move
    static constexpr float kDragGain = 0.02f;    // degrees per pixel, times xSpeed / ySpeed
    static constexpr float kPinchDivisor = 10.0f;

    engine::Ref<engine::GameObject> target;
    // With no target, the first active object with this tag is taken as it
    // once there is one (a level wakes its submarine only when it starts).
    std::string targetTag;
    float distance = 30.0f;        // metres from the orbit point
    int cameraSpeed = 5;           // position easing factor per frame, clamped to [0, 1]
    float xSpeed = 175.0f;         // yaw gain
    float ySpeed = 75.0f;          // pitch gain
    float pinchSpeed = 0.0f;       // pinch zoom gain
    float lastDist = 0.0f;         // pixels between the fingers at the previous pinch step
    float curDist = 0.0f;          // ... and at this one
    int yMinLimit = 10;            // pitch limits, degrees
    int yMaxLimit = 80;
    float minDistance = 0.5f;      // metres
    float maxDistance = 1.5f;
    float x = 0.0f;                // yaw, degrees
    float y = 0.0f;                // pitch, degrees
    engine::Touch touch;           // the last one-finger move
    bool canDrag = false;
    float newXValue = -15.0f;      // yaw taken kSettleDelay after start, degrees
    float yOffset = 0.0f;          // metres added to the target's height

    void start() override;
    void update() override;

    // Wraps an angle below -360 or above 360 by one turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

private:
    engine::Coroutine settle();
};
