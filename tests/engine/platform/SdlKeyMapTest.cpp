#include "engine/platform/SdlKeyMap.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using engine::keyFromSdlKeycode;

// SDL names printable keys by their character and the others by their scan
// code with bit 30 set; these are SDL2's published values.
TEST(SdlKeyMapTest, KeysMapByWhatTheyStandFor) {
    constexpr int32_t kScancodeBit = 1 << 30;
    struct Case {
        int32_t code;
        std::optional<Key> key;
    } cases[] = {
        {'a', Key::A},
        {'w', Key::W},
        {'z', Key::Z},
        {'0', Key::Digit0},
        {'9', Key::Digit9},
        {27, Key::Escape},
        {'\r', Key::Return},
        {' ', Key::Space},
        {82 | kScancodeBit, Key::UpArrow},
        {80 | kScancodeBit, Key::LeftArrow},
        {75 | kScancodeBit, Key::PageUp},
        {78 | kScancodeBit, Key::PageDown},
        {58 | kScancodeBit, Key::F1},
        {270 | kScancodeBit, Key::Escape},  // the phone's back key
        {57 | kScancodeBit, std::nullopt},  // caps lock
        {'A', std::nullopt},                // key codes are lower case
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromSdlKeycode(c.code), c.key) << c.code;
}

// The back key by its scan code too; every other key by its key code, so a
// French keyboard's A (where a QWERTY board has Q) reads as A.
TEST(SdlKeyMapTest, TheBackKeyReadsAsEscapeByEitherCode) {
    using engine::keyFromSdlKey;
    constexpr int32_t kScancodeBit = 1 << 30;
    constexpr int32_t kBackScancode = 270, kQScancode = 20, kAScancode = 4;
    struct Case {
        int32_t keycode, scancode;
        std::optional<Key> key;
    } cases[] = {
        {kBackScancode | kScancodeBit, 0, Key::Escape},  // SDLK_AC_BACK with no scan code
        {0, kBackScancode, Key::Escape},                 // SDL_SCANCODE_AC_BACK with no key code
        {'q', kBackScancode, Key::Escape},
        {27, 41, Key::Escape},
        {'a', kQScancode, Key::A},
        {0, kAScancode, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromSdlKey(c.keycode, c.scancode), c.key) << c.keycode << " " << c.scancode;
}

}  // namespace
