/*
 * Pins down how VirtualInput stores named axes: setAxis limits a value to -1..1 before axis
 * returns it, and hasAxis tells an axis set to zero from one that reads zero because it was never
 * set.
 */
#include "engine/input/VirtualInput.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VirtualInputTest, AxisNeverSetReadsZeroAndIsAbsent) {
    VirtualInput input;
    EXPECT_EQ(input.axis("VSlider"), 0.0f);
    EXPECT_FALSE(input.hasAxis("VSlider"));
}

TEST(VirtualInputTest, SetAxisClampsToUnitRangeAndKeepsTheValue) {
    struct Case {
        float value;
        float expected;
    };
    const Case cases[] = {
        {0.25f, 0.25f},
        {-0.75f, -0.75f},
        {1.0f, 1.0f},
        {1.5f, 1.0f},
        {-3.0f, -1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    // One input serves every row, so each set must replace the value before it. The infinity row
    // leaves 1 behind, which shows that NaN becomes 0 instead of being ignored.
    VirtualInput input;
    for (const Case& c : cases) {
        input.setAxis("Throttle", c.value);
        EXPECT_EQ(input.axis("Throttle"), c.expected) << "set " << c.value;
    }
    EXPECT_TRUE(input.hasAxis("Throttle"));
}

TEST(VirtualInputTest, AxesAreIndependentAndSettingZeroStillDeclares) {
    VirtualInput input;
    input.setAxis("Horizontal", -0.5f);
    input.setAxis("Vertical", 0.0f);
    EXPECT_EQ(input.axis("Horizontal"), -0.5f);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_TRUE(input.hasAxis("Vertical"));
    EXPECT_FALSE(input.hasAxis("VSlider"));
}

}  // namespace
}  // namespace engine
