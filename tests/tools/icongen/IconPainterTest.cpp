#include "tools/icongen/IconPainter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel at(const std::vector<uint8_t>& rgba, int size, float x, float y) {
    // x, y in badge units: -1 to 1, y up.
    const int px = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(size));
    const int py = static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(size));
    const uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconPainterTest, ARoundBadgeOnClearCornersWithTheBoatOnTheSea) {
    constexpr int kSize = 128;
    const auto icon = icongen::paintIcon(kSize);
    ASSERT_EQ(icon.size(), static_cast<size_t>(kSize * kSize * 4));
    // Outside the circle: clear, so the desktop's background shows.
    EXPECT_EQ(at(icon, kSize, -0.98f, 0.98f).a, 0);
    EXPECT_EQ(at(icon, kSize, 0.98f, -0.98f).a, 0);
    const Pixel rim = at(icon, kSize, 0.0f, 0.93f), hull = at(icon, kSize, 0.0f, -0.05f),
                sky = at(icon, kSize, -0.4f, 0.5f), sea = at(icon, kSize, 0.0f, -0.6f);
    for (const Pixel& p : {rim, hull, sky, sea}) EXPECT_EQ(p.a, 255);
    EXPECT_GT(rim.r, rim.b + 60);                        // brass
    EXPECT_LT(hull.r + hull.g + hull.b, 3 * 50);         // a dark silhouette
    EXPECT_GT(sky.b, 200);                               // light sky
    EXPECT_GT(sea.b, sea.r + 40);                        // blue sea...
    EXPECT_LT(sea.r + sea.g + sea.b, sky.r + sky.g + sky.b);  // ...darker than the sky
    // The badge's edge is smoothed: some pixels there are partly covered.
    int partial = 0;
    for (size_t i = 3; i < icon.size(); i += 4) partial += icon[i] > 0 && icon[i] < 255;
    EXPECT_GT(partial, kSize);
}

TEST(IconPainterTest, SizesOutsideTheRangeAreRefused) {
    EXPECT_THROW(icongen::paintIcon(icongen::kMinIconSize - 1), std::invalid_argument);
    EXPECT_THROW(icongen::paintIcon(icongen::kMaxIconSize + 1), std::invalid_argument);
    EXPECT_EQ(icongen::paintIcon(icongen::kMinIconSize).size(), static_cast<size_t>(16 * 16 * 4));
}

}  // namespace
