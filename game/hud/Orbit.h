#pragma once
// The level's follow camera: it trails the submarine `distance` metres behind
// its heading, eases its height and heading after it and looks at it. While
// swiping is on, a one-finger swipe that starts in the middle of the screen
// (or the gamepad's right stick) turns the view around the submarine and
// raises or lowers it, and the swipe coasts on after the finger lifts. With
// swiping off, the right stick still swings the view round the submarine at
// the follow height. Distances and heights are in units of `scale` metres,
// so one set of numbers suits hulls of any size. Runs after all other
// per-frame work.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/render/CameraFollow.h"

class Orbit : public engine::CameraFollow {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    static engine::Ref<Orbit> instance;  // the active follow camera

    static constexpr float kMinSwipeHeight = 3.5f;   // units, while swiping is on
    static constexpr float kMaxSwipeHeight = 10.0f;
    static constexpr float kInertia = 0.9f;          // swipe velocity kept per frame
    static constexpr float kSpinHeight = 6.0f;       // units, while the view spins
    static constexpr float kSpinStep = 0.5f;         // degrees per frame of the spin
    // Full travel of the right stick moves the view as a finger moving this
    // many pixels a frame would.
    static constexpr float kStickPixelsPerFrame = 20.0f;

    float height = 1.0f;                 // units above the submarine's pivot; set to 1 at start
    float distance = 3.5f;               // units behind, measured flat; set to 3.5 at start
    glm::vec3 touch_initialPos{0.0f};    // pixels: the finger at the previous swipe step
    float sensitivity = 0.1f;            // swipe gain
    engine::Ref<engine::GameObject> player;
    // With no player, the first active object with this tag is taken as it
    // (a level wakes its submarine only when it starts); empty: none is looked for.
    std::string playerTag;
    // The swipe zone in pixels from the bottom-left corner, computed at start.
    float x_point = 0.0f, y_point = 0.0f, width_point = 0.0f, height_point = 0.0f;
    bool isScreenTouched = false;        // a swipe is in progress
    float x_diff = 0.0f, y_diff = 0.0f;  // pixels the finger moved in the last swipe step
    float offsetX = 0.0f, offsetY = 0.0f;  // swipe velocity, decaying by kInertia per frame
    // Degrees; y is the heading offset swiping changes, x is reset by each swipe step.
    glm::vec3 rot_offset{0.0f};
    float damp_height = 10.0f;           // height easing rate per second; set to 10 at start
    float damp_rotation = 50.0f;         // heading easing rate per second; set to 50 at start
    bool isrotateCam = false;            // while swiping is on, spin the view
    bool isSwipeOn = false;
    // Metres per unit of height and distance: 1 keeps them in metres; a level
    // of large hulls sets more so the camera trails clear of the stern.
    float scale = 1.0f;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    void SwipeOn() { isSwipeOn = true; }
    void SwipeOff() { isSwipeOn = false; }
    // One swipe step; the camera runs it itself every frame while swiping is on.
    void SwipeToRotateCam();

private:
    void dragStep(glm::vec2 pointer);
};
