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

}  // namespace
