#include "engine/render/RenderFrame.h"

namespace engine {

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

}  // namespace engine
