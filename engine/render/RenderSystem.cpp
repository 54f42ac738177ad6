/*
 * Turns the world into one finished frame and hands it to the backend. render picks a screen size
 * and calls renderFrame, which empties the shared frame, has buildPass add a pass for each camera,
 * lets the overlay providers and the GUI add their triangles, then counts the result and submits
 * it. Passes copy the settings and light values they need, so changes made later in the frame, by
 * GUI code for example, show from the next one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// The six planes of the view volume, from the combined matrix; a plane is
// (normal, distance) with the inside where dot(normal, p) + distance >= 0.
struct Frustum {
    glm::vec4 planes[6];
    // Clip space keeps points with -w <= x, y, z <= w. The left side, x + w >= 0, is the fourth
    // row plus the first, dotted with the point; the others follow alike. glm indexes by column
    // first, so m[0][1] is column 0, row 1.
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            // Dividing by the normal's length turns the plane's distance into world units, which
            // sphereVisible needs to compare it with a radius.
            float len = glm::length(glm::vec3(raw[i]));
            planes[i] = len > 0 ? raw[i] / len : raw[i];
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre at -1.5
    // passes and one at -2.5 fails. A sphere just outside a corner may still pass, which costs a
    // draw but never loses a visible object.
    bool sphereVisible(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The range test comes first because shifting a 32-bit value by a negative count or by 32 or more
// is undefined.
bool onLayer(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

RenderSystem::~RenderSystem() { detachFromEngine(); }

// Adding a provider twice has no effect. The list holds plain pointers and does not own them, so a
// provider must be removed before it is destroyed. The order of adding is the order of drawing.
void RenderSystem::addOverlayProvider(OverlayProvider& provider) {
    if (std::find(providers_.begin(), providers_.end(), &provider) == providers_.end()) providers_.push_back(&provider);
}

void RenderSystem::removeOverlayProvider(OverlayProvider& provider) {
    providers_.erase(std::remove(providers_.begin(), providers_.end(), &provider), providers_.end());
}

void RenderSystem::sceneUnloading(Engine&) { settings_ = RenderSettings{}; }

std::string RenderSystem::releaseCaches(Engine&) { return backend_->releaseCaches(); }

void RenderSystem::render(Engine& engine) {
    glm::ivec2 screen = engine.input().screenSize();
    if (screen.x <= 0 || screen.y <= 0) screen = {Camera::kDefaultScreenWidth, Camera::kDefaultScreenHeight};
    renderFrame(engine, screen);
}

void RenderSystem::buildPass(const Camera& camera, size_t passIndex) {
    CameraPass& pass = frame_.passes.emplace_back();
    pass.camera = &camera;
    // A camera whose texture is not a render target leaves this null and so draws on the screen.
    if (camera.renderTarget()) pass.target = camera.targetTexture;
    pass.viewport = camera.pixelRect(frame_.screen);
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix(camera.aspect(frame_.screen));
    pass.eye = camera.viewPosition();
    pass.settings = settings_;
    if (const Light* light = Light::brightest()) {
        pass.light.present = true;
        pass.light.direction = glm::normalize(light->transform().forward());
        pass.light.color = light->color;
        pass.light.intensity = light->intensity;
    }
    for (const Light* l : Light::brightestPoints(pass.eye, kPassPointLights))
        pass.pointLights.push_back({l->transform().position(), l->color, l->intensity, l->range});
    for (const BlobShadow* b : BlobShadow::nearest(pass.eye, kPassBlobShadows))
        pass.shadows.push_back({b->transform().position(), b->radius, b->strength, b->reach});
    // Projection times view takes world space to clip space, so the planes come out in world
    // space, like the bounds tested against them.
    const Frustum frustum(pass.projection * pass.view);
    const glm::vec3 forward = camera.viewRotation() * glm::vec3(0, 0, 1);

    for (MeshRenderer* r : MeshRenderer::enabledRenderers().items()) {
        GameObject& object = r->gameObject();
        if (!r->isActiveAndEnabled() || !onLayer(camera.cullingMask, object.layer())) continue;
        auto* filter = object.getComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh() || r->sharedMaterials().empty()) continue;
        const Bounds b = r->worldBounds();
        const glm::vec3 centre = b.center();
        // Half the box's diagonal gives a sphere around the whole box: a size of 2 x 2 x 1 has a
        // diagonal of 3, so the radius is 1.5.
        if (!frustum.sphereVisible(centre, glm::length(b.size()) * 0.5f)) {
            ++pass.culled;
            continue;
        }
        const float depth = glm::dot(centre - pass.eye, forward);
        const auto& mesh = filter->sharedMesh();
        const auto& materials = r->sharedMaterials();
        // Submeshes and materials pair up by index and the longer list's surplus is not drawn:
        // three submeshes with two materials give two draws.
        const size_t n = std::min(mesh->subMeshCount(), materials.size());
        for (size_t i = 0; i < n; ++i) {
            if (!materials[i] || mesh->indices(i).empty()) continue;
            MeshDraw d{mesh, i, materials[i], object.transform().localToWorldMatrix(), depth, object.creationSerial()};
            (materials[i]->isTransparent() ? pass.transparent : pass.opaque).push_back(std::move(d));
        }
    }
    // Particles must be collected before the sort below, so that blended ones take their place by
    // depth. The sort is stable, so the submeshes of one object, which share a depth, keep their
    // order.
    pass.culled += particles_.collect(pass, passIndex, camera.viewRotation(), camera.cullingMask,
                                      [&](const glm::vec3& c, float r) { return frustum.sphereVisible(c, r); });
    // Blended surfaces need what lies behind them already drawn.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
}

void RenderSystem::renderFrame(Engine& engine, glm::ivec2 screen) {
    frame_.clear();
    frame_.screen = screen;
    frame_.time = engine.time().time();
    // A local list, so moving the render target cameras to the front leaves the camera registry
    // alone. The partition is stable: screen A, target B, screen C becomes B, A, C.
    std::vector<Camera*> cameras = Camera::allCameras();
    // Pictures first: whatever shows a render target on the screen this frame
    // shows what its camera sees this frame, not the frame before.
    std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->renderTarget() != nullptr; });
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& c = *cameras[i];
        // The insert comes last in the test and succeeds once per serial, so each camera is warned
        // about once rather than every frame.
        if (c.targetTexture && !c.renderTarget() && warnedTargets_.insert(c.gameObject().creationSerial()).second)
            Log::warning("Camera '" + c.gameObject().name() + "': texture '" + c.targetTexture->name() +
                         "' is not a render target (Texture::renderTarget); the camera draws on the screen");
        buildPass(c, i);
    }

    // Overlay triangles are drawn in the order they are added, so the order of these loops is the
    // layering: provider overlays at the bottom, the GUI above them, drawOnTop last.
    OverlayBuilder overlay(frame_);
    for (OverlayProvider* p : providers_) p->drawOverlay(overlay);
    for (OverlayProvider* p : providers_) p->beginGuiPass(overlay);
    engine.world().runGui([this](Component& c) {
        for (OverlayProvider* p : providers_) p->beforeGuiCall(c);
    });
    for (OverlayProvider* p : providers_) p->endGuiPass();
    for (OverlayProvider* p : providers_) p->drawOnTop(overlay);

    // Counted after the last overlay triangle is in and before the backend gets the frame.
    stats_ = frame_.stats();
    ++frames_;
    backend_->submit(frame_);
}

}  // namespace engine
