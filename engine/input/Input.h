#pragma once
// The input state of one frame, read by game code: keys, the mouse pointer,
// touches, named axes and buttons, and the screen size. A backend feeds events
// into it after beginFrame; positions are pixels from the bottom-left corner.

#include <bitset>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/AppLifecycle.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualInput.h"

namespace engine {

class Input {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle
    // The gamepad's right stick, -1 to 1, right and up positive (0 without a gamepad).
    static constexpr const char* kLookXAxis = "Look X";
    static constexpr const char* kLookYAxis = "Look Y";

    // --- Read by game code ---------------------------------------------------

    bool getKey(Key key) const;      // held now
    bool getKeyDown(Key key) const;  // went down this frame (even if released again)
    bool getKeyUp(Key key) const;    // went up this frame
    // The phone's back key, which the window build maps to Escape.
    bool backKeyDown() const { return getKeyDown(Key::Escape); }
    // Held now, even when the UI took the key (see takeKey).
    bool getKeyIgnoringTaken(Key key) const;

    // Whether the game's window has the player's attention: false from the
    // moment it loses focus or is minimised until it gets focus again. A
    // headless run always has it unless a script says otherwise.
    bool appFocused() const { return appFocused_; }
    // The window lost focus this frame: the moment a phone game pauses. Going
    // to the background raises it too, so the game has one place to pause.
    bool appFocusLost() const { return appFocusLost_; }
    // The system reported this lifecycle event this frame.
    bool appEvent(AppLifecycle event) const;
    // Between going to the background and coming back to the foreground.
    bool inBackground() const { return inBackground_; }

    // Last known pointer position; (0, 0) until the pointer first moves.
    glm::vec2 mousePosition() const { return pointerPosition_; }
    bool getMouseButton(int button) const;  // false for a button outside 0-2
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    // Wheel notches this frame, positive away from the player.
    float mouseScrollDelta() const { return pointerTaken_ ? 0.0f : scrollNotches_; }

    // Touches listed this frame, in the order their fingers went down. A touch
    // that ended or was canceled stays listed for exactly one frame.
    int touchCount() const { return pointerTaken_ ? 0 : static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index outside [0, touchCount()).
    const Touch& touch(int index) const;

    // Named axes: "Mouse X" / "Mouse Y" (pointer movement this frame, pixels x
    // 0.1, Y up), "Mouse ScrollWheel" (notches this frame x 0.1), "Horizontal" /
    // "Vertical" (virtual joystick or keys, -1 to 1), "Look X" / "Look Y"
    // (the right stick), "VSlider" and any axis a
    // widget set in the virtual layer. An unknown name logs one error and reads 0.
    // The engine does not smooth axes, so getAxis reads the same as getAxisRaw:
    // the raw value is already what the submarine steers by, at any frame rate.
    float getAxis(std::string_view name) const { return getAxisRaw(name); }
    float getAxisRaw(std::string_view name) const;

    // Named buttons: "Fire1" is the left mouse button or LeftControl. An unknown
    // name logs one error and reads false.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // Screen size in pixels; (0, 0) until a backend reports it.
    glm::ivec2 screenSize() const { return screenSize_; }

    VirtualInput& virtualInput() { return virtual_; }
    const VirtualInput& virtualInput() const { return virtual_; }

    // --- Fed by the engine and backends --------------------------------------

    // Starts a frame: clears edges and deltas, drops touches that ended last
    // frame, and makes the remaining touches Stationary.
    void beginFrame();

    // A down for a key already held (auto-repeat) changes nothing.
    void keyEvent(Key key, bool down);
    // The UI used this press (focus navigation, a focused button's confirm):
    // the key reads as not held, with no down or up edge, from now until the
    // frame after it is released, so game code does not act on it as well.
    void takeKey(Key key);
    // takeKey for every key held or pressed now.
    void takeAllKeys();
    // Something drawn over the whole game (a full-screen ad) used this frame's
    // pointer: until the next frame begins no touch is listed, the mouse
    // buttons read as up with no edges, and "Mouse X", "Mouse Y" and the
    // wheel read 0, so neither the UI nor game code acts on it.
    void takePointer() { pointerTaken_ = true; }
    bool pointerTaken() const { return pointerTaken_; }
    // The window gained or lost focus (or was minimised and restored).
    void setAppFocused(bool focused);
    // A lifecycle event from the system, read by appEvent for this frame.
    // Leaving the foreground also loses the focus (setAppFocused(false)), and
    // coming back regains it, exactly as the desktop window's focus does.
    void appLifecycle(AppLifecycle event);
    // The first move only places the pointer, so a cursor entering the window
    // does not read as a jump on "Mouse X" / "Mouse Y".
    void pointerMove(glm::vec2 position);
    void pointerButton(int button, bool down);  // buttons outside 0-2 are ignored
    void scroll(float notches);

    // A begin for a finger that is already down cancels its old touch first.
    // Move, end and cancel for a finger that is not down are ignored. A touch
    // that begins and ends in the same frame reads Began this frame and
    // Ended (or Canceled) the next, so neither edge is lost.
    void touchBegin(int fingerId, glm::vec2 position);
    void touchMove(int fingerId, glm::vec2 position);
    void touchEnd(int fingerId, glm::vec2 position);
    void touchCancel(int fingerId);

    // Width and height in pixels; a non-positive size is ignored with a warning.
    void setScreenSize(int width, int height);

private:
    struct TrackedTouch {
        Touch touch;
        // Set when a touch ends in the frame it began, so it can read Began now.
        std::optional<TouchPhase> endsNextFrame;
    };

    TrackedTouch* findLiveTouch(int fingerId);
    static void moveTouch(TrackedTouch& tracked, glm::vec2 position);
    static void finishTouch(TrackedTouch& tracked, TouchPhase phase);
    float keyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const;
    void reportUnknown(std::set<std::string, std::less<>>& reported, std::string_view kind,
                       std::string_view name) const;

    std::bitset<kKeyCount> keysHeld_;
    std::bitset<kKeyCount> keysDown_;
    std::bitset<kKeyCount> keysUp_;
    std::bitset<kKeyCount> keysTaken_;
    bool appFocused_ = true;
    bool appFocusLost_ = false;
    bool inBackground_ = false;
    std::bitset<kAppLifecycleCount> appEvents_;

    bool pointerTaken_ = false;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 pointerDelta_{0.0f};
    bool pointerPlaced_ = false;
    std::bitset<kMouseButtonCount> buttonsHeld_;
    std::bitset<kMouseButtonCount> buttonsDown_;
    std::bitset<kMouseButtonCount> buttonsUp_;
    float scrollNotches_ = 0.0f;

    std::vector<TrackedTouch> touches_;
    glm::ivec2 screenSize_{0, 0};
    VirtualInput virtual_;

    // Names already reported, so a typo read every frame logs once, not 60 times a second.
    mutable std::set<std::string, std::less<>> reportedAxes_;
    mutable std::set<std::string, std::less<>> reportedButtons_;
};

}  // namespace engine
