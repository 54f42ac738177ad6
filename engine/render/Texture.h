#pragma once
// A picture in memory: width x height pixels of 8-bit RGBA, row 0 at the top.
// Textures are shared through std::shared_ptr; a backend uploads one once and
// again whenever its version grows. A render target is a picture that only
// the GPU holds: a camera draws into it and images or materials show it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    // Brings a deferred texture's pixels up to date: the buffer is empty the
    // first time and must then hold width x height x 4 bytes.
    using PixelSource = std::function<void(std::vector<uint8_t>& rgba)>;

    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // A picture made when its pixels are first read, as a backend does to
    // upload it: one that is never drawn (a glyph atlas in a headless run)
    // costs no pixel memory and no time.
    static std::shared_ptr<Texture> deferred(std::string name, int width, int height, PixelSource source);

    // Reads a PNG, JPEG, BMP or TGA file; null, with an error logged naming
    // the file, when it cannot be read.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);
    // One colour everywhere.
    static std::shared_ptr<Texture> solid(std::string name, Color color, int width = 1, int height = 1);
    // An opaque white pixel: what a material or image without a texture draws with.
    static const std::shared_ptr<Texture>& white();

    // The largest side of a render target, in pixels.
    static constexpr int kMaxRenderTargetSize = 4096;
    // A picture a camera draws into (Camera::targetTexture): width and height
    // in pixels, clamped to 1..4096 with a warning. It keeps no pixels in
    // memory; it is filtered linearly, clamped at its edges, without mipmaps.
    static std::shared_ptr<Texture> renderTarget(std::string name, int width, int height);
    bool isRenderTarget() const { return renderTarget_; }
    // A render target's new size, clamped as at creation; what was drawn into
    // it is lost. Ignored, with a warning, for other textures.
    void setSize(int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Empty for a render target, whose picture lives on the GPU only.
    const std::vector<uint8_t>& pixels() const {
        if (stale_) refresh();
        return pixels_;
    }
    // A deferred texture's source has more to add: the next read runs it again
    // and backends upload the picture anew.
    void pixelsChanged();
    // False for a deferred texture whose pixels nothing has read yet, and for
    // a render target.
    bool hasPixels() const { return !pixels_.empty() || width_ == 0 || height_ == 0; }
    // (x, y) with y from the top; outside the picture, and anywhere on a
    // render target, reads as clear.
    Color pixel(int x, int y) const;
    // Writing pixels into a render target does nothing, with a warning.
    void setPixel(int x, int y, Color color);
    // Replaces the whole picture; the size may change.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter) { filter_ = filter; ++version_; }
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap wrap) { wrap_ = wrap; ++version_; }
    bool mipmaps() const { return mipmaps_; }
    void setMipmaps(bool on) { mipmaps_ = on; ++version_; }

    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }

private:
    void refresh() const;
    bool refuseCpuWrite();

    std::string name_;
    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    PixelSource source_;
    mutable bool stale_ = false;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    bool mipmaps_ = true;
    bool renderTarget_ = false;
    bool warnedCpuWrite_ = false;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace engine
