#pragma once
// A soft round shadow cast straight down from its object onto everything lit
// below it (the seabed, a wreck, a pier's legs): cheap, with no extra draw
// call, since the mesh shader darkens what lies under the few nearest blobs.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

class BlobShadow : public Component {
public:
    float radius = 4.0f;     // metres, across the flat; the shadow fades out towards it
    float strength = 0.55f;  // 0 to 1: how much of the light it takes away at its middle
    float reach = 40.0f;     // metres below the object at which the shadow has faded away

    // The enabled blobs on active objects, nearest to `eye` first; at most `count`.
    static std::vector<BlobShadow*> nearest(const glm::vec3& eye, size_t count);

    void onEnable() override;
    void onDisable() override;

private:
    static ComponentRegistry<BlobShadow>& registry();
};

}  // namespace engine
