/*
 * Empties a frame for reuse, totals its draws and triangles, and finds the texture behind an
 * overlay vertex. The totals are counted afresh from the passes and overlay lists on each call, so
 * they cover only what has been added by then.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

// Leaves screen and time as they were; RenderSystem::renderFrame sets both right after.
void RenderFrame::clear() {
    passes.clear();
    overlayVertices.clear();
    overlayBatches.clear();
}

RenderStats RenderFrame::stats() const {
    RenderStats s;
    s.cameras = static_cast<int>(passes.size());
    for (const CameraPass& p : passes) {
        if (p.target) ++s.targetPasses;
        s.meshDraws += static_cast<int>(p.opaque.size() + p.transparent.size());
        s.culled += p.culled;
        for (const auto* list : {&p.opaque, &p.transparent})
            for (const MeshDraw& d : *list) s.triangles += static_cast<long>(d.mesh->indices(d.subMesh).size() / 3);
    }
    s.overlayDraws = static_cast<int>(overlayBatches.size());
    s.triangles += static_cast<long>(overlayVertices.size() / 3);
    s.drawCalls = s.meshDraws + s.overlayDraws;
    return s;
}

// With batches of 6 vertices from 0 and 3 from 6, vertex 7 lies past both starts, so the step back
// lands on the second. Vertex 9 also lands there but fails the count test and throws.
const std::shared_ptr<const Texture>& RenderFrame::overlayTexture(size_t vertex) const {
    // Batches follow each other without gaps, so the last one starting at or
    // before the vertex holds it, if any does.
    auto after = std::upper_bound(overlayBatches.begin(), overlayBatches.end(), vertex,
                                  [](size_t v, const OverlayBatch& b) { return v < b.firstVertex; });
    if (after != overlayBatches.begin() && vertex < overlayVertices.size()) {
        const OverlayBatch& b = *std::prev(after);
        const int slot = static_cast<int>(overlayVertices[vertex].slot);
        if (vertex < b.firstVertex + b.vertexCount && slot >= 0 && static_cast<size_t>(slot) < b.textures.size())
            return b.textures[static_cast<size_t>(slot)];
    }
    throw std::out_of_range("overlay vertex " + std::to_string(vertex) + " is in no batch");
}

}  // namespace engine
