/*
 * Scales positions and forwards presses to the Input passed in, keeping just enough state to match
 * a touch's start with its later moves and end. Sizes stored by windowResized feed both position
 * conversions, so it must run first: until then window and drawable count as 1 by 1. The mouse's
 * pretend finger and the real fingers draw ids from one pool, usedIds_, and an id stays there
 * while mouseFinger_ or fingers_ holds it. Losing focus and leaving the foreground both end in
 * focusLost, which empties that state together.
 */
#include "engine/platform/InputTranslator.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {

void InputTranslator::windowResized(Input& input, glm::ivec2 window, glm::ivec2 drawable) {
    // A zero or negative size is ignored and the last good one kept, because toPixels divides by
    // the window size.
    if (window.x <= 0 || window.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return;
    window_ = window;
    drawable_ = drawable;
    input.setScreenSize(drawable.x, drawable.y);
}

glm::vec2 InputTranslator::toPixels(glm::vec2 p) const {
    const float sx = static_cast<float>(drawable_.x) / static_cast<float>(window_.x);
    const float sy = static_cast<float>(drawable_.y) / static_cast<float>(window_.y);
    // Scales window units to pixels, then flips y. With an 800-unit-high window and a 1600-pixel
    // drawable, y = 200 gives 1600 - 400 = 1200.
    return {p.x * sx, static_cast<float>(drawable_.y) - p.y * sy};
}

glm::vec2 InputTranslator::normalizedToPixels(glm::vec2 n) const {
    return {n.x * static_cast<float>(drawable_.x), (1.0f - n.y) * static_cast<float>(drawable_.y)};
}

// Takes the smallest number not in use: with 0 and 2 taken it returns 1. Whoever ends the touch
// must erase the id from usedIds_, or it is never handed out again.
int InputTranslator::allocateFinger() {
    int id = 0;
    while (usedIds_.count(id)) ++id;
    usedIds_.insert(id);
    return id;
}

void InputTranslator::key(Input& input, Key key, bool down) { input.keyEvent(key, down); }

void InputTranslator::mouseMotion(Input& input, glm::vec2 windowPoint, bool fromTouch) {
    const glm::vec2 p = toPixels(windowPoint);
    input.pointerMove(p);
    // Without a held left button there is no mouse finger, so plain hovering moves the pointer and
    // no touch.
    if (!fromTouch && mouseFinger_) input.touchMove(*mouseFinger_, p);
}

void InputTranslator::mouseButton(Input& input, int button, bool down, glm::vec2 windowPoint, bool fromTouch) {
    const glm::vec2 p = toPixels(windowPoint);
    input.pointerMove(p);
    input.pointerButton(button, down);
    // Mouse events made from a finger stop here, since that finger's own events already produce
    // the touch. Buttons other than the left never make one.
    if (fromTouch || button != 0) return;
    // A repeated down while the mouse finger exists starts no second touch, and an up without one
    // ends nothing.
    if (down && !mouseFinger_) {
        mouseFinger_ = allocateFinger();
        input.touchBegin(*mouseFinger_, p);
    } else if (!down && mouseFinger_) {
        input.touchEnd(*mouseFinger_, p);
        usedIds_.erase(*mouseFinger_);
        mouseFinger_.reset();
    }
}

void InputTranslator::mouseWheel(Input& input, float notches) { input.scroll(notches); }

void InputTranslator::fingerDown(Input& input, int64_t finger, glm::vec2 normalized) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) {
        // Down again without an up: the old touch was lost.
        input.touchCancel(it->second);
        usedIds_.erase(it->second);
        fingers_.erase(it);
    }
    // Allocated after the lost touch gave its id back, so a lone finger that held 0 gets 0 again.
    const int id = allocateFinger();
    fingers_[finger] = id;
    input.touchBegin(id, normalizedToPixels(normalized));
}

void InputTranslator::fingerMotion(Input& input, int64_t finger, glm::vec2 normalized) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) input.touchMove(it->second, normalizedToPixels(normalized));
}

void InputTranslator::fingerUp(Input& input, int64_t finger, glm::vec2 normalized) {
    auto it = fingers_.find(finger);
    // A finger still down when focusLost ran is no longer in the map. Its touch was already
    // canceled, so its later moves and lift are dropped.
    if (it == fingers_.end()) return;
    input.touchEnd(it->second, normalizedToPixels(normalized));
    usedIds_.erase(it->second);
    fingers_.erase(it);
}

std::optional<Key> InputTranslator::keyForButton(GamepadButton button) {
    switch (button) {
    case GamepadButton::South: return Key::LeftControl;  // "Fire1"
    case GamepadButton::East:
    case GamepadButton::Start: return Key::Escape;  // the back key
    case GamepadButton::Back: return Key::Tab;      // the missile button
    case GamepadButton::West: return Key::Space;
    case GamepadButton::North: return Key::Return;
    case GamepadButton::LeftShoulder: return Key::PageDown;   // throttle down
    case GamepadButton::RightShoulder: return Key::PageUp;    // throttle up
    case GamepadButton::DpadUp: return Key::UpArrow;
    case GamepadButton::DpadDown: return Key::DownArrow;
    case GamepadButton::DpadLeft: return Key::LeftArrow;
    case GamepadButton::DpadRight: return Key::RightArrow;
    }
    return std::nullopt;
}

void InputTranslator::gamepadButton(Input& input, GamepadButton button, bool down) {
    if (auto k = keyForButton(button)) input.keyEvent(*k, down);
    // In a level the bottom button is the machine gun; on a page it confirms
    // the focused button, and the UI then takes both keys.
    if (button == GamepadButton::South) input.keyEvent(Key::GamepadSouth, down);
}

void InputTranslator::windowFocus(Input& input, bool focused) {
    // Everything held is released before the input hears that the focus is gone.
    if (!focused) focusLost(input);
    input.setAppFocused(focused);
}

void InputTranslator::appLifecycle(Input& input, AppLifecycle event) {
    // The release comes before the event is reported. Nothing here gives the focus back on return;
    // that takes windowFocus with true.
    if (leavesForeground(event)) windowFocus(input, false);
    input.appLifecycle(event);
}

// Turns a stream of trigger readings into single key events: `held` refers to the trigger's own
// flag, and a reading that does not change it sends nothing.
void InputTranslator::setTriggerKey(Input& input, Key key, bool& held, bool pressed) {
    if (pressed == held) return;
    held = pressed;
    input.keyEvent(key, pressed);
}

void InputTranslator::setStickAxes(Input& input, glm::vec2 stick, const char* xAxis, const char* yAxis) {
    // Inside the dead zone the stick reads centred; beyond it the travel
    // is stretched so the edge of the zone reads 0 and full travel 1.
    auto shape = [](float v) {
        const float a = std::abs(v);
        // With a dead zone of 0.2, a reading of 0.6 becomes 0.4 / 0.8 = 0.5 and -1 stays -1.
        // Without the stretch the axis would jump from 0 to 0.2 at the edge.
        if (a <= kStickDeadZone) return 0.0f;
        return std::copysign((a - kStickDeadZone) / (1.0f - kStickDeadZone), v);
    };
    VirtualInput& vi = input.virtualInput();
    const float x = shape(stick.x), y = -shape(stick.y);  // the stick's y runs down
    // Both axes are recomputed for an event that moved one of them, so an unchanged value is not
    // written again.
    if (vi.axis(xAxis) != x) vi.setAxis(xAxis, x);
    if (vi.axis(yAxis) != y) vi.setAxis(yAxis, y);
}

void InputTranslator::gamepadAxis(Input& input, GamepadAxis axis, float value) {
    // NaN would pass through std::clamp unchanged, so it is read as centred or released.
    if (std::isnan(value)) value = 0.0f;
    switch (axis) {
    // An event carries one axis, so stick_ remembers the other and the pair is sent on together.
    case GamepadAxis::LeftX:
    case GamepadAxis::LeftY:
        (axis == GamepadAxis::LeftX ? stick_.x : stick_.y) = std::clamp(value, -1.0f, 1.0f);
        setStickAxes(input, stick_, "Horizontal", "Vertical");
        break;
    case GamepadAxis::RightX:
    case GamepadAxis::RightY:
        (axis == GamepadAxis::RightX ? rightStick_.x : rightStick_.y) = std::clamp(value, -1.0f, 1.0f);
        setStickAxes(input, rightStick_, Input::kLookXAxis, Input::kLookYAxis);
        break;
    // The comparison is strict: exactly 0.5 counts as released.
    case GamepadAxis::LeftTrigger: setTriggerKey(input, Key::PageDown, leftTriggerHeld_, value > kTriggerThreshold); break;
    case GamepadAxis::RightTrigger: setTriggerKey(input, Key::PageUp, rightTriggerHeld_, value > kTriggerThreshold); break;
    }
}

// Releases what the input reports as held, whichever device pressed it, then cancels the touches.
// Ids are needed for the cancels, so the maps are cleared afterwards; with both holders empty,
// usedIds_ can be emptied too and the next touch starts at 0.
void InputTranslator::focusLost(Input& input) {
    for (size_t k = 0; k < kKeyCount; ++k)
        if (input.getKeyIgnoringTaken(static_cast<Key>(k))) input.keyEvent(static_cast<Key>(k), false);
    for (int b = 0; b < Input::kMouseButtonCount; ++b)
        if (input.getMouseButton(b)) input.pointerButton(b, false);
    for (const auto& [finger, id] : fingers_) input.touchCancel(id);
    fingers_.clear();
    if (mouseFinger_) input.touchCancel(*mouseFinger_);
    mouseFinger_.reset();
    usedIds_.clear();
    // A trigger still pulled past the threshold presses its key again at its next reading.
    leftTriggerHeld_ = rightTriggerHeld_ = false;
}

}  // namespace engine
