#include "content/common/Icons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace content::icons {

namespace {

constexpr int kSize = 64;

std::shared_ptr<engine::Texture> speaker(bool on) {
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
    return texture;
}

// White where the distance from the centre lies between `inner` and 1 (of the
// radius), with a soft edge of about a pixel.
std::shared_ptr<engine::Texture> round(const char* name, float inner) {
    constexpr int size = 128;
    auto texture = engine::Texture::solid(name, engine::Color(0, 0, 0, 0), size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp(std::min((1.0f - d) * r, (d - inner) * r + (inner <= 0 ? 1e9f : 0.0f)), 0.0f, 1.0f);
            if (a > 0) texture->setPixel(x, y, engine::Color(1, 1, 1, a));
        }
    return texture;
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

std::shared_ptr<engine::Texture> arrowhead() {
    auto texture = engine::Texture::solid("Arrow", engine::Color(0, 0, 0, 0), kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Row 0 is the top: the tip, widening to the base with a notch cut in it.
            const float across = std::abs(x + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            const float down = (y + 0.5f) / kSize;
            const bool inside = across < down * 0.9f && down < 0.95f && !(down > 0.7f && across < (down - 0.7f) * 2.0f);
            if (inside) texture->setPixel(x, y, engine::Color(1, 1, 1, 1));
        }
    return texture;
}

// Inside a polygon (even-odd rule).
template <size_t N>
bool inPolygon(float x, float y, const float (&px)[N], const float (&py)[N]) {
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
    return inside;
}

// A five-pointed star, point up, for rating.
std::shared_ptr<engine::Texture> fivePointStar() {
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
            if (inPolygon(x + 0.5f, y + 0.5f, cx, cy)) texture->setPixel(x, y, engine::Color(1, 1, 1, 1));
        }
    return texture;
}

// Three dots, one linked to the other two: passing something on.
std::shared_ptr<engine::Texture> linkedDots() {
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
    return texture;
}


// A picture drawn from a test of which points are inside it, in pixels of a
// 64 x 64 grid with y down; each pixel's alpha is the share of its 4 x 4
// sample points inside, so the edges come out smooth.
template <class Inside>
std::shared_ptr<engine::Texture> drawn(const char* name, Inside inside) {
    auto texture = engine::Texture::solid(name, engine::Color(0, 0, 0, 0), kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
            if (hits > 0) texture->setPixel(x, y, engine::Color(1, 1, 1, hits / 16.0f));
        }
    return texture;
}

bool inCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r; }
bool inBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
// Within `r` of the segment from (x0, y0) to (x1, y1): a stroke with round ends.
bool inStroke(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - x0 - t * dx, y - y0 - t * dy) <= r;
}

// A round upright: a body from y0 to y1 with a pointed nose above it.
bool inRound(float x, float y, float cx, float halfWidth, float noseTop, float bodyTop, float bottom) {
    if (inBox(x, y, cx - halfWidth, bodyTop, cx + halfWidth, bottom)) return true;
    if (y < noseTop || y > bodyTop) return false;
    // An ogive: the half width grows as the root of the way down the nose.
    const float t = (y - noseTop) / (bodyTop - noseTop);
    return std::abs(x - cx) <= halfWidth * std::sqrt(t);
}

std::shared_ptr<engine::Texture> drawBinoculars() {
    return drawn("Binoculars", [](float x, float y) {
        // Two barrels, wide at the eyepieces below, joined by a bridge; the
        // lenses show as holes.
        const bool barrels = inStroke(x, y, 20, 14, 18, 40, 8.0f) || inStroke(x, y, 44, 14, 46, 40, 8.0f);
        const bool eyes = inCircle(x, y, 18, 44, 13) || inCircle(x, y, 46, 44, 13);
        const bool bridge = inBox(x, y, 26, 22, 38, 30) || inCircle(x, y, 32, 26, 5);
        const bool lenses = inCircle(x, y, 18, 45, 7.0f) || inCircle(x, y, 46, 45, 7.0f);
        return (barrels || eyes || bridge) && !lenses;
    });
}

std::shared_ptr<engine::Texture> drawPause() {
    return drawn("Pause", [](float x, float y) {
        return inStroke(x, y, 22, 14, 22, 50, 6.5f) || inStroke(x, y, 42, 14, 42, 50, 6.5f);
    });
}

std::shared_ptr<engine::Texture> drawShell() {
    return drawn("Shell", [](float x, float y) {
        // The shell with a gap for its driving band, and a flash round its nose.
        const bool body = inRound(x, y, 32, 10, 8, 26, 56) && !inBox(x, y, 0, 42, 64, 45);
        const bool flash = (inStroke(x, y, 10, 10, 16, 16, 2.2f) || inStroke(x, y, 54, 10, 48, 16, 2.2f) ||
                            inStroke(x, y, 6, 26, 14, 26, 2.2f) || inStroke(x, y, 58, 26, 50, 26, 2.2f));
        return body || flash;
    });
}

std::shared_ptr<engine::Texture> drawAirStrike() {
    return drawn("AirStrike", [](float x, float y) {
        // An aeroplane seen from above, nose up: fuselage, swept wings, tailplane.
        const bool fuselage = inStroke(x, y, 32, 6, 32, 56, 4.5f);
        const float wx[] = {32, 60, 60, 32, 4, 4};
        const float wy[] = {20, 34, 40, 32, 40, 34};
        const float tx[] = {32, 46, 46, 32, 18, 18};
        const float ty[] = {48, 56, 60, 56, 60, 56};
        return fuselage || inPolygon(x, y, wx, wy) || inPolygon(x, y, tx, ty);
    });
}

std::shared_ptr<engine::Texture> drawMissile() {
    return drawn("Missile", [](float x, float y) {
        // Upright: a long body with a pointed nose, fins at the tail and its flame below.
        const bool body = inRound(x, y, 32, 6, 4, 18, 48);
        const float fx[] = {26, 26, 16, 16};
        const float fy[] = {34, 48, 56, 46};
        const float gx[] = {38, 38, 48, 48};
        const float gy[] = {34, 48, 56, 46};
        const bool flame = inStroke(x, y, 32, 52, 32, 60, 3.0f);
        return body || inPolygon(x, y, fx, fy) || inPolygon(x, y, gx, gy) || flame;
    });
}

std::shared_ptr<engine::Texture> drawMachineGun() {
    return drawn("MachineGun", [](float x, float y) {
        // Three rounds side by side, their cases cut from their bullets.
        for (float cx : {16.0f, 32.0f, 48.0f}) {
            const bool round = inRound(x, y, cx, 5.5f, 8, 24, 54) && !inBox(x, y, 0, 27, 64, 29.5f);
            if (round) return true;
        }
        return false;
    });
}

std::shared_ptr<engine::Texture> drawCoin() {
    return drawn("Coin", [](float x, float y) {
        // A disc with a raised rim and a bar across its face.
        const float d = std::hypot(x - 32, y - 32);
        const bool face = d <= 29 && !(d > 22 && d < 25.5f);
        const bool mark = inBox(x, y, 29, 17, 35, 47);
        return face && !(d < 22 && !mark && d > 19);
    });
}

std::shared_ptr<engine::Texture> drawBubbles() {
    return drawn("Bubbles", [](float x, float y) {
        // Three bubbles rising, each a ring.
        auto bubble = [&](float cx, float cy, float r) {
            const float d = std::hypot(x - cx, y - cy);
            return d <= r && d >= r - 3.5f;
        };
        return bubble(22, 44, 13) || bubble(42, 22, 10) || bubble(48, 50, 7);
    });
}
}  // namespace

const engine::SpriteAtlas& atlas() {
    // Made at load, all at once: the pictures are planned now and painted
    // when a backend first uploads the texture.
    static const engine::SpriteAtlas icons("Icons", {
        {"Ring", 128, 128, [] { return round("Ring", 0.82f); }},
        {"Disc", 128, 128, [] { return round("Disc", 0.0f); }},
        {"SoundOn", kSize, kSize, [] { return speaker(true); }},
        {"SoundOff", kSize, kSize, [] { return speaker(false); }},
        {"Arrow", kSize, kSize, arrowhead},
        {"Star", kSize, kSize, fivePointStar},
        {"Share", kSize, kSize, linkedDots},
        {"Binoculars", kSize, kSize, drawBinoculars},
        {"Pause", kSize, kSize, drawPause},
        {"Shell", kSize, kSize, drawShell},
        {"AirStrike", kSize, kSize, drawAirStrike},
        {"Missile", kSize, kSize, drawMissile},
        {"MachineGun", kSize, kSize, drawMachineGun},
        {"Coin", kSize, kSize, drawCoin},
        {"Bubbles", kSize, kSize, drawBubbles},
    });
    return icons;
}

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

std::shared_ptr<engine::Sprite> arrow() { return atlas().sprite("Arrow"); }

std::shared_ptr<engine::Sprite> lens() {
    static auto sprite = spyglass();
    return sprite;
}

std::shared_ptr<engine::Sprite> ring() { return atlas().sprite("Ring"); }

std::shared_ptr<engine::Sprite> disc() { return atlas().sprite("Disc"); }

std::shared_ptr<engine::Sprite> soundOn() { return atlas().sprite("SoundOn"); }

std::shared_ptr<engine::Sprite> soundOff() { return atlas().sprite("SoundOff"); }

std::shared_ptr<engine::Sprite> star() { return atlas().sprite("Star"); }

std::shared_ptr<engine::Sprite> share() { return atlas().sprite("Share"); }

std::shared_ptr<engine::Sprite> binoculars() { return atlas().sprite("Binoculars"); }

std::shared_ptr<engine::Sprite> pause() { return atlas().sprite("Pause"); }

std::shared_ptr<engine::Sprite> shell() { return atlas().sprite("Shell"); }

std::shared_ptr<engine::Sprite> airStrike() { return atlas().sprite("AirStrike"); }

std::shared_ptr<engine::Sprite> missile() { return atlas().sprite("Missile"); }

std::shared_ptr<engine::Sprite> machineGun() { return atlas().sprite("MachineGun"); }

std::shared_ptr<engine::Sprite> coin() { return atlas().sprite("Coin"); }

std::shared_ptr<engine::Sprite> bubbles() { return atlas().sprite("Bubbles"); }

}  // namespace content::icons
