#include "content/common/Icons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace content::icons {

namespace {

constexpr int kSize = 64;

std::shared_ptr<engine::Sprite> speaker(bool on) {
    auto texture = engine::Texture::solid(on ? "SoundOn" : "SoundOff", engine::Color(0, 0, 0, 0), kSize, kSize);
    const engine::Color white(1, 1, 1, 1);
    const engine::Color red(0.95f, 0.25f, 0.2f, 1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y) - kSize / 2.0f;
            bool body = x >= 10 && x < 22 && std::abs(fy) < 8;
            bool cone = x >= 22 && x < 34 && std::abs(fy) < 8 + (fx - 22) * 1.2f;
            if (body || cone) texture->setPixel(x, y, white);
            if (on) {
                for (float radius : {14.0f, 22.0f}) {
                    float d = std::hypot(fx - 30.0f, fy);
                    if (fx > 38 && std::abs(d - radius) < 1.8f && std::abs(fy) < radius * 0.8f)
                        texture->setPixel(x, y, white);
                }
            } else if (x > 38 && x < 58 && (std::abs(fy - (fx - 48)) < 1.8f || std::abs(fy + (fx - 48)) < 1.8f)) {
                texture->setPixel(x, y, red);
            }
        }
    }
    return engine::Sprite::fromTexture(texture);
}

// White where the distance from the centre lies between `inner` and 1 (of the
// radius), with a soft edge of about a pixel.
std::shared_ptr<engine::Sprite> round(const char* name, float inner) {
    constexpr int size = 128;
    auto texture = engine::Texture::solid(name, engine::Color(0, 0, 0, 0), size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp(std::min((1.0f - d) * r, (d - inner) * r + (inner <= 0 ? 1e9f : 0.0f)), 0.0f, 1.0f);
            if (a > 0) texture->setPixel(x, y, engine::Color(1, 1, 1, a));
        }
    return engine::Sprite::fromTexture(texture);
}

std::shared_ptr<engine::Sprite> spyglass() {
    constexpr int size = 512;
    // Drawn the first time the binoculars are raised, not at every level's start.
    auto texture = engine::Texture::deferred("Lens", size, size, [](std::vector<uint8_t>& rgba) {
        constexpr float r = size / 2.0f;
        constexpr float rim = 0.86f;  // where the rim's shade starts, of the radius
        rgba.assign(static_cast<size_t>(size) * size * 4, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
                const float d = std::hypot(dx, dy);
                float alpha = 0.0f;
                if (d >= 1.0f) {
                    alpha = 0.97f;
                } else if (d > rim) {
                    // The rim darkens smoothly to the body of the tube.
                    const float t = (d - rim) / (1.0f - rim);
                    alpha = 0.97f * t * t * (3.0f - 2.0f * t);
                } else {
                    // Hair-lines through the centre, broken at the middle, with a
                    // mark every tenth of the radius.
                    const float line = 1.2f / r;
                    const bool across = std::abs(dy) < line && std::abs(dx) > 0.06f;
                    const bool upright = std::abs(dx) < line && std::abs(dy) > 0.06f;
                    const float tick = 0.1f;
                    const bool acrossMark = std::abs(dy) < 0.025f && std::abs(std::fmod(std::abs(dx), tick)) < line &&
                                            std::abs(dx) > 0.06f && std::abs(dx) < 0.55f;
                    const bool uprightMark = std::abs(dx) < 0.025f && std::abs(std::fmod(std::abs(dy), tick)) < line &&
                                             std::abs(dy) > 0.06f && std::abs(dy) < 0.55f;
                    if (across || upright || acrossMark || uprightMark) alpha = 0.7f;
                }
                if (alpha <= 0.0f) continue;
                uint8_t* p = &rgba[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4];
                p[0] = 3;
                p[1] = 5;
                p[2] = 8;
                p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
    });
    return engine::Sprite::fromTexture(texture);
}

std::shared_ptr<engine::Sprite> arrowhead() {
    auto texture = engine::Texture::solid("Arrow", engine::Color(0, 0, 0, 0), kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Row 0 is the top: the tip, widening to the base with a notch cut in it.
            const float across = std::abs(x + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            const float down = (y + 0.5f) / kSize;
            const bool inside = across < down * 0.9f && down < 0.95f && !(down > 0.7f && across < (down - 0.7f) * 2.0f);
            if (inside) texture->setPixel(x, y, engine::Color(1, 1, 1, 1));
        }
    return engine::Sprite::fromTexture(texture);
}

// A five-pointed star, point up, for rating.
std::shared_ptr<engine::Sprite> fivePointStar() {
    auto texture = engine::Texture::solid("Star", engine::Color(0, 0, 0, 0), kSize, kSize);
    // Ten corners, outer and inner by turns, the first at the top (row 0).
    float cx[10], cy[10];
    for (int i = 0; i < 10; ++i) {
        const float angle = 3.14159265f * static_cast<float>(i) / 5.0f;
        const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * kSize;
        cx[i] = kSize / 2.0f + radius * std::sin(angle);
        cy[i] = kSize * 0.52f - radius * std::cos(angle);
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;  // even-odd crossings of a ray to the right
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((cy[i] > py) != (cy[j] > py) && px < (cx[j] - cx[i]) * (py - cy[i]) / (cy[j] - cy[i]) + cx[i])
                    inside = !inside;
            if (inside) texture->setPixel(x, y, engine::Color(1, 1, 1, 1));
        }
    return engine::Sprite::fromTexture(texture);
}

// Three dots, one linked to the other two: passing something on.
std::shared_ptr<engine::Sprite> linkedDots() {
    auto texture = engine::Texture::solid("Share", engine::Color(0, 0, 0, 0), kSize, kSize);
    const float ax = 18, ay = 32, bx = 46, by = 14, cx = 46, cy = 50;
    auto toSegment = [](float px, float py, float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - x0 - t * dx, py - y0 - t * dy);
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float dot =
                std::min({std::hypot(px - ax, py - ay), std::hypot(px - bx, py - by), std::hypot(px - cx, py - cy)});
            const float line = std::min(toSegment(px, py, ax, ay, bx, by), toSegment(px, py, ax, ay, cx, cy));
            const float a = std::clamp(std::max(8.5f - dot, 2.5f - line), 0.0f, 1.0f);
            if (a > 0) texture->setPixel(x, y, engine::Color(1, 1, 1, a));
        }
    return engine::Sprite::fromTexture(texture);
}

}  // namespace

std::shared_ptr<engine::Texture> seaBand() {
    constexpr int w = 1280, h = 160;
    // Drawn when a screen first shows it, so a headless run never pays for it.
    static auto texture = engine::Texture::deferred("SeaBand", w, h, [](std::vector<uint8_t>& rgba) {
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x);
            // Two swells of different length make the crest look less regular.
            const float crest = 60.0f + 14.0f * std::sin(fx * 0.011f) + 7.0f * std::sin(fx * 0.037f + 1.3f);
            for (int y = 0; y < h; ++y) {
                const float below = static_cast<float>(y) - crest;  // rows from the top
                if (below < -2.0f) continue;
                const float depth = std::clamp(below / (h - crest), 0.0f, 1.0f);
                const bool foam = below < 2.0f;
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4];
                p[0] = static_cast<uint8_t>(foam ? 150 : 12 - 8 * depth);
                p[1] = static_cast<uint8_t>(foam ? 210 : 70 - 40 * depth);
                p[2] = static_cast<uint8_t>(foam ? 235 : 120 - 60 * depth);
                p[3] = static_cast<uint8_t>(foam ? 200 : 230);
            }
        }
    });
    return texture;
}

std::shared_ptr<engine::Sprite> arrow() {
    static auto sprite = arrowhead();
    return sprite;
}

std::shared_ptr<engine::Sprite> lens() {
    static auto sprite = spyglass();
    return sprite;
}

std::shared_ptr<engine::Sprite> ring() {
    static auto sprite = round("Ring", 0.82f);
    return sprite;
}

std::shared_ptr<engine::Sprite> disc() {
    static auto sprite = round("Disc", 0.0f);
    return sprite;
}

std::shared_ptr<engine::Sprite> soundOn() {
    static auto sprite = speaker(true);
    return sprite;
}

std::shared_ptr<engine::Sprite> soundOff() {
    static auto sprite = speaker(false);
    return sprite;
}

std::shared_ptr<engine::Sprite> star() {
    static auto sprite = fivePointStar();
    return sprite;
}

std::shared_ptr<engine::Sprite> share() {
    static auto sprite = linkedDots();
    return sprite;
}

}  // namespace content::icons
