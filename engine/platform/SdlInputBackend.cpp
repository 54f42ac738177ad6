/*
 * Drains SDL's event queue on each poll and sorts the events by type. Input goes through the
 * translator, which calls the Input, while quit and close requests go to the window. Small helpers
 * turn SDL's button and axis numbers into the translator's terms, and a number without a match
 * drops the event. Gamepads are opened when SDL announces them and kept until they are removed or
 * the backend is destroyed.
 */
#include "engine/platform/SdlInputBackend.h"

#include <SDL.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlKeyMap.h"
#include "engine/platform/Window.h"

namespace engine {

// The open controllers by SDL's instance id, which stays with a device while it is connected. Each
// pointer holds one open reference that must be closed once, here or on removal.
struct SdlInputBackend::Gamepads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
    // Closing needs the gamepad subsystem still running, and the Window shuts that down, so the
    // backend must be destroyed before its window.
    ~Gamepads() {
        for (auto& [id, c] : open) SDL_GameControllerClose(c);
    }
};

namespace {

// SDL names the face buttons by letter and the engine by position, so A becomes the bottom one,
// South. Buttons not listed, such as the stick clicks, give nullopt and are dropped by poll.
std::optional<GamepadButton> button(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
    }
}

std::optional<GamepadAxis> axis(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

// Left, right and middle become 0, 1 and 2. SDL numbers them 1, 3 and 2, so subtracting one would
// swap right and middle. Other buttons give -1.
int mouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

SdlInputBackend::SdlInputBackend(Window& window) : window_(window), gamepads_(std::make_unique<Gamepads>()) {}
// Defined here, where Gamepads is complete, because the unique_ptr has to delete it.
SdlInputBackend::~SdlInputBackend() = default;

int SdlInputBackend::connectedGamepads() const { return static_cast<int>(gamepads_->open.size()); }

void SdlInputBackend::poll(Input& input, double) {
    // The first poll reports the size itself, as a window that keeps its opening size need not
    // send a resize event. It comes before the queue is read, so the first positions are already
    // scaled properly.
    if (!sized_) {
        translator_.windowResized(input, window_.size(), window_.drawableSize());
        sized_ = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // This just sets a flag on the window; events behind it in the queue are still delivered
        // in this poll.
        case SDL_QUIT: window_.requestClose(); break;
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize, which merely reports the same size twice.
            // The sizes are asked of the window because the event gives window units and not
            // pixels.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                translator_.windowResized(input, window_.size(), window_.drawableSize());
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                translator_.windowFocus(input, false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                translator_.windowFocus(input, true);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                window_.requestClose();
            }
            break;
        // A phone's lifecycle. Going to the background pauses the game the same
        // way as the desktop window losing focus (see InputTranslator).
        case SDL_APP_WILLENTERBACKGROUND: translator_.appLifecycle(input, AppLifecycle::WillEnterBackground); break;
        case SDL_APP_DIDENTERBACKGROUND: translator_.appLifecycle(input, AppLifecycle::DidEnterBackground); break;
        case SDL_APP_WILLENTERFOREGROUND: translator_.appLifecycle(input, AppLifecycle::WillEnterForeground); break;
        case SDL_APP_DIDENTERFOREGROUND: translator_.appLifecycle(input, AppLifecycle::DidEnterForeground); break;
        case SDL_APP_LOWMEMORY: translator_.appLifecycle(input, AppLifecycle::LowMemory); break;
        case SDL_APP_TERMINATING: translator_.appLifecycle(input, AppLifecycle::Terminating); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys with no engine equivalent are dropped here.
            if (auto k = keyFromSdlKey(e.key.keysym.sym, e.key.keysym.scancode))
                translator_.key(input, *k, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            translator_.mouseMotion(input, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                    e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = mouseButton(e.button.button); b >= 0)
                translator_.mouseButton(input, b, e.type == SDL_MOUSEBUTTONDOWN,
                                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                        e.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            float notches = static_cast<float>(e.wheel.y);
            // A flipped wheel (natural scrolling) reports the opposite sign, so a y of -1 is
            // turned back into 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            translator_.mouseWheel(input, notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches the library made from the mouse are ours to make.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL already gives finger positions as fractions of the window, so they need no
            // scaling here.
            const glm::vec2 n(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) translator_.fingerDown(input, e.tfinger.fingerId, n);
            else if (e.type == SDL_FINGERMOTION) translator_.fingerMotion(input, e.tfinger.fingerId, n);
            else translator_.fingerUp(input, e.tfinger.fingerId, n);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event `which` is a device index, good for opening but liable to change,
            // so the map is keyed by the instance id read from the opened pad. SDL also sends this
            // event for pads already plugged in at start.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                gamepads_->open[id] = c;
                const char* name = SDL_GameControllerName(c);
                Log::info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, unlike in the added event. A pad that was never
            // opened is not found and changes nothing.
            if (auto it = gamepads_->open.find(e.cdevice.which); it != gamepads_->open.end()) {
                SDL_GameControllerClose(it->second);
                gamepads_->open.erase(it);
                // A pad that is gone sends no button releases, so its keys would stay down. The
                // release covers everything held, on the keyboard and touches as well.
                translator_.focusLost(input);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = button(e.cbutton.button)) translator_.gamepadButton(input, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's range is -32768 to 32767, so full negative travel comes out just below -1 and
            // the translator clamps it. For a trigger, 16384 gives slightly over 0.5 and counts as
            // pressed, while 16383 does not.
            if (auto a = axis(e.caxis.axis)) translator_.gamepadAxis(input, *a, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        default: break;
        }
    }
}

}  // namespace engine
