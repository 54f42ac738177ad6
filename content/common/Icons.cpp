#include "content/common/Icons.h"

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

}  // namespace

std::shared_ptr<engine::Sprite> soundOn() {
    static auto sprite = speaker(true);
    return sprite;
}

std::shared_ptr<engine::Sprite> soundOff() {
    static auto sprite = speaker(false);
    return sprite;
}

}  // namespace content::icons
