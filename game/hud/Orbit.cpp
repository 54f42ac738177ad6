#include "game/hud/Orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

engine::Ref<Orbit> Orbit::instance;

namespace {
// Eases an angle in degrees towards another along the shorter way round.
float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

const engine::MethodTable& Orbit::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<Orbit>()
                                                 .method("SwipeOn", &Orbit::SwipeOn)
                                                 .method("SwipeOff", &Orbit::SwipeOff)
                                                 .method("SwipeToRotateCam", &Orbit::SwipeToRotateCam);
    return table;
}

void Orbit::awake() { instance = this; }

void Orbit::start() {
    // The zone leaves the screen's edges to the joystick, the buttons and the
    // radar, so a swipe starts only in the open water in the middle.
    const glm::vec2 screen(engine::Engine::current().input().screenSize());
    x_point = screen.x * 0.25f;
    y_point = screen.y / 5.0f;
    width_point = screen.x - screen.x / 2.71f;
    height_point = screen.y - screen.y / 6.0f;
    // These replace whatever the scene set: every level starts from the same view.
    damp_height = 10.0f;
    damp_rotation = 50.0f;
    height = 1.0f;
    distance = 3.5f;
}

void Orbit::lateUpdate() {
    if (isSwipeOn) {
        SwipeToRotateCam();
    } else {
        // Swiping off: the stick swings the heading only; the height stays the follow height.
        const float stick = engine::Engine::current().input().getAxisRaw(engine::Input::kLookXAxis);
        rot_offset.y -= stick * kStickPixelsPerFrame * sensitivity;
    }
    engine::GameObject* sub = player.get();
    if (!sub && !playerTag.empty()) {
        sub = world().findWithTag(playerTag);
        player = sub;
    }
    if (!sub) return;
    const engine::Transform& goal = sub->transform();
    engine::Transform& self = transform();
    const float dt = world().time().deltaTime();

    const float wantedYaw = goal.eulerAngles().y - rot_offset.y;
    const float wantedHeight = goal.position().y + height * scale;
    const float y = self.position().y + (wantedHeight - self.position().y) * std::clamp(damp_height * dt, 0.0f, 1.0f);
    const float yaw = lerpAngle(self.eulerAngles().y, wantedYaw, damp_rotation * dt);

    glm::vec3 p = goal.position() + engine::Transform::fromEuler({0, yaw, 0}) * glm::vec3(0, 0, -distance * scale);
    p.y = y;
    self.setPosition(p);
    self.lookAt(goal.position());
}

void Orbit::SwipeToRotateCam() {
    if (isrotateCam) {
        height = kSpinHeight;
        rot_offset.y += kSpinStep;
    }
    const engine::Input& input = engine::Engine::current().input();
    if (input.touchCount() == 1) {
        // The first finger is where the pointer is on a touch screen, and the
        // left mouse button plays that finger on the desktop.
        const engine::Touch& t = input.touch(0);
        const glm::vec2 p = t.position;
        const bool inZone = x_point < p.x && p.x < width_point && y_point < p.y && p.y < height_point;
        if (t.phase == engine::TouchPhase::Began && inZone) {
            touch_initialPos = glm::vec3(p, 0.0f);
            isScreenTouched = true;
            dragStep(p);
        } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            isScreenTouched = false;
        } else if (isScreenTouched) {
            dragStep(p);
        }
    } else {
        isScreenTouched = false;
    }
    // The right stick pushes the view as a finger would; centred, it leaves
    // the swipe's own velocity alone so a swipe still coasts.
    const glm::vec2 stick(input.getAxisRaw(engine::Input::kLookXAxis),
                          input.getAxisRaw(engine::Input::kLookYAxis));
    if (stick.x != 0.0f) offsetX = stick.x * kStickPixelsPerFrame * sensitivity;
    if (stick.y != 0.0f) offsetY = stick.y * kStickPixelsPerFrame * sensitivity;

    offsetX *= kInertia;
    offsetY *= kInertia;
    rot_offset.x = 0.0f;
    rot_offset.y -= offsetX;
    height = std::clamp(height - offsetY, kMinSwipeHeight, kMaxSwipeHeight);
}

void Orbit::dragStep(glm::vec2 pointer) {
    x_diff = pointer.x - touch_initialPos.x;
    y_diff = pointer.y - touch_initialPos.y;
    touch_initialPos = glm::vec3(pointer, 0.0f);
    if (std::abs(x_diff) > 0.001f) offsetX = x_diff * sensitivity;
    if (std::abs(y_diff) > 0.001f) offsetY = y_diff * sensitivity;
}

const engine::FieldTable& Orbit::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Orbit>("Orbit")
                                                .field("sensitivity", &Orbit::sensitivity, "", 0, 10)
                                                .field("player", &Orbit::player)
                                                .field("playerTag", &Orbit::playerTag)
                                                .field("rot_offset", &Orbit::rot_offset, "deg")
                                                .field("isrotateCam", &Orbit::isrotateCam)
                                                .field("scale", &Orbit::scale, "m", 0.01, 100);
    return table;
}
