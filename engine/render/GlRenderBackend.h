#pragma once
// Draws frames with OpenGL ES 3.0 into the current context's default
// framebuffer: lit, textured, fogged meshes per camera pass, then the screen
// overlay. Passes into render targets go first, each into its texture's own
// framebuffer. Meshes and textures are uploaded on first use and again when
// they change; GPU copies unused for a few seconds of frames are freed, but a
// render target's only when its texture is gone.
// The platform layer makes the context current before creating this backend.

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
public:
    // Null, with the reason logged, when the current context cannot run the
    // engine's shaders.
    static std::unique_ptr<GlRenderBackend> create();
    ~GlRenderBackend() override;

    const char* name() const override { return "OpenGL ES"; }
    void submit(const RenderFrame& frame) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Frees the GPU copies of meshes and textures the last frame did not draw;
    // they are uploaded again when next drawn. Render targets stay.
    std::string releaseCaches() override;

    // GPU copies held now (for tests of the cache and for --stats).
    size_t uploadedMeshes() const;
    size_t uploadedTextures() const;
    size_t renderTargets() const;

private:
    struct Impl;
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
