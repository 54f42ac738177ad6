#pragma once
// The engine module that draws each frame: one pass per enabled camera in
// depth order, those that draw into render targets before those that draw
// on the screen (mesh renderers on the camera's layers, opaque first, then
// transparent far to near, particles among them), then the overlay providers
// (the UI), then the immediate-mode GUI pass, then what the providers draw on
// top of everything (a full-screen ad); the finished frame goes to the
// backend. The frame stays readable until the next one, which is how headless
// tests see what was drawn. It keeps the scene's look (RenderSettings), back
// to the defaults before each scene is built.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/OverlayBuilder.h"
#include "engine/render/OverlayProvider.h"
#include "engine/render/ParticleBatcher.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

class RenderSystem : public EngineModule {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static constexpr const char* kModuleName = "rendering (RenderSystem)";

    // The fog and ambient light every pass is drawn with; scenes set them
    // while they are built, and the game may change them any frame.
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    RenderBackend& backend() { return *backend_; }
    void addOverlayProvider(OverlayProvider& provider);
    void removeOverlayProvider(OverlayProvider& provider);

    // Builds the frame for a screen of this size, runs the GUI pass and
    // submits it. render() calls it with the screen the input reports (or the
    // default screen when none does).
    void renderFrame(Engine& engine, glm::ivec2 screen);

    void render(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;
    // The backend's caches (GPU copies not drawn now).
    std::string releaseCaches(Engine& engine) override;

    const RenderFrame& lastFrame() const { return frame_; }
    const RenderStats& lastStats() const { return stats_; }
    long framesRendered() const { return frames_; }

private:
    void buildPass(const Camera& camera, size_t passIndex);

    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    std::vector<OverlayProvider*> providers_;
    RenderFrame frame_;
    RenderStats stats_;
    long frames_ = 0;
    ParticleBatcher particles_;
    // The cameras (by their object's creation serial) already warned of a
    // target texture that is not a render target.
    std::unordered_set<uint64_t> warnedTargets_;
};

}  // namespace engine
