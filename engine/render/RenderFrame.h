#pragma once
// One frame as the renderer built it, before any backend draws it: a pass per
// camera with its mesh draws (those into render targets first, so the
// screen's passes and the overlay show this frame's pictures), then the
// screen overlay (UI and immediate-mode GUI) as textured triangles. The headless backend stops here, so tests read
// exactly what the window build would draw.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace engine {

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    size_t subMesh = 0;
    std::shared_ptr<const Material> material;
    glm::mat4 model{1.0f};
    float viewDepth = 0.0f;  // metres in front of the camera, of the bounds' centre
    uint64_t objectSerial = 0;  // the drawn object's creation serial
};

struct LightState {
    bool present = false;
    glm::vec3 direction{0, -1, 0};  // the way the light travels, unit length
    Color color = Color::white();
    float intensity = 0.0f;
};

// The most point lights and blob shadows one pass shades with; the nearest win.
inline constexpr int kPassPointLights = 4;
inline constexpr int kPassBlobShadows = 4;

struct PointLightState {
    glm::vec3 position{0.0f};
    Color color = Color::white();
    float intensity = 0.0f;
    float range = 0.0f;  // metres
};

struct BlobShadowState {
    glm::vec3 position{0.0f};  // the caster's middle
    float radius = 0.0f;       // metres
    float strength = 0.0f;     // 0 to 1
    float reach = 0.0f;        // metres below the caster where it has faded
};

struct CameraPass {
    const Camera* camera = nullptr;  // valid while the frame is being drawn
    // The render target drawn into, or null for the screen.
    std::shared_ptr<const Texture> target;
    Rect viewport;                   // pixels from the bottom-left of the target or screen
    ClearFlags clear = ClearFlags::SolidColor;
    Color background;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    RenderSettings settings;  // fog and ambient light as they were this frame
    LightState light;
    std::vector<PointLightState> pointLights;  // at most kPassPointLights
    std::vector<BlobShadowState> shadows;      // at most kPassBlobShadows
    std::vector<MeshDraw> opaque;       // in the order they are drawn
    std::vector<MeshDraw> transparent;  // far to near
    int culled = 0;  // renderers outside the view that were skipped
};

// The most textures one overlay draw call samples from.
inline constexpr int kOverlayTextureSlots = 8;

// A vertex of the screen overlay: pixels from the top-left of the screen,
// texture coordinates with v = 0 at the picture's top row, and the slot of
// its batch's texture it shows (a whole number, 0 to kOverlayTextureSlots - 1;
// the three corners of a triangle share it).
struct OverlayVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color;
    float slot = 0.0f;
};

// Consecutive overlay triangles drawn by one draw call, in the order they were
// added, with up to kOverlayTextureSlots distinct textures between them.
struct OverlayBatch {
    std::vector<std::shared_ptr<const Texture>> textures;  // by slot; never null
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // three per triangle
};

struct RenderStats {
    int drawCalls = 0;  // everything below together
    int meshDraws = 0;
    int overlayDraws = 0;
    int cameras = 0;
    int targetPasses = 0;  // of the cameras, those that drew into a render target
    int culled = 0;
    long triangles = 0;
};

struct RenderFrame {
    glm::ivec2 screen{0, 0};
    double time = 0.0;  // seconds of game time, which moves the water's waves
    std::vector<CameraPass> passes;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<OverlayBatch> overlayBatches;

    void clear();
    RenderStats stats() const;
    // The texture an overlay vertex shows, through its batch and slot; throws
    // std::out_of_range for a vertex that is not in any batch.
    const std::shared_ptr<const Texture>& overlayTexture(size_t vertex) const;
};

}  // namespace engine
