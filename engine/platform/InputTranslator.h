#pragma once
// Turns window events, already taken out of the window library's types, into
// the engine's input: window coordinates (top-left, window units) become
// pixels from the bottom-left of the drawable; the left mouse button also
// plays a one-finger touch, as a phone would see it; real fingers get small
// ids (the lowest free one, 0 first) for as long as they are down; and a
// gamepad drives the joystick axes with its left stick, the look axes with
// its right stick, and the keys of the game's buttons.
// Kept apart from SDL so that every rule here is tested without a display.

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include <glm/vec2.hpp>

#include "engine/input/AppLifecycle.h"
#include "engine/input/Key.h"

namespace engine {

class Input;

enum class GamepadButton { South, East, West, North, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

class InputTranslator {
public:
    static constexpr float kStickDeadZone = 0.2f;    // of full travel
    static constexpr float kTriggerThreshold = 0.5f; // a trigger counts as pressed past half travel

    // Window size in window units and the drawable's in pixels (they differ
    // on high-density screens). Reports the drawable size as the screen size.
    void windowResized(Input& input, glm::ivec2 window, glm::ivec2 drawable);

    void key(Input& input, Key key, bool down);
    // `fromTouch`: the library made this mouse event from a finger; it moves
    // the pointer but is not a second touch.
    void mouseMotion(Input& input, glm::vec2 windowPoint, bool fromTouch);
    void mouseButton(Input& input, int button, bool down, glm::vec2 windowPoint, bool fromTouch);
    void mouseWheel(Input& input, float notches);
    // Finger positions as fractions of the window, 0 to 1 from the top-left.
    void fingerDown(Input& input, int64_t finger, glm::vec2 normalized);
    void fingerMotion(Input& input, int64_t finger, glm::vec2 normalized);
    void fingerUp(Input& input, int64_t finger, glm::vec2 normalized);
    // Axis values -1 to 1 (sticks, y down) or 0 to 1 (triggers).
    void gamepadAxis(Input& input, GamepadAxis axis, float value);
    void gamepadButton(Input& input, GamepadButton button, bool down);
    // The window lost the keyboard or the touch screen: held keys go up and
    // touches are canceled, so nothing stays stuck.
    void focusLost(Input& input);
    // The window lost focus or was minimised (false), or has it again (true):
    // losing it also lets go of everything held, and the input reports it so
    // the game can pause as a phone app does when the player switches away.
    void windowFocus(Input& input, bool focused);
    // A lifecycle event from the system. Going to the background takes the
    // window's focus-lost path above (held keys up, touches canceled, the
    // focus lost, which pauses a level); the input then reports the event.
    void appLifecycle(Input& input, AppLifecycle event);

    glm::vec2 toPixels(glm::vec2 windowPoint) const;
    glm::vec2 normalizedToPixels(glm::vec2 normalized) const;
    // The key a gamepad button presses, if any; South also presses
    // Key::GamepadSouth, the confirm of focused buttons.
    static std::optional<Key> keyForButton(GamepadButton button);

private:
    int allocateFinger();
    void setTriggerKey(Input& input, Key key, bool& held, bool pressed);
    static void setStickAxes(Input& input, glm::vec2 stick, const char* xAxis, const char* yAxis);

    glm::ivec2 window_{1, 1};
    glm::ivec2 drawable_{1, 1};
    std::map<int64_t, int> fingers_;  // the library's finger ids to ours
    std::set<int> usedIds_;
    std::optional<int> mouseFinger_;
    glm::vec2 stick_{0.0f};       // left: "Horizontal" / "Vertical"
    glm::vec2 rightStick_{0.0f};  // right: "Look X" / "Look Y"
    bool leftTriggerHeld_ = false;
    bool rightTriggerHeld_ = false;
};

}  // namespace engine
