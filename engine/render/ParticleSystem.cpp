#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTau = 6.2831853f;
constexpr int kSpriteSize = 64;

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Smooth value noise on a grid of `cells` across the sprite, wrapping so the
// cloud has no seam; a small integer hash gives each corner its value.
float valueNoise(float x, float y, int cells, uint32_t salt) {
    auto corner = [&](int i, int j) {
        uint32_t h = static_cast<uint32_t>((i % cells + cells) % cells) * 73856093u ^
                     static_cast<uint32_t>((j % cells + cells) % cells) * 19349663u ^ salt * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffu) / 65535.0f;
    };
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
    const float u = smoothstep(0.0f, 1.0f, fx - static_cast<float>(i)), v = smoothstep(0.0f, 1.0f, fy - static_cast<float>(j));
    const float top = corner(i, j) + (corner(i + 1, j) - corner(i, j)) * u;
    const float bottom = corner(i, j + 1) + (corner(i + 1, j + 1) - corner(i, j + 1)) * u;
    return top + (bottom - top) * v;
}

// The alpha of a sprite at (x, y), each -1 to 1 from the centre, y down the picture.
float spriteAlpha(ParticleSprite sprite, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (sprite) {
    case ParticleSprite::SoftDot: {
        const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        return a * a;
    }
    case ParticleSprite::Bubble: {
        // A thin film shows little of itself face on and most at its edge,
        // where the eye looks through more of it; a glint of the light above.
        const float film = 0.12f * (1.0f - smoothstep(0.9f, 1.0f, r));
        const float rim = smoothstep(0.62f, 0.88f, r) * (1.0f - smoothstep(0.88f, 1.0f, r));
        const float gx = x + 0.38f, gy = y + 0.38f;
        const float glint = std::exp(-(gx * gx + gy * gy) / 0.018f);
        return std::clamp(film + 0.85f * rim + glint, 0.0f, 1.0f);
    }
    case ParticleSprite::Puff: {
        const float u = 0.5f * (x + 1.0f), v = 0.5f * (y + 1.0f);
        const float n = 0.55f * valueNoise(u, v, 4, 1) + 0.3f * valueNoise(u, v, 8, 2) + 0.15f * valueNoise(u, v, 16, 3);
        const float body = std::clamp(1.0f - r * r, 0.0f, 1.0f);
        return std::clamp(body * (0.35f + 1.3f * (n - 0.35f)), 0.0f, 1.0f) * (1.0f - smoothstep(0.85f, 1.0f, r));
    }
    case ParticleSprite::Spark: {
        const float core = 1.0f - smoothstep(0.05f, 0.3f, r);
        const float halo = std::exp(-r * r * 7.0f) * (1.0f - smoothstep(0.8f, 1.0f, r));
        return std::clamp(core + 0.6f * halo, 0.0f, 1.0f);
    }
    case ParticleSprite::Chunk: {
        // A jagged outline: its reach changes with the angle round the centre.
        const float a = std::atan2(y, x);
        const float reach = 0.72f + 0.14f * std::sin(3.0f * a + 0.7f) + 0.09f * std::sin(7.0f * a + 2.1f);
        return 1.0f - smoothstep(reach - 0.05f, reach, r);
    }
    }
    return 0.0f;
}

const char* spriteName(ParticleSprite sprite) {
    switch (sprite) {
    case ParticleSprite::SoftDot: return "ParticleDot";
    case ParticleSprite::Bubble: return "ParticleBubble";
    case ParticleSprite::Puff: return "ParticlePuff";
    case ParticleSprite::Spark: return "ParticleSpark";
    case ParticleSprite::Chunk: return "ParticleChunk";
    }
    return "Particle";
}

// A key table read at `t`: the end keys hold outside it, linear between keys.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

void ParticleQuads::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

ComponentRegistry<ParticleSystem>& ParticleSystem::registry() {
    static ComponentRegistry<ParticleSystem> r;
    return r;
}

namespace {

constexpr int kAtlasColumns = 4, kAtlasRows = 2;
constexpr ParticleSprite kAllSprites[] = {ParticleSprite::SoftDot, ParticleSprite::Bubble, ParticleSprite::Puff,
                                          ParticleSprite::Spark, ParticleSprite::Chunk};

// Writes the sprite's alpha into a white picture `stride` pixels wide, from (left, top).
void drawSprite(ParticleSprite sprite, std::vector<uint8_t>& rgba, int stride, int left, int top) {
    for (int py = 0; py < kSpriteSize; ++py) {
        for (int px = 0; px < kSpriteSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / kSpriteSize * 2 - 1;
            const float y = (static_cast<float>(py) + 0.5f) / kSpriteSize * 2 - 1;
            const float a = std::clamp(spriteAlpha(sprite, x, y), 0.0f, 1.0f);
            rgba[static_cast<size_t>(((top + py) * stride + left + px) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
}

// The sprites side by side in one picture, so that every effect of a blend
// shares one material and one draw, whatever its sprite.
const std::shared_ptr<Texture>& spriteAtlas() {
    static const std::shared_ptr<Texture> atlas = [] {
        constexpr int w = kAtlasColumns * kSpriteSize, h = kAtlasRows * kSpriteSize;
        auto t = Texture::deferred("ParticleSprites", w, h, [](std::vector<uint8_t>& rgba) {
            rgba.assign(static_cast<size_t>(w * h * 4), 255);
            for (ParticleSprite s : kAllSprites) {
                const int i = static_cast<int>(s);
                drawSprite(s, rgba, w, (i % kAtlasColumns) * kSpriteSize, (i / kAtlasColumns) * kSpriteSize);
            }
            // The unused cells are clear.
            for (int i = static_cast<int>(std::size(kAllSprites)); i < kAtlasColumns * kAtlasRows; ++i)
                for (int py = 0; py < kSpriteSize; ++py)
                    for (int px = 0; px < kSpriteSize; ++px)
                        rgba[static_cast<size_t>((((i / kAtlasColumns) * kSpriteSize + py) * w + (i % kAtlasColumns) * kSpriteSize + px) * 4 + 3)] = 0;
        });
        t->setWrap(TextureWrap::Clamp);
        return t;
    }();
    return atlas;
}

}  // namespace

std::shared_ptr<Texture> ParticleSystem::spriteTexture(ParticleSprite sprite) {
    static std::map<ParticleSprite, std::shared_ptr<Texture>> made;
    auto& t = made[sprite];
    if (!t) {
        // Drawn when first uploaded: a headless run that never draws costs nothing.
        t = Texture::deferred(spriteName(sprite), kSpriteSize, kSpriteSize, [sprite](std::vector<uint8_t>& rgba) {
            rgba.assign(static_cast<size_t>(kSpriteSize * kSpriteSize * 4), 255);
            drawSprite(sprite, rgba, kSpriteSize, 0, 0);
        });
        t->setWrap(TextureWrap::Clamp);
    }
    return t;
}

void ParticleSystem::onEnable() {
    registry().add(this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { registry().remove(this); }

void ParticleSystem::emitterPose(glm::mat4& pose, glm::quat& turn) const {
    if (simulationSpace == SimulationSpace::Local) {
        pose = glm::mat4(1.0f);
        turn = glm::quat(1, 0, 0, 0);
        return;
    }
    pose = transform().localToWorldMatrix();
    turn = transform().rotation();
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    finishPending_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    distanceDebt_ = 0.0f;
    // The burst leaves with the first step, so settings made right after the
    // effect was enabled still count; it leaves from here, though.
    burstPending_ = true;
    emitterPose(playPose_, playTurn_);
    hasLastPosition_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

float ParticleSystem::random01() {
    if (!seeded_) {
        rng_.seed(seed ? seed : static_cast<uint32_t>(gameObject().creationSerial() * 2654435761u + 1u));
        seeded_ = true;
    }
    return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

float ParticleSystem::pick(const ParticleRange& r) {
    if (r.max == r.min) return r.min;
    return r.min + (r.max - r.min) * random01();
}

void ParticleSystem::emit(int count) {
    glm::mat4 pose;
    glm::quat turn;
    emitterPose(pose, turn);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn(pose, turn);
}

void ParticleSystem::spawn(const glm::mat4& pose, const glm::quat& turn) {
    // A direction inside the cone: pick an angle off the axis and a turn about it.
    glm::vec3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    glm::vec3 side = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                              : glm::vec3(1, 0, 0);
    glm::vec3 up = glm::cross(side, axis);
    float off = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * std::sqrt(random01());
    float around = kTau * random01();
    glm::vec3 dir = axis * std::cos(off) + (side * std::cos(around) + up * std::sin(around)) * std::sin(off);
    glm::vec3 start(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
    if (glm::length(start) > 1.0f) start = glm::normalize(start);
    start *= shapeRadius * shapeScale;

    Particle p{};
    p.position = glm::vec3(pose * glm::vec4(start, 1.0f));
    p.velocity = turn * (dir * pick(startSpeed));
    if (renderMode == ParticleRenderMode::Flat) p.velocity.y = 0.0f;
    p.lifetime = std::max(pick(startLifetime), 0.001f);
    p.size = std::max(pick(startSize), 0.0f);
    p.rotation = glm::radians(pick(startRotation));
    p.spin = glm::radians(pick(rotationSpeed));
    p.phase = kTau * random01();
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    const glm::vec3 g(0, -kGravity * gravityModifier, 0);
    const float keep = drag > 0.0f ? std::exp(-drag * seconds) : 1.0f;
    const float swayRate = kTau * wobbleFrequency;
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4 toWorld = local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + g * seconds) * keep;
        p.position += p.velocity * seconds;
        if (wobble != 0.0f) {
            const float a = p.phase + swayRate * p.age;
            p.position += glm::vec3(std::cos(a), 0.0f, std::sin(a)) * (wobble * seconds);
        }
        p.rotation += p.spin * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](const Particle& p) {
                                        const float y = local ? (toWorld * glm::vec4(p.position, 1.0f)).y : p.position.y;
                                        return p.age >= p.lifetime || y > ceiling;
                                    }),
                     particles_.end());
    if (playing_ && burstPending_) {
        burstPending_ = false;
        for (int i = 0; i < burstCount && static_cast<int>(particles_.size()) < maxParticles; ++i)
            spawn(playPose_, playTurn_);
    }
    // The way is tracked even while the rate is nought, so that a trail
    // switched back on does not pay out for the whole way since.
    if (playing_ && simulationSpace == SimulationSpace::World) {
        // Spread along the way the object came this step, so a fast boat's
        // trail is as even as a slow one's.
        glm::mat4 pose;
        glm::quat turn;
        emitterPose(pose, turn);
        const glm::vec3 here(pose[3]);
        if (hasLastPosition_ && rateOverDistance > 0.0f) {
            const glm::vec3 from = lastPosition_;
            // Foam and marks on the ground count the way across it only: an
            // emitter held to the water's height as its hull bobs lays none.
            glm::vec3 way = here - from;
            if (renderMode == ParticleRenderMode::Flat) way.y = 0.0f;
            distanceDebt_ += rateOverDistance * glm::length(way);
            const int n = static_cast<int>(distanceDebt_);
            distanceDebt_ -= static_cast<float>(n);
            for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
                glm::mat4 at = pose;
                at[3] = glm::vec4(glm::mix(from, here, (static_cast<float>(i) + 1.0f) / static_cast<float>(n)), 1.0f);
                spawn(at, turn);
            }
        }
        lastPosition_ = here;
        hasLastPosition_ = true;
    }
    if (playing_) {
        float remaining = seconds;
        while (playing_ && remaining > 0.0f) {
            float step = std::min(remaining, std::max(duration, 0.001f) - cycleTime_);
            emitDebt_ += rateOverTime * step;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            emit(n);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ >= std::max(duration, 0.001f)) {
                if (looping) {
                    cycleTime_ = 0.0f;
                    emit(burstCount);
                } else {
                    playing_ = false;
                }
            }
        }
    }
    if (!isAlive() && finishPending_) {
        finishPending_ = false;
        if (stopAction == ParticleStopAction::Destroy) {
            world().destroy(gameObject());
        } else if (stopAction == ParticleStopAction::Disable) {
            gameObject().setActive(false);
        }
    }
}

void ParticleSystem::update() {
    if (isAlive() || finishPending_) simulate(world().time().deltaTime());
}

Color ParticleSystem::colorAt(float t) const {
    if (colorOverLifetime.empty()) return Color::lerp(startColor, endColor, t);
    const glm::vec4 c = sample<ParticleColorKey, glm::vec4>(colorOverLifetime, t,
                                                            [](const ParticleColorKey& k) { return k.color.toVec4(); });
    return Color(c.r, c.g, c.b, c.a);
}

float ParticleSystem::sizeFactorAt(float t) const {
    if (sizeOverLifetime.empty()) return 1.0f + (endSizeFactor - 1.0f) * t;
    return sample<ParticleSizeKey, float>(sizeOverLifetime, t, [](const ParticleSizeKey& k) { return k.factor; });
}

void ParticleSystem::worldBounds(glm::vec3& centre, float& radius) const {
    if (particles_.empty()) {
        centre = transform().position();
        radius = 0.0f;
        return;
    }
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    float reach = 0.0f;
    for (const Particle& p : particles_) {
        const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        float half = 0.5f * p.size * sizeFactorAt(std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
        if (renderMode == ParticleRenderMode::Stretched) half += 0.5f * glm::length(p.velocity) * lengthScale;
        reach = std::max(reach, half * 1.4143f);
    }
    centre = 0.5f * (lo + hi);
    radius = 0.5f * glm::length(hi - lo) + reach;
}

void ParticleSystem::appendQuads(const glm::quat& cameraRotation, const glm::vec3& eye, ParticleQuads& out) const {
    const glm::vec3 right = cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = cameraRotation * glm::vec3(0, 0, 1);
    const glm::vec3 back = -forward;
    // Particles live in world space unless simulated locally; the mesh is
    // drawn with an identity matrix, so local ones are moved out here.
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    const glm::quat turn = local ? transform().rotation() : glm::quat(1, 0, 0, 0);
    out.positions.reserve(out.positions.size() + particles_.size() * 4);
    // The sprite's cell of the shared picture, half a texel in from its edges
    // so that its neighbours do not bleed in; a material of the game's own
    // shows the whole of its picture. Mesh v runs up the picture.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!material) {
        const int i = static_cast<int>(sprite);
        const float w = static_cast<float>(kAtlasColumns * kSpriteSize), h = static_cast<float>(kAtlasRows * kSpriteSize);
        const float left = static_cast<float>((i % kAtlasColumns) * kSpriteSize), top = static_cast<float>((i / kAtlasColumns) * kSpriteSize);
        u0 = (left + 0.5f) / w;
        u1 = (left + kSpriteSize - 0.5f) / w;
        v1 = 1.0f - (top + 0.5f) / h;
        v0 = 1.0f - (top + kSpriteSize - 0.5f) / h;
    }
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * p.size * sizeFactorAt(t);
        glm::vec4 c = colorAt(t).toVec4();
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        if (nearFade > 0.0f) c.a *= smoothstep(0.3f * nearFade, nearFade, glm::length(centre - eye));
        // The square's two half-axes: `a` plays the camera's right and `b` its
        // up, with a x b pointing away from the eye, so the corners below run
        // clockwise as the camera sees them.
        glm::vec3 a, b, normal = back;
        const float cr = std::cos(p.rotation), sr = std::sin(p.rotation);
        if (renderMode == ParticleRenderMode::Flat) {
            a = glm::vec3(cr, 0, sr) * half;
            b = glm::vec3(-sr, 0, cr) * half;
            normal = glm::vec3(0, 1, 0);
            if (eye.y < centre.y) {
                b = -b;
                normal = -normal;
            }
        } else if (renderMode == ParticleRenderMode::Stretched) {
            const glm::vec3 v = turn * p.velocity;
            const glm::vec3 across = v - forward * glm::dot(v, forward);
            const float speed = glm::length(across);
            if (speed > 1e-4f) {
                const glm::vec3 along = across / speed;
                a = glm::normalize(glm::cross(along, forward)) * half;
                b = along * (half + 0.5f * glm::length(v) * lengthScale);
            } else {
                a = right * half;
                b = up * half;
            }
        } else {
            a = (right * cr + up * sr) * half;
            b = (up * cr - right * sr) * half;
        }
        const uint32_t base = static_cast<uint32_t>(out.positions.size());
        out.positions.push_back(centre - a - b);
        out.positions.push_back(centre - a + b);
        out.positions.push_back(centre + a + b);
        out.positions.push_back(centre + a - b);
        for (int i = 0; i < 4; ++i) {
            out.normals.push_back(normal);
            out.colors.push_back(c);
        }
        out.uvs.insert(out.uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

std::shared_ptr<Material> ParticleSystem::drawMaterial() {
    if (material) return material;
    // One material for each blend, its picture holding every sprite, so that
    // the renderer can put every effect that blends alike into one draw.
    static std::shared_ptr<Material> shared[2];
    auto& m = shared[glow ? 1 : 0];
    if (!m) {
        m = std::make_shared<Material>(glow ? "ParticlesGlow" : "Particles");
        m->setMainTexture(spriteAtlas());
        m->setBlendMode(glow ? BlendMode::Additive : BlendMode::Transparent);
        m->setUnlit(true);
    }
    return m;
}

}  // namespace engine
