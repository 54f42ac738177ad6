/*
 * Turns each requested shake into six noise channels, three for position and three for rotation,
 * and gives their sum to the cameras. shakeOnce only queues a shake; step ages the queue, rebuilds
 * both offsets from zero, drops finished shakes and calls apply. lateUpdate drives step, and a
 * static list of enabled shakers backs instance().
 */
#include "engine/render/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

std::vector<CameraShaker*>& enabledShakers() {
    static std::vector<CameraShaker*> list;
    return list;
}

// A value from -1 to 1 for each lattice point of each seed.
float lattice(int32_t i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits span the range: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Smooth noise: lattice values blended with a smoothstep, so the wobble has
// no corners at any roughness.
float noise(float t, uint32_t seed) {
    const float f = std::floor(t);
    const float u = t - f;
    const float s = u * u * (3.0f - 2.0f * u);
    const int32_t i = static_cast<int32_t>(f);
    return lattice(i, seed) * (1.0f - s) + lattice(i + 1, seed) * s;
}

}  // namespace

CameraShaker* CameraShaker::instance() {
    auto& list = enabledShakers();
    return list.empty() ? nullptr : list.back();
}

void CameraShaker::onEnable() { enabledShakers().push_back(this); }

void CameraShaker::onDisable() {
    auto& list = enabledShakers();
    // Erased by value because shakers may be disabled in any order; instance() then falls back to
    // the latest one left.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    shakes_.clear();
    position_ = rotation_ = glm::vec3(0.0f);
    // Sends the zeroed offsets out, or the cameras would keep the last wobble.
    apply();
}

void CameraShaker::shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    if (magnitude <= 0.0f || roughness <= 0.0f) return;
    Shake s{magnitude, roughness, std::max(fadeIn, 0.0f), std::max(fadeOut, 0.0f)};
    // step reads seeds s.seed to s.seed + 5, so the stride of 7919 keeps successive shakes off
    // each other's channels.
    s.seed = nextSeed_++ * 7919u + static_cast<uint32_t>(gameObject().creationSerial());
    shakes_.push_back(s);
}

void CameraShaker::step(float seconds) {
    position_ = rotation_ = glm::vec3(0.0f);
    for (Shake& s : shakes_) {
        s.age += seconds;
        s.phase += seconds * s.roughness;
        // Up over fadeIn, then down over fadeOut.
        float strength;
        // A fadeIn of 0 never gets here, so nothing divides by zero. With fadeIn 0.5 and fadeOut
        // 2, age 1.5 gives 1 - 1 / 2 = 0.5.
        if (s.age < s.fadeIn) {
            strength = s.age / s.fadeIn;
        } else {
            strength = s.fadeOut > 0.0f ? 1.0f - (s.age - s.fadeIn) / s.fadeOut : 0.0f;
        }
        strength = std::clamp(strength, 0.0f, 1.0f) * s.magnitude;
        const glm::vec3 n(noise(s.phase, s.seed), noise(s.phase, s.seed + 1), noise(s.phase, s.seed + 2));
        const glm::vec3 r(noise(s.phase, s.seed + 3), noise(s.phase, s.seed + 4), noise(s.phase, s.seed + 5));
        position_ += n * strength * positionInfluence;
        rotation_ += r * strength * rotationInfluence;
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                                 [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; }),
                  shakes_.end());
    apply();
}

void CameraShaker::apply() {
    const glm::quat rot = Transform::fromEuler(rotation_);
    for (Camera* c : gameObject().getComponentsInChildren<Camera>(true)) c->setShakeOffset(position_, rot);
}

void CameraShaker::lateUpdate() {
    // Leftover offsets still get one more step, which resets them to zero.
    if (shakes_.empty() && position_ == glm::vec3(0.0f) && rotation_ == glm::vec3(0.0f)) return;
    step(world().time().deltaTime());
}

}  // namespace engine
