#pragma once
// Works the UI without a pointer: the arrow keys (and the gamepad's D-pad,
// which presses them) move a focus between buttons, and the confirm key
// (Return, or the gamepad's bottom button) presses the focused one as a
// finger would, down on the key's press, up and click on its release.
//
// What can have the focus: the interactable, active Selectables of the
// topmost root canvas that has any, counting only those that are on top at
// their centre, so a page drawn over others (the pause page over a result
// page) takes the focus from what lies below it. A canvas is left alone
// while it holds an active Joystick (a level's controls: there the arrows
// steer the submarine) or has keyboardNavigation off; a level's pages and
// every menu are navigated.
//
// No focus shows until a navigation key is first used; that first press
// shows it on the top-left button without moving. A pointer press hides it
// again. Keys the navigator acts on are taken from the input (Input::takeKey),
// so game code never sees them too: Return on a paused level's Resume does
// not also call an air strike. Keys pressed while nothing can be focused are
// left to the game.

#include <optional>

#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace engine {

class Input;
class OverlayBuilder;
class Selectable;
class UiSystem;

class FocusNavigator {
public:
    // Half-angle of the cone of a direction, in degrees: a button within it
    // is preferred; with none there, the nearest one on that side is taken.
    static constexpr float kConeHalfAngleDegrees = 45.0f;
    // Width of the frame drawn round the focused button, in pixels.
    static constexpr float kFrameWidth = 4.0f;

    explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

    // Reads this frame's keys and pointer presses; the UI calls it after it
    // has handed the pointer to the widgets.
    void update(Input& input);
    // Draws the frame round the focused button when the focus is shown.
    void draw(OverlayBuilder& overlay) const;
    // Drops the focus and any key press in progress (a scene is unloading).
    void reset();

    // The focused widget while the focus is shown, else null.
    Selectable* focused() const;

private:
    void setFocus(Selectable* selectable);
    void hide();
    void finishPress(bool canceled);

    UiSystem& ui_;
    Ref<Selectable> focus_;
    bool shown_ = false;
    // The widget held down by the confirm key, and that key.
    bool pressing_ = false;
    Ref<Selectable> pressed_;
    Key pressKey_ = Key::Return;
};

}  // namespace engine
