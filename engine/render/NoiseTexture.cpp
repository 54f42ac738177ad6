/*
 * Builds tiling value noise on the CPU and turns it into colour or normal-map textures. Both
 * texture makers clamp the shape first, then hand a fill function to a deferred texture; that
 * function calls field() for heights and converts them to RGBA bytes. The output depends only on
 * the arguments, and both textures repeat because the heights wrap at the edges.
 */
#include "engine/render/NoiseTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A repeatable value for lattice point (x, y) of one octave.
float lattice(uint32_t x, uint32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, which the hash relies on. The low 24 bits fit a float
    // exactly, giving 0 to 1 inclusive.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// At least one cell keeps the modulo in field() from dividing by zero. Clamping twice changes
// nothing, so field() can safely repeat it.
NoiseShape checked(NoiseShape s) {
    s.size = std::clamp(s.size, 2, 2048);
    s.cells = std::max(s.cells, 1);
    s.octaves = std::clamp(s.octaves, 1, 8);
    return s;
}

}  // namespace

// Sums octaves, each with twice the cells and half the strength of the one before, blending four
// lattice values per pixel.
std::vector<float> NoiseTexture::field(const NoiseShape& raw) {
    const NoiseShape s = checked(raw);
    const size_t n = static_cast<size_t>(s.size);
    std::vector<float> out(n * n, 0.0f);
    float amplitude = 1.0f, total = 0.0f;
    int cells = s.cells;
    for (int o = 0; o < s.octaves; ++o) {
        // At most eight octaves fit inside the step of 31, so adjacent seeds share no octave: seed
        // 1 uses 31 to 38, seed 2 starts at 62.
        const uint32_t seed = s.seed * 31u + static_cast<uint32_t>(o);
        const uint32_t c = static_cast<uint32_t>(cells);
        for (size_t y = 0; y < n; ++y) {
            // With n = 256 and 4 cells, row 96 gives 1.5: lattice row 1, halfway to row 2.
            const float fy = static_cast<float>(y) / static_cast<float>(n) * static_cast<float>(cells);
            const uint32_t y0 = static_cast<uint32_t>(fy);
            const float ty = smooth(fy - static_cast<float>(y0));
            for (size_t x = 0; x < n; ++x) {
                const float fx = static_cast<float>(x) / static_cast<float>(n) * static_cast<float>(cells);
                const uint32_t x0 = static_cast<uint32_t>(fx);
                const float tx = smooth(fx - static_cast<float>(x0));
                // Lattice points wrap at the cell count, so the picture tiles.
                const float a = lattice(x0 % c, y0 % c, seed), b = lattice((x0 + 1) % c, y0 % c, seed);
                const float d = lattice(x0 % c, (y0 + 1) % c, seed), e = lattice((x0 + 1) % c, (y0 + 1) % c, seed);
                const float top = a + (b - a) * tx, bottom = d + (e - d) * tx;
                out[y * n + x] += amplitude * (top + (bottom - top) * ty);
            }
        }
        total += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    // Three octaves total 1 + 0.5 + 0.25 = 1.75, so dividing brings the sum back to 0 to 1.
    for (float& v : out) v = std::clamp(v / total, 0.0f, 1.0f);
    return out;
}

std::shared_ptr<Texture> NoiseTexture::colour(std::string name, const NoiseShape& raw, Color low, Color high) {
    const NoiseShape s = checked(raw);
    // Captured by value, so the function needs nothing from this call's stack. The clamped size
    // matches the pixel count field() returns.
    auto t = Texture::deferred(std::move(name), s.size, s.size, [s, low, high](std::vector<uint8_t>& rgba) {
        const std::vector<float> h = field(s);
        rgba.resize(h.size() * 4);
        for (size_t i = 0; i < h.size(); ++i) {
            const Color c = Color::lerp(low, high, h[i]);
            rgba[i * 4] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    });
    t->setWrap(TextureWrap::Repeat);
    t->setMipmaps(true);
    return t;
}

// Needs size x size heights, row by row, with size above zero.
void NoiseTexture::normalsFromHeights(const std::vector<float>& h, int size, float depth, std::vector<uint8_t>& rgba) {
    const size_t n = static_cast<size_t>(size);
    rgba.resize(n * n * 4);
    // Callers add n - 1 rather than subtract 1, since an unsigned index would underflow at 0.
    auto at = [&](size_t x, size_t y) { return h[(y % n) * n + (x % n)]; };
    for (size_t y = 0; y < n; ++y) {
        for (size_t x = 0; x < n; ++x) {
            // Slopes by central differences, wrapping; v rises up the
            // picture, so its slope runs against the row number.
            const float du = (at(x + 1, y) - at(x + n - 1, y)) * 0.5f * depth;
            const float dv = (at(x, y + n - 1) - at(x, y + 1)) * 0.5f * depth;
            const float len = std::sqrt(du * du + dv * dv + 1.0f);
            const float nx = -du / len, ny = -dv / len, nz = 1.0f / len;
            uint8_t* p = &rgba[(y * n + x) * 4];
            // Maps -1..1 to 0..255; flat ground becomes 128, 128, 255.
            p[0] = static_cast<uint8_t>(std::lround((nx * 0.5f + 0.5f) * 255.0f));
            p[1] = static_cast<uint8_t>(std::lround((ny * 0.5f + 0.5f) * 255.0f));
            p[2] = static_cast<uint8_t>(std::lround((nz * 0.5f + 0.5f) * 255.0f));
            p[3] = 255;
        }
    }
}

std::shared_ptr<Texture> NoiseTexture::normalMap(std::string name, const NoiseShape& raw, float depth) {
    const NoiseShape s = checked(raw);
    auto t = Texture::deferred(std::move(name), s.size, s.size, [s, depth](std::vector<uint8_t>& rgba) {
        normalsFromHeights(field(s), s.size, depth, rgba);
    });
    t->setWrap(TextureWrap::Repeat);
    t->setMipmaps(true);
    return t;
}

}  // namespace engine
