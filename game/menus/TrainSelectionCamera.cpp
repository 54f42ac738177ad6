/*
 * Each frame turns the camera part of the way towards target and moves it part of the way towards
 * _Target, then looks at the touch if the garage allows swipes. CheckForTouch turns the phases of
 * the first touch into a start and a current point, and CheckForPosChange turns their difference
 * into a new local position for _Target. A swipe therefore moves the point, and the camera glides
 * after it from the next frame on. ChangeTrainCamera swaps both points and sets the swipe limits.
 */
#include "game/menus/TrainSelectionCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/menus/TrainSelectionHandler.h"

void TrainSelectionCamera::start() {
    if (engine::GameObject* ui = trainSelectionUI.get()) ui->setActive(true);
    const glm::vec2 screen(engine::Engine::current().input().screenSize());
    // On a 1920 by 1080 screen the zone runs from 240 to 1680 across and from 108 to 972 in
    // height.
    xTouchLowerPos = kZoneMarginX * screen.x;
    xTouchHigherPos = screen.x - kZoneMarginX * screen.x;
    yTouchLowerPos = screen.y * kZoneMarginY;
    yTouchHigherPos = screen.y - screen.y * kZoneMarginY;
}

void TrainSelectionCamera::update() {
    if (!_Target) _Target = _StaticPos;
    engine::Transform& self = transform();
    const float dt = world().time().deltaTime();
    if (engine::GameObject* look = target.get()) {
        const glm::vec3 dir = look->transform().position() - self.position();
        // With the camera on the look-at point there is no direction to turn to, so the rotation
        // is kept.
        if (glm::length(dir) > 1e-6f) {
            const glm::quat wanted = engine::Transform::lookRotation(dir);
            // At damping 3 a frame of 0.02 s covers 6% of the remaining angle. A frame of 0.5 s
            // would give 1.5, and the clamp makes it land on the goal instead of passing it.
            self.setRotation(glm::slerp(self.rotation(), wanted, std::clamp(dt * rotationDamping, 0.0f, 1.0f)));
        }
    }
    if (engine::GameObject* goal = _Target.get()) {
        const float t = std::clamp(dt * fHeightDamping, 0.0f, 1.0f);
        self.setPosition(self.position() + (goal->transform().position() - self.position()) * t);
    }
    const TrainSelectionHandler* garage = TrainSelectionHandler::Instance();
    if (garage && garage->isCamRotation) CheckForTouch();
}

void TrainSelectionCamera::CheckForTouch() {
    const engine::Input& input = engine::Engine::current().input();
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.touch(0);
    const auto follow = [&] {
        _touchPosInScreen = touch.position;
        _currentTouchPoint = touch.position;
        CheckForPosChange();
    };
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        if (_bIsTouch) return;
        _bIsTouch = true;
        _touchPosInScreen = touch.position;
        _startTouchPoint = touch.position;
        return;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        if (!_bIsTouch) return;
        // The last bit of movement before the finger lifted still counts.
        _bIsTouch = false;
        follow();
        return;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        // Movement counts only after a Began has set the start point, so a finger already down
        // when swipes are switched on does not make the view jump.
        if (_bIsTouch) follow();
        return;
    }
}

void TrainSelectionCamera::CheckForPosChange() {
    // Judged by where the last step ended: a swipe that leaves the zone stops
    // moving the point for the rest of that touch.
    if (_startTouchPoint.x < xTouchLowerPos || _startTouchPoint.x > xTouchHigherPos ||
        _startTouchPoint.y < yTouchLowerPos || _startTouchPoint.y > yTouchHigherPos)
        return;
    // A move of +100 pixels in x adds 2 units, while +50 in y takes 1 unit away: the point moves
    // against the finger in height.
    _targetStartPos.x += (_currentTouchPoint.x - _startTouchPoint.x) / kPixelsPerUnit;
    _targetStartPos.y -= (_currentTouchPoint.y - _startTouchPoint.y) / kPixelsPerUnit;
    _targetStartPos.x = std::clamp(_targetStartPos.x, xLowerLimit, xHigherLimit);
    _targetStartPos.y = std::clamp(_targetStartPos.y, yLowerLimit, yHigherLimit);
    if (engine::GameObject* goal = _Target.get()) goal->transform().setLocalPosition(_targetStartPos);
    // The next step measures from here, so each pixel of movement is counted once.
    _startTouchPoint = _currentTouchPoint;
}

void TrainSelectionCamera::ChangeTrainCamera(engine::Ref<engine::GameObject> _target,
                                             engine::Ref<engine::GameObject> _trainEngineTarget) {
    engine::GameObject* point = _target.get();
    if (!point) {
        // Only the point glided to changes here; the camera keeps its look-at point.
        _Target = _StaticPos;
        fHeightDamping = 2.0f;
        return;
    }
    _Target = _target;
    target = _trainEngineTarget;
    // Swipes write a local position, so the start is read in local space too. A point at x 4, y
    // 1.5 may then move between 2 and 6 in x and between 0 and 4.5 in y; z stays as it is.
    _targetStartPos = point->transform().localPosition();
    xLowerLimit = _targetStartPos.x - 2.0f;
    xHigherLimit = _targetStartPos.x + 2.0f;
    yLowerLimit = 0.0f;
    yHigherLimit = _targetStartPos.y + 3.0f;
}

const engine::FieldTable& TrainSelectionCamera::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<TrainSelectionCamera>("TrainSelectionCamera")
                                                .field("fHeightDamping", &TrainSelectionCamera::fHeightDamping, "/s", 0, 100)
                                                .field("trainSelectionUI", &TrainSelectionCamera::trainSelectionUI)
                                                .field("_StaticPos", &TrainSelectionCamera::_StaticPos)
                                                .field("target", &TrainSelectionCamera::target)
                                                .field("rotationDamping", &TrainSelectionCamera::rotationDamping, "/s", 0, 100);
    return table;
}
