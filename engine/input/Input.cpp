/*
 * Collects raw key, pointer, touch and lifecycle events into state that game code queries for one
 * frame. The order matters: beginFrame clears the edges and deltas, the event methods then add to
 * them, and the getters read the result. Held keys and buttons, the pointer position and live
 * touches carry over between frames. Taking a key or the pointer hides it in the getters and
 * leaves the recorded state alone, so tracking stays right while the UI has the input.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kMouseAxisScale = 0.1f;   // "Mouse X" / "Mouse Y" per pixel
constexpr float kScrollAxisScale = 0.1f;  // "Mouse ScrollWheel" per notch

struct NamedButton {
    std::string_view name;
    Key key;
    int mouseButton;
};

constexpr NamedButton kNamedButtons[] = {
    {"Fire1", Key::LeftControl, 0},
};

const NamedButton* findNamedButton(std::string_view name) {
    for (const NamedButton& button : kNamedButtons) {
        if (button.name == name) return &button;
    }
    return nullptr;
}

std::size_t keyIndex(Key key) { return static_cast<std::size_t>(key); }
// A negative enum value becomes a huge index, so this one comparison rejects both ends of the
// range.
bool validKey(Key key) { return keyIndex(key) < kKeyCount; }
bool validButton(int button) { return button >= 0 && button < Input::kMouseButtonCount; }

bool isFinished(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

// The range check must come first: a bitset's operator[] does not check its index. The same holds
// for the getters below.
bool Input::getKey(Key key) const { return validKey(key) && keysHeld_[keyIndex(key)] && !keysTaken_[keyIndex(key)]; }
bool Input::getKeyDown(Key key) const { return validKey(key) && keysDown_[keyIndex(key)] && !keysTaken_[keyIndex(key)]; }
bool Input::getKeyUp(Key key) const { return validKey(key) && keysUp_[keyIndex(key)] && !keysTaken_[keyIndex(key)]; }
bool Input::getKeyIgnoringTaken(Key key) const { return validKey(key) && keysHeld_[keyIndex(key)]; }

void Input::takeKey(Key key) {
    if (validKey(key)) keysTaken_[keyIndex(key)] = true;
}

void Input::takeAllKeys() {
    // keysDown_ is needed besides keysHeld_: a key pressed and released within this frame is no
    // longer held, yet its down edge would still show.
    keysTaken_ |= keysHeld_ | keysDown_;
}

void Input::setAppFocused(bool focused) {
    // Only a real change counts, so will-background followed by background raises appFocusLost_
    // once. Regaining focus in the same frame does not clear the flag, so a short loss is still
    // seen.
    if (focused == appFocused_) return;
    appFocused_ = focused;
    if (!focused) appFocusLost_ = true;
}

bool Input::appEvent(AppLifecycle event) const {
    const int i = static_cast<int>(event);
    return i >= 0 && i < kAppLifecycleCount && appEvents_[static_cast<std::size_t>(i)];
}

void Input::appLifecycle(AppLifecycle event) {
    const int i = static_cast<int>(event);
    if (i < 0 || i >= kAppLifecycleCount) return;
    // Recorded for every valid event; low-memory and terminating do nothing more and leave focus
    // and inBackground_ as they were.
    appEvents_[static_cast<std::size_t>(i)] = true;
    if (leavesForeground(event)) {
        inBackground_ = true;
        setAppFocused(false);
    } else if (returnsToForeground(event)) {
        inBackground_ = false;
        setAppFocused(true);
    }
}

bool Input::getMouseButton(int button) const { return !pointerTaken_ && validButton(button) && buttonsHeld_[button]; }
bool Input::getMouseButtonDown(int button) const { return !pointerTaken_ && validButton(button) && buttonsDown_[button]; }
bool Input::getMouseButtonUp(int button) const { return !pointerTaken_ && validButton(button) && buttonsUp_[button]; }

// While the pointer is taken touchCount() is 0, so every index throws. The reference points into
// touches_: do not keep it past the next touchBegin or beginFrame, which can move or erase the
// entries.
const Touch& Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("touch index " + std::to_string(index) + " outside 0.." +
                                std::to_string(touchCount() - 1));
    }
    return touches_[static_cast<std::size_t>(index)].touch;
}

// Opposite directions cancel and alternates do not add up: A with D gives 1 - 1 = 0, A with
// LeftArrow gives -1, not -2.
float Input::keyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const {
    const bool minus = getKey(negative) || getKey(negativeAlt);
    const bool plus = getKey(positive) || getKey(positiveAlt);
    return static_cast<float>(plus) - static_cast<float>(minus);
}

float Input::getAxisRaw(std::string_view name) const {
    if (name == "Mouse X") return pointerTaken_ ? 0.0f : pointerDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return pointerTaken_ ? 0.0f : pointerDelta_.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return mouseScrollDelta() * kScrollAxisScale;
    // The joystick widget, when pushed, wins; when centred the keys steer, so
    // the desktop build plays without touching the screen.
    if (name == "Horizontal" || name == "Vertical") {
        const float widget = virtual_.axis(name);
        if (widget != 0.0f) return widget;
        return name == "Horizontal"
                   ? keyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow)
                   : keyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow);
    }
    // The names listed here are known even before anything sets them, so reading them early logs
    // no error. Any other name counts as known once the virtual layer has it.
    if (name == "VSlider" || name == kLookXAxis || name == kLookYAxis || virtual_.hasAxis(name)) return virtual_.axis(name);
    reportUnknown(reportedAxes_, "axis", name);
    return 0.0f;
}

bool Input::getButton(std::string_view name) const {
    if (const NamedButton* button = findNamedButton(name)) {
        // The key and the mouse button are tested separately, so taking the pointer silences the
        // mouse half while the key still fires.
        return getKey(button->key) || getMouseButton(button->mouseButton);
    }
    reportUnknown(reportedButtons_, "button", name);
    return false;
}

bool Input::getButtonDown(std::string_view name) const {
    if (const NamedButton* button = findNamedButton(name)) {
        return getKeyDown(button->key) || getMouseButtonDown(button->mouseButton);
    }
    reportUnknown(reportedButtons_, "button", name);
    return false;
}

bool Input::getButtonUp(std::string_view name) const {
    if (const NamedButton* button = findNamedButton(name)) {
        return getKeyUp(button->key) || getMouseButtonUp(button->mouseButton);
    }
    reportUnknown(reportedButtons_, "button", name);
    return false;
}

// Const because the getters call it; the sets it fills are mutable. Their transparent comparison
// looks a string_view up without building a string, so repeated reads of an unknown name stay
// cheap.
void Input::reportUnknown(std::set<std::string, std::less<>>& reported, std::string_view kind,
                          std::string_view name) const {
    if (reported.find(name) != reported.end()) return;
    reported.emplace(name);
    Log::error("Input: unknown " + std::string(kind) + " \"" + std::string(name) + "\"");
}

void Input::beginFrame() {
    keysDown_.reset();
    keysUp_.reset();
    // A taken key stays taken while held; its release was hidden last frame.
    keysTaken_ &= keysHeld_;
    appFocusLost_ = false;
    appEvents_.reset();
    pointerTaken_ = false;
    buttonsDown_.reset();
    buttonsUp_.reset();
    pointerDelta_ = glm::vec2(0.0f);
    scrollNotches_ = 0.0f;

    // Must run before the loop below, which may set Ended or Canceled: erasing afterwards would
    // drop those touches before anyone read them. A tap within one frame reads Began in frame 1,
    // Ended in frame 2, and is erased here in frame 3.
    std::erase_if(touches_, [](const TrackedTouch& tracked) { return isFinished(tracked.touch); });
    for (TrackedTouch& tracked : touches_) {
        tracked.touch.deltaPosition = glm::vec2(0.0f);
        if (tracked.endsNextFrame) {
            tracked.touch.phase = *tracked.endsNextFrame;
            tracked.endsNextFrame.reset();
        } else {
            tracked.touch.phase = TouchPhase::Stationary;
        }
    }
}

void Input::keyEvent(Key key, bool down) {
    if (!validKey(key)) return;
    const std::size_t i = keyIndex(key);
    if (down == keysHeld_[i]) return;
    keysHeld_[i] = down;
    (down ? keysDown_ : keysUp_)[i] = true;
}

void Input::pointerMove(glm::vec2 position) {
    // Sums all moves of the frame. With the pointer at x 10, moves to 14 and then 20 give 4 + 6 =
    // 10 pixels, which "Mouse X" reads as 1.0.
    if (pointerPlaced_) pointerDelta_ += position - pointerPosition_;
    pointerPosition_ = position;
    pointerPlaced_ = true;
}

void Input::pointerButton(int button, bool down) {
    if (!validButton(button) || down == buttonsHeld_[button]) return;
    buttonsHeld_[button] = down;
    (down ? buttonsDown_ : buttonsUp_)[button] = true;
}

void Input::scroll(float notches) { scrollNotches_ += notches; }

// At most one entry per finger is live, since touchBegin finishes the old one first. An entry
// waiting for its deferred end is skipped too, so a finger that lifts and lands again in one frame
// gets a separate touch. The pointer is valid only until touches_ changes size.
Input::TrackedTouch* Input::findLiveTouch(int fingerId) {
    for (TrackedTouch& tracked : touches_) {
        if (tracked.touch.fingerId == fingerId && !isFinished(tracked.touch) && !tracked.endsNextFrame) {
            return &tracked;
        }
    }
    return nullptr;
}

void Input::moveTouch(TrackedTouch& tracked, glm::vec2 position) {
    Touch& touch = tracked.touch;
    if (position == touch.position) return;
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // Began outranks Moved, so a touch that starts and moves in one frame still shows its start;
    // the movement remains in deltaPosition.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void Input::finishTouch(TrackedTouch& tracked, TouchPhase phase) {
    if (tracked.touch.phase == TouchPhase::Began) {
        tracked.endsNextFrame = phase;
    } else {
        tracked.touch.phase = phase;
    }
}

void Input::touchBegin(int fingerId, glm::vec2 position) {
    // A lost "finger up" (the app was paused mid-touch) must not leave a touch
    // that never ends.
    if (TrackedTouch* old = findLiveTouch(fingerId)) finishTouch(*old, TouchPhase::Canceled);
    touches_.push_back({Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began, 1}, std::nullopt});
}

void Input::touchMove(int fingerId, glm::vec2 position) {
    if (TrackedTouch* tracked = findLiveTouch(fingerId)) moveTouch(*tracked, position);
}

void Input::touchEnd(int fingerId, glm::vec2 position) {
    if (TrackedTouch* tracked = findLiveTouch(fingerId)) {
        // Moving first keeps the lift position and its delta. The order also matters for the
        // phase: moveTouch may set Moved, which finishTouch then replaces with Ended.
        moveTouch(*tracked, position);
        finishTouch(*tracked, TouchPhase::Ended);
    }
}

void Input::touchCancel(int fingerId) {
    if (TrackedTouch* tracked = findLiveTouch(fingerId)) finishTouch(*tracked, TouchPhase::Canceled);
}

void Input::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warning("Input: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    screenSize_ = glm::ivec2(width, height);
}

}  // namespace engine
