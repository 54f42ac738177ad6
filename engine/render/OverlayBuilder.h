#pragma once
// Appends textured, tinted triangles to a frame's screen overlay, in pixels
// from the top-left corner. A draw call takes up to kOverlayTextureSlots
// distinct textures; a new one starts only when one more is needed. The UI
// and the immediate-mode GUI draw through it.

#include <memory>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

class OverlayBuilder {
public:
    explicit OverlayBuilder(RenderFrame& frame) : frame_(frame) {}

    glm::ivec2 screen() const { return frame_.screen; }

    // A null texture draws with plain white, so the colour shows as is. The
    // vertices' slot is set here; whatever they carried is ignored.
    void triangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                  const std::shared_ptr<const Texture>& texture);
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    void quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color,
              const std::shared_ptr<const Texture>& texture);
    // A rectangle (top-left origin) mapped through `matrix` (pixels to pixels),
    // showing the part `uv` of the texture (v = 0 at the top).
    void rect(const Rect& rect, const glm::mat3& matrix, const Rect& uv, Color color,
              const std::shared_ptr<const Texture>& texture);

    size_t vertexCount() const { return frame_.overlayVertices.size(); }

private:
    // The slot of `texture` in the last batch, opening a new batch when that
    // one is full or there is none.
    float use(const std::shared_ptr<const Texture>& texture);

    RenderFrame& frame_;
};

}  // namespace engine
