#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// A white disc that fades to its rim, shared by every effect without a material.
std::shared_ptr<Texture> softDot() {
    static const std::shared_ptr<Texture> dot = [] {
        const int n = 32;
        auto t = std::make_shared<Texture>("ParticleDot", n, n, std::vector<uint8_t>{});
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                t->setPixel(x, y, Color(1, 1, 1, a * a));
            }
        }
        t->setWrap(TextureWrap::Clamp);
        return t;
    }();
    return dot;
}

}  // namespace

ComponentRegistry<ParticleSystem>& ParticleSystem::registry() {
    static ComponentRegistry<ParticleSystem> r;
    return r;
}

void ParticleSystem::onEnable() {
    registry().add(this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { registry().remove(this); }

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    finishPending_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // The burst leaves with the first step, so settings made right after the
    // effect was enabled still count.
    burstPending_ = true;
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

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    // A direction inside the cone: pick an angle off the axis and a turn about it.
    glm::vec3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    glm::vec3 side = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                              : glm::vec3(1, 0, 0);
    glm::vec3 up = glm::cross(side, axis);
    float off = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * std::sqrt(random01());
    float turn = 6.2831853f * random01();
    glm::vec3 dir = axis * std::cos(off) + (side * std::cos(turn) + up * std::sin(turn)) * std::sin(off);
    glm::vec3 start(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
    if (glm::length(start) > 1.0f) start = glm::normalize(start);
    start *= shapeRadius;

    Particle p{start, dir * startSpeed, 0.0f, std::max(startLifetime, 0.001f)};
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.transformPoint(start);
        p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    const glm::vec3 g(0, -kGravity * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += g * seconds;
        p.position += p.velocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && burstPending_) {
        burstPending_ = false;
        emit(burstCount);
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

std::shared_ptr<Material> ParticleSystem::drawMaterial() {
    if (!material) {
        material = std::make_shared<Material>("Particle");
        material->setMainTexture(softDot());
        material->setBlendMode(glow ? BlendMode::Additive : BlendMode::Transparent);
        material->setUnlit(true);
    }
    return material;
}

std::shared_ptr<Mesh> ParticleSystem::billboards(const glm::quat& cameraRotation, size_t slot) {
    if (meshes_.size() <= slot) meshes_.resize(slot + 1);
    if (!meshes_[slot]) meshes_[slot] = std::make_shared<Mesh>("Particles");
    const glm::vec3 right = cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
    const glm::vec3 back = cameraRotation * glm::vec3(0, 0, -1);
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> col;
    std::vector<uint32_t> idx;
    pos.reserve(particles_.size() * 4);
    // Particles live in world space unless simulated locally; the mesh is
    // drawn with an identity matrix, so local ones are moved out here.
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float half = 0.5f * startSize * (1.0f + (endSizeFactor - 1.0f) * t);
        Color c = Color::lerp(startColor, endColor, t);
        glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        uint32_t base = static_cast<uint32_t>(pos.size());
        // Clockwise as seen by the camera: bottom-left, top-left, top-right, bottom-right.
        pos.push_back(centre - right * half - up * half);
        pos.push_back(centre - right * half + up * half);
        pos.push_back(centre + right * half + up * half);
        pos.push_back(centre + right * half - up * half);
        for (int i = 0; i < 4; ++i) {
            nrm.push_back(back);
            col.push_back(c.toVec4());
        }
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto& mesh = meshes_[slot];
    mesh->setVertices(std::move(pos), std::move(nrm), std::move(uv), std::move(col));
    mesh->setIndices(std::move(idx));
    return mesh;
}

}  // namespace engine
