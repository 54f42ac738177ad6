#pragma once
// The garage camera: glides to its resting anchor, keeps turning towards a
// look-at point and, while the garage allows it (isCamRotation), lets the
// first finger move the point it glides to by swiping inside the middle of
// the screen, 1 unit per 50 pixels, within limits set by ChangeTrainCamera.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class TrainSelectionCamera : public engine::Component {
public:
    static constexpr float kPixelsPerUnit = 50.0f;  // swipe pixels that move the target 1 unit
    static constexpr float kZoneMarginX = 0.125f;   // of the width, left out on each side
    static constexpr float kZoneMarginY = 0.1f;     // of the height, left out at top and bottom

    // Scene inputs.
    float fHeightDamping = 3.0f;                       // per second: how fast the camera glides
    engine::Ref<engine::GameObject> trainSelectionUI;  // the garage interface, shown at start
    engine::Ref<engine::GameObject> _StaticPos;        // the resting anchor
    engine::Ref<engine::GameObject> target;            // the point the camera turns towards
    float rotationDamping = 3.0f;                      // per second: how fast the camera turns

    // Run time.
    engine::Ref<engine::GameObject> _Target;  // the point glided to; swipes move it
    glm::vec3 _targetStartPos{0.0f};          // local position swipes give _Target
    glm::vec2 _startTouchPoint{0.0f};         // pixels: the touch at the last step
    glm::vec2 _currentTouchPoint{0.0f};       // pixels: the touch now
    glm::vec2 _touchPosInScreen{0.0f};        // pixels: the last touch read
    bool _bIsTouch = false;                   // a touch is being followed
    float xLowerLimit = 0.0f, xHigherLimit = 0.0f;  // bounds of _targetStartPos.x
    float yLowerLimit = 0.0f, yHigherLimit = 0.0f;  // bounds of _targetStartPos.y
    // The swipe zone in screen pixels (from the bottom-left), set at start.
    float xTouchLowerPos = 0.0f, xTouchHigherPos = 0.0f;
    float yTouchLowerPos = 0.0f, yTouchHigherPos = 0.0f;

    void start() override;
    void update() override;

    // Aims the camera at another point: `_target` becomes the point glided to
    // (its local position the swipes' start, within 2 units sideways and
    // heights 0 to 3 above it), `_trainEngineTarget` the point looked at. No
    // point: back to the resting anchor, gliding a little slower.
    void ChangeTrainCamera(engine::Ref<engine::GameObject> _target, engine::Ref<engine::GameObject> _trainEngineTarget);
    void CheckForTouch();
    void CheckForPosChange();

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
