#pragma once
// The camera-shake facility: put it on a camera object (or above the camera
// in the tree) and ask for shakes. A shake wobbles the view by smooth noise:
// `magnitude` scales how far (positionInfluence metres and rotationInfluence
// degrees per unit), `roughness` how fast (noise cycles per second), and its
// strength rises over `fadeIn` seconds and dies over `fadeOut` seconds of game
// time. Shakes add up. The shake never moves the transform: it offsets the
// pose the cameras draw from, so a follow script and a shake do not fight.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class CameraShaker : public Component {
public:
    glm::vec3 positionInfluence{0.15f, 0.15f, 0.15f};  // metres per unit of magnitude
    glm::vec3 rotationInfluence{1.0f, 1.0f, 1.0f};     // degrees per unit of magnitude

    // The most recently enabled shaker, or null: the one the game shakes.
    static CameraShaker* instance();

    // One shake; magnitude and roughness of 0 or less do nothing; fade times
    // below 0 count as 0.
    void shakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    int activeShakes() const { return static_cast<int>(shakes_.size()); }
    // The offsets of this frame, in the camera's own space.
    glm::vec3 positionOffset() const { return position_; }
    glm::vec3 rotationOffset() const { return rotation_; }

    // Advances every shake by `seconds` and applies the sum; lateUpdate does
    // this with the frame's game time.
    void step(float seconds);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    struct Shake {
        float magnitude;
        float roughness;
        float fadeIn;
        float fadeOut;
        float age = 0.0f;
        float phase = 0.0f;  // noise time, advanced by roughness
        uint32_t seed = 0;
    };
    void apply();

    std::vector<Shake> shakes_;
    glm::vec3 position_{0.0f};
    glm::vec3 rotation_{0.0f};
    uint32_t nextSeed_ = 1;
};

}  // namespace engine
