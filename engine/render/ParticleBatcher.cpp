/*
 * Gathers the enabled particle systems one camera can see, groups them by material, and turns each
 * group into one mesh and one transparent draw. The groups and the quad buffer are scratch state
 * reused by every call. Meshes are kept apart by pass index, since draws already queued for
 * another camera still point to theirs.
 */
#include "engine/render/ParticleBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

int ParticleBatcher::collect(CameraPass& pass, size_t passIndex, const glm::quat& viewRotation, uint32_t cullingMask,
                             const Visible& visible) {
    const glm::vec3 forward = viewRotation * glm::vec3(0, 0, 1);
    for (Group& g : groups_) g.systems.clear();
    int culled = 0;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems().items()) {
        const int layer = ps->gameObject().layer();
        // The range test comes before the shift, which is undefined for a negative count or one of
        // 32 and up.
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0 || layer < 0 || layer >= 32 ||
            !((cullingMask >> layer) & 1u))
            continue;
        glm::vec3 centre;
        float radius;
        ps->worldBounds(centre, radius);
        if (!visible(centre, radius)) {
            ++culled;
            continue;
        }
        std::shared_ptr<Material> material = ps->drawMaterial();
        // Compared by pointer, so two materials with equal settings still make two groups.
        auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.material == material; });
        if (it == groups_.end()) it = groups_.insert(groups_.end(), Group{material, {}});
        // Depth runs along the view direction: an effect 10 ahead and 3 to the side has depth 10.
        it->systems.push_back({glm::dot(centre - pass.eye, forward), ps});
    }
    // Groups whose material has no effect left this frame are dropped, so a
    // material that is gone is not held.
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.systems.empty(); }),
                  groups_.end());

    if (meshes_.size() <= passIndex) meshes_.resize(passIndex + 1);
    auto& meshes = meshes_[passIndex];
    if (meshes.size() < groups_.size()) meshes.resize(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i) {
        Group& g = groups_[i];
        // Far effects first, so near smoke lies over far smoke within the draw.
        std::stable_sort(g.systems.begin(), g.systems.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        quads_.clear();
        for (const auto& [depth, ps] : g.systems) ps->appendQuads(viewRotation, pass.eye, quads_);
        if (!meshes[i]) meshes[i] = std::make_shared<Mesh>("Particles");
        Mesh& mesh = *meshes[i];
        mesh.setVertices(quads_.positions, quads_.normals, quads_.uvs, quads_.colors);
        mesh.setIndices(quads_.indices);
        // Sorted among the other blended surfaces by its nearest effect.
        pass.transparent.push_back({meshes[i], 0, g.material, glm::mat4(1.0f), g.systems.back().first,
                                    g.systems.back().second->gameObject().creationSerial()});
    }
    return culled;
}

}  // namespace engine
