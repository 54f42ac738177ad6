#include "engine/render/NoiseTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The field stays within 0 to 1, varies, is the same for the same seed,
// and tiles: the step across the wrap is no larger than steps inside it.
TEST(NoiseTexture, FieldTilesAndRepeats) {
    const engine::NoiseShape shape{64, 4, 3, 9};
    const auto a = engine::NoiseTexture::field(shape), b = engine::NoiseTexture::field(shape);
    ASSERT_EQ(a.size(), 64u * 64u);
    EXPECT_EQ(a, b);
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_GE(*lo, 0.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(*hi - *lo, 0.2f);
    float inside = 0.0f, across = 0.0f;
    for (size_t y = 0; y < 64; ++y) {
        for (size_t x = 0; x + 1 < 64; ++x) inside = std::max(inside, std::abs(a[y * 64 + x + 1] - a[y * 64 + x]));
        across = std::max(across, std::abs(a[y * 64] - a[y * 64 + 63]));
        across = std::max(across, std::abs(a[y] - a[63 * 64 + y]));
    }
    EXPECT_LE(across, inside * 1.5f);
    EXPECT_NE(engine::NoiseTexture::field({64, 4, 3, 10}), a);
}

// A normal leans away from the way the ground rises: down the slope in u,
// and in v, which rises up the picture (towards row 0).
TEST(NoiseTexture, NormalsLeanDownhill) {
    const int n = 8;
    std::vector<float> risingU(n * n), risingV(n * n), flat(n * n, 0.5f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            risingU[static_cast<size_t>(y * n + x)] = static_cast<float>(x) / n;
            risingV[static_cast<size_t>(y * n + x)] = static_cast<float>(n - 1 - y) / n;
        }
    std::vector<uint8_t> rgba;
    const size_t mid = (3 * n + 3) * 4;
    engine::NoiseTexture::normalsFromHeights(flat, n, 4.0f, rgba);
    EXPECT_EQ(rgba[mid], 128);
    EXPECT_EQ(rgba[mid + 1], 128);
    EXPECT_EQ(rgba[mid + 2], 255);
    engine::NoiseTexture::normalsFromHeights(risingU, n, 4.0f, rgba);
    EXPECT_LT(rgba[mid], 100);
    EXPECT_EQ(rgba[mid + 1], 128);
    engine::NoiseTexture::normalsFromHeights(risingV, n, 4.0f, rgba);
    EXPECT_EQ(rgba[mid], 128);
    EXPECT_LT(rgba[mid + 1], 100);
}

}  // namespace
