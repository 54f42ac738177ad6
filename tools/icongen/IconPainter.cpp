/*
 * Paints the icon by asking, for many points in a square, what colour lies there. paintIcon turns
 * each pixel into a grid of points in badge units, sample() picks the colour by testing the layers
 * from the rim inwards, and submarine() says whether a point is on the boat. The samples are
 * averaged by coverage, which smooths the edges without any drawing of lines.
 */
#include "tools/icongen/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace icongen {

namespace {

// Parts run from 0 to 1 with straight alpha. The default is fully clear, which sample() returns
// outside the circle.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kRim{0.86f, 0.68f, 0.30f, 1};
constexpr Rgba kRimShadow{0.55f, 0.40f, 0.16f, 1};
constexpr Rgba kSkyTop{0.55f, 0.80f, 0.95f, 1};
constexpr Rgba kSkyLow{0.85f, 0.93f, 0.97f, 1};
constexpr Rgba kSeaTop{0.10f, 0.42f, 0.62f, 1};
constexpr Rgba kSeaDeep{0.03f, 0.13f, 0.26f, 1};
constexpr Rgba kFoam{0.93f, 0.97f, 1.0f, 1};
constexpr Rgba kHull{0.09f, 0.11f, 0.14f, 1};

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The boat, in badge units (the badge's radius is 1, y up), bow to the right.
bool submarine(float x, float y) {
    // Hull: a long superellipse, its lower part under the waterline at y = 0.
    const float hx = (x - 0.02f) / 0.66f, hy = (y + 0.02f) / 0.14f;
    // The absolute value is needed because a negative base with a fractional power gives NaN. The
    // hull spans x from -0.64 to 0.68 and y from -0.16 to 0.12.
    if (std::pow(std::abs(hx), 2.6f) + hy * hy <= 1.0f) return true;
    // Sail: a tower leaning back, with a rounded top.
    if (y >= 0.0f && y <= 0.30f) {
        // Both edges move inwards with height: from -0.16 and 0.12 at the foot to -0.06 and 0.07
        // at the top.
        const float back = -0.16f + 0.10f * (y / 0.30f);
        const float front = 0.12f - 0.05f * (y / 0.30f);
        if (x >= back && x <= front) return true;
    }
    // Periscope and mast.
    if (x >= 0.02f && x <= 0.045f && y >= 0.28f && y <= 0.46f) return true;
    if (x >= 0.02f && x <= 0.12f && y >= 0.43f && y <= 0.46f) return true;
    if (x >= -0.09f && x <= -0.075f && y >= 0.28f && y <= 0.38f) return true;
    // Deck gun ahead of the sail.
    if (x >= 0.24f && x <= 0.30f && y >= 0.08f && y <= 0.15f) return true;
    if (x >= 0.27f && x <= 0.46f && y >= 0.115f && y <= 0.14f) return true;
    // Rudder rising at the stern.
    if (x <= -0.58f && x >= -0.74f && y >= 0.0f && y <= 0.16f - (-0.58f - x) * 0.5f) return true;
    return false;
}

// Small waves along the waterline, for the water's edge.
float waterline(float x) { return 0.018f * std::sin(x * 22.0f); }

// The order decides what covers what: the boat is tested before the water, so the hull shows dark
// below the waterline too.
Rgba sample(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r > 1.0f) return {};
    if (r > 0.88f) return mix(kRim, kRimShadow, y < 0 ? -y : 0.0f);
    if (submarine(x, y)) return kHull;
    const float surface = waterline(x);
    if (y > surface + 0.02f) return mix(kSkyLow, kSkyTop, y / 0.88f);
    if (y > surface - 0.015f) return kFoam;
    // Under a wave crest y can be just above 0 here, making the share negative; mix() clamps it to
    // 0.
    return mix(kSeaTop, kSeaDeep, -y / 0.88f);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<uint8_t> paintIcon(int size) {
    if (size < kMinIconSize || size > kMaxIconSize)
        throw std::invalid_argument("an icon is " + std::to_string(kMinIconSize) + " to " +
                                    std::to_string(kMaxIconSize) + " pixels wide, not " + std::to_string(size));
    constexpr int kGrid = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float half = static_cast<float>(size) / 2.0f;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Premultiplied sums, so the rim's anti-aliased edge keeps its colour.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    // Samples sit at the centres of the grid's cells. At size 16 the first has x =
                    // (0.125 - 8) / 8, about -0.984.
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / kGrid - half) / half;
                    const float y = (half - static_cast<float>(py) - (sy + 0.5f) / kGrid) / half;
                    const Rgba c = sample(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
            // A pixel with no coverage stays at the vector's zeros, which also avoids dividing by
            // 0.
            if (a > 0) {
                p[0] = toByte(r / a);
                p[1] = toByte(g / a);
                p[2] = toByte(b / a);
            }
            // Four rim samples of 16 give alpha 0.25, stored as 64, while the colour stays full
            // brass.
            p[3] = toByte(a / (kGrid * kGrid));
        }
    }
    return rgba;
}

}  // namespace icongen
