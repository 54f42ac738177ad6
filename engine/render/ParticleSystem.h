#pragma once
// A simple particle effect (smoke, bubbles, sparks, a muzzle flash): particles
// leave the object in a cone, fly, fall with gravity, fade and shrink over
// their lifetime, and are drawn as camera-facing squares with a blended
// material. The effect plays when enabled (playOnAwake), runs for `duration`
// seconds of game time or loops, and when it has finished and its last
// particle has died it can disable or destroy its object.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class ParticleStopAction { None, Disable, Destroy };
enum class SimulationSpace { World, Local };

class ParticleSystem : public Component {
public:
    float duration = 1.0f;        // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;      // plays each time the component is enabled
    float rateOverTime = 10.0f;   // particles per second while emitting
    int burstCount = 0;           // particles emitted at the start of each cycle
    int maxParticles = 200;
    float startLifetime = 1.0f;   // seconds
    float startSpeed = 2.0f;      // metres per second
    float startSize = 0.3f;       // metres across
    float endSizeFactor = 1.0f;   // size at death, as a multiple of startSize
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);  // colour at death; fades out by default
    float gravityModifier = 0.0f; // multiples of 9.81 m/s^2 downwards
    glm::vec3 direction{0, 1, 0}; // emission axis in the object's space
    float coneAngle = 25.0f;      // degrees off the axis, 0 to 90
    float shapeRadius = 0.1f;     // metres: particles start within this sphere
    SimulationSpace simulationSpace = SimulationSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::shared_ptr<Material> material;  // null: a soft white dot, blended (or added, with glow)
    bool glow = false;            // fire, flashes, sparks: the dots add light to what lies behind
    uint32_t seed = 0;            // 0: taken from the object's creation serial

    void play();
    // Stops emitting; live particles fly on unless clear is asked for.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still in flight.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances the effect by `seconds`; update() calls it with the frame's game time.
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // For the renderer: a mesh of camera-facing squares, one per particle, and
    // the material to draw it with. Each camera pass of a frame takes its own slot.
    std::shared_ptr<Mesh> billboards(const glm::quat& cameraRotation, size_t slot);
    std::shared_ptr<Material> drawMaterial();
    static const ComponentRegistry<ParticleSystem>& enabledSystems() { return registry(); }

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };
    static ComponentRegistry<ParticleSystem>& registry();
    void spawn();
    float random01();

    std::vector<Particle> particles_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::minstd_rand rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool finishPending_ = false;
    bool burstPending_ = false;  // the stop action is still due once the effect has died
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
