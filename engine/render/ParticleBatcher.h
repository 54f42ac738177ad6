#pragma once
// Puts the particle effects a camera sees into its pass: every effect that
// shares a material goes into one mesh and one draw call, however many of
// them a fight has in flight; an effect with no particles, off the camera's
// layers or wholly outside its view, draws nothing. The meshes are kept and
// refilled each frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class ParticleBatcher {
public:
    // A sphere (centre, radius in metres) the camera may see.
    using Visible = std::function<bool(const glm::vec3& centre, float radius)>;

    // Adds the draws to `pass.transparent` for a camera turned by
    // `viewRotation` that draws the layers in `cullingMask`; each camera pass
    // of a frame has its own `passIndex`. Returns the effects left out as out of view.
    int collect(CameraPass& pass, size_t passIndex, const glm::quat& viewRotation, uint32_t cullingMask,
                const Visible& visible);

private:
    struct Group {
        std::shared_ptr<Material> material;
        std::vector<std::pair<float, ParticleSystem*>> systems;  // view depth, effect
    };
    std::vector<std::vector<std::shared_ptr<Mesh>>> meshes_;  // by pass, then by group
    std::vector<Group> groups_;
    ParticleQuads quads_;
};

}  // namespace engine
