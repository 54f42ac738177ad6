#pragma once
// A particle effect (smoke, bubbles, sparks, a muzzle flash, foam, debris):
// particles leave the object in a cone, fly, fall or rise with gravity, slow
// with drag, sway, change colour and size over their lifetime, and are drawn
// as squares that face the camera, stretch along their flight or lie flat on
// the ground, with a sprite made by code when the game starts. The effect
// plays when enabled (playOnAwake), runs for `duration` seconds of game time
// or loops, and when it has finished and its last particle has died it can
// disable or destroy its object. The renderer draws every effect that shares
// a material in one draw call (ParticleBatcher): by default, every blended
// effect in one and every glowing one in another.

#include <cstdint>
#include <limits>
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

// How a particle's square is laid out.
enum class ParticleRenderMode {
    Billboard,  // faces the camera, turned by the particle's rotation
    Stretched,  // faces the camera, its length along the particle's flight
    Flat,       // lies in the horizontal plane (foam on water), turned about the vertical; it
                // keeps to the height it was born at, leaving with no vertical speed,
                // and a trail of them counts only the way the object moves across
};

// The picture on each square; each is drawn by code once, the first time it is used.
enum class ParticleSprite {
    SoftDot,  // a white disc fading to its rim
    Bubble,   // a clear centre, a bright rim and a glint at the upper left
    Puff,     // a lumpy cloud, for smoke, fire and foam
    Spark,    // a hot white core with a short glow, for flashes and embers
    Chunk,    // a hard-edged jagged piece, for debris
};

// A value picked anew for each particle, evenly between min and max; a single
// number sets both.
struct ParticleRange {
    float min = 0.0f, max = 0.0f;
    ParticleRange(float value = 0.0f) : min(value), max(value) {}  // NOLINT: a plain number is the usual case
    ParticleRange(float low, float high) : min(low), max(high) {}
};

struct ParticleColorKey {
    float time;   // 0 (birth) to 1 (death)
    Color color;
};
struct ParticleSizeKey {
    float time;    // 0 (birth) to 1 (death)
    float factor;  // multiple of the particle's start size
};

// The four corners of each particle's square, ready to become a mesh: vertex
// positions in world space, clockwise as the camera sees them.
struct ParticleQuads {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    void clear();
};

class ParticleSystem : public Component {
public:
    float duration = 1.0f;        // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;      // plays each time the component is enabled
    float rateOverTime = 10.0f;   // particles per second while emitting
    float rateOverDistance = 0.0f;  // particles per metre the object moves while emitting (wakes, trails)
    int burstCount = 0;           // particles emitted at the start of each cycle
    int maxParticles = 200;
    ParticleRange startLifetime = 1.0f;  // seconds
    ParticleRange startSpeed = 2.0f;     // metres per second
    ParticleRange startSize = 0.3f;      // metres across
    ParticleRange startRotation = 0.0f;  // degrees about the view axis (or the vertical, lying flat)
    ParticleRange rotationSpeed = 0.0f;  // degrees per second
    float endSizeFactor = 1.0f;   // size at death, as a multiple of the start size
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);  // colour at death; fades out by default
    // Colour over life; when set it takes the place of startColor and
    // endColor. Keys in order of time, 0 to 1; before the first and after the
    // last the end keys hold.
    std::vector<ParticleColorKey> colorOverLifetime;
    // Size over life as multiples of the start size; when set it takes the
    // place of endSizeFactor. Keys in order of time, as for colour.
    std::vector<ParticleSizeKey> sizeOverLifetime;
    float gravityModifier = 0.0f; // multiples of 9.81 m/s^2 downwards (negative rises)
    float drag = 0.0f;            // per second: the share of its speed a particle loses, 0 or more
    float wobble = 0.0f;          // metres per second of sideways sway (bubbles)
    float wobbleFrequency = 1.5f; // sways a second
    // Particles die when they rise above this world height (bubbles at the surface).
    float ceiling = std::numeric_limits<float>::infinity();
    // Metres: particles nearer the camera than this fade away, so a trail the
    // camera flies through does not fill the screen (0: none).
    float nearFade = 0.0f;
    glm::vec3 direction{0, 1, 0}; // emission axis in the object's space
    float coneAngle = 25.0f;      // degrees off the axis, 0 to 90
    float shapeRadius = 0.1f;     // metres: particles start within this sphere
    glm::vec3 shapeScale{1.0f};   // stretches that sphere along the object's axes (a line along a hull)
    SimulationSpace simulationSpace = SimulationSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 0.08f;    // Stretched: extra length, in seconds of flight (metres per m/s)
    ParticleSprite sprite = ParticleSprite::SoftDot;
    // Null: the sprite, unlit, blended (or added, with glow); that material,
    // whose picture holds every sprite, is shared by every effect with the
    // same glow, so they draw together.
    std::shared_ptr<Material> material;
    bool glow = false;            // fire, flashes, sparks: the squares add light to what lies behind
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

    // The colour and size factor at `t` (0 birth to 1 death) of the effect's life curves.
    Color colorAt(float t) const;
    float sizeFactorAt(float t) const;
    // A sphere, in world space, that holds every live particle's square.
    void worldBounds(glm::vec3& centre, float& radius) const;
    // Adds a square per particle, laid out for a camera turned by
    // `cameraRotation` at `eye`, to `out`.
    void appendQuads(const glm::quat& cameraRotation, const glm::vec3& eye, ParticleQuads& out) const;
    std::shared_ptr<Material> drawMaterial();
    // The sprite's picture (64 x 64, white, its shape in alpha), shared.
    static std::shared_ptr<Texture> spriteTexture(ParticleSprite sprite);
    static const ComponentRegistry<ParticleSystem>& enabledSystems() { return registry(); }

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;      // metres across at birth
        float rotation;  // radians
        float spin;      // radians per second
        float phase;     // radians: where its sway starts
    };
    static ComponentRegistry<ParticleSystem>& registry();
    // One particle leaving the emitter placed at `pose` (world space, or the
    // object's own for a local effect) and turned by `turn`.
    void spawn(const glm::mat4& pose, const glm::quat& turn);
    float random01();
    float pick(const ParticleRange& r);
    // Where particles leave from now: the object's pose, or none for a local effect.
    void emitterPose(glm::mat4& pose, glm::quat& turn) const;

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool finishPending_ = false;
    bool burstPending_ = false;  // the stop action is still due once the effect has died
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    float distanceDebt_ = 0.0f;
    // Where the effect stood when it began to play: its first burst leaves
    // from there, though the object (a fast round) has moved on since.
    glm::mat4 playPose_{1.0f};
    glm::quat playTurn_{1, 0, 0, 0};
    glm::vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
};

}  // namespace engine
