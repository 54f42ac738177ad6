/*
 * Drives the vibrator against SDL's virtual gamepads. The vibrator is handed no gamepad and has to
 * find the open ones through SDL. A pad with motors writes what it is asked into felt, which the
 * tests compare with the number that lastRumbled reports.
 */
#include "engine/platform/SdlGamepadVibrator.h"

#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <vector>

namespace {

struct Rumble {
    Uint16 low, high;
};

// SDL's own virtual gamepads stand for real ones: one with motors, which
// records what it is asked, and one without.
class GamepadVibration : public ::testing::Test {
protected:
    std::vector<Rumble> felt;

    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

    // Plugs in a virtual gamepad and opens it, as the window's input does.
    SDL_GameController* plugIn(bool motors) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // The rumble callback is a plain function pointer, so its lambda cannot capture; SDL
        // passes userdata back as its first argument, which leads to felt.
        desc.userdata = this;
        if (motors)
            desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
                static_cast<GamepadVibration*>(self)->felt.push_back({low, high});
                return 0;
            };
        // The result is a device index, negative on failure; the open below then gives null, which
        // the first test asserts against.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        return SDL_GameControllerOpen(index);
    }
};

TEST_F(GamepadVibration, RumblesEveryOpenGamepadWithMotorsAtFullStrength) {
    SDL_GameController* bare = plugIn(false);
    SDL_GameController* pad = plugIn(true);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_NE(bare, nullptr) << SDL_GetError();
    engine::SdlGamepadVibrator vibrator;
    vibrator.vibrate(50);
    EXPECT_EQ(vibrator.lastRumbled(), 1) << "the gamepad without motors is left alone";
    ASSERT_FALSE(felt.empty());
    EXPECT_EQ(felt.back().low, 0xFFFF);
    EXPECT_EQ(felt.back().high, 0xFFFF);
    vibrator.vibrate(0);
    // One entry in total shows that vibrate(50) made a single request and vibrate(0) added none.
    EXPECT_EQ(felt.size(), 1u) << "no time asks for nothing";
    SDL_GameControllerClose(pad);
    SDL_GameControllerClose(bare);
}

TEST_F(GamepadVibration, DoesNothingWithoutAGamepadThatCanRumble) {
    engine::SdlGamepadVibrator vibrator;
    vibrator.vibrate(50);
    EXPECT_EQ(vibrator.lastRumbled(), 0);
    SDL_GameController* bare = plugIn(false);
    vibrator.vibrate(50);
    EXPECT_EQ(vibrator.lastRumbled(), 0);
    SDL_GameControllerClose(bare);
    // The vibrator outlives the subsystem here. TearDown quits it once more, which SDL ignores for
    // a subsystem already stopped.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    vibrator.vibrate(50);
    EXPECT_EQ(vibrator.lastRumbled(), 0) << "nor without the window's gamepad support";
    EXPECT_TRUE(felt.empty());
}

}  // namespace
