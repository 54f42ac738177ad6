/*
 * Keeps pictures as RGBA bytes and counts every change in a version number that tells a backend
 * when to upload again. Pixels are given at once, decoded from a file, or produced by a source
 * that runs when a stale picture is first read. Both pixel readers and setPixel refresh a stale
 * picture before touching the buffer. Render targets take another path: they have a size but an
 * empty buffer, so CPU reads and writes are turned away before any indexing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/io/AssetFile.h"

namespace engine {

namespace {
// Ids start at 1 and are atomic, so textures made on different threads still get different ones.
uint64_t nextTextureId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}
// Rounds to nearest rather than cutting: 0.5 gives 127.5 and is stored as 128. Values outside 0 to
// 1 are clamped first.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(rgba)),
      id_(nextTextureId()) {
    // Makes the buffer fit the size whatever was passed: missing bytes become transparent black,
    // extra ones are dropped. The factors are widened first so that large sizes do not overflow
    // int.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

std::shared_ptr<Texture> Texture::deferred(std::string name, int width, int height, PixelSource source) {
    // Built as 0 x 0 so the constructor allocates nothing; the real size is set afterwards.
    auto t = std::make_shared<Texture>(std::move(name), 0, 0, std::vector<uint8_t>{});
    t->width_ = std::max(width, 0);
    t->height_ = std::max(height, 0);
    t->source_ = std::move(source);
    t->stale_ = t->source_ != nullptr;
    return t;
}

void Texture::pixelsChanged() {
    stale_ = source_ != nullptr;
    ++version_;
}

void Texture::refresh() const {
    // Cleared before the source runs, so a source that reads this texture does not start another
    // refresh. On later runs the source gets the earlier pixels to add to.
    stale_ = false;
    source_(pixels_);
    // The pixel accessors index by width and height, so the buffer must have the full size even if
    // the source left it short.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    try {
        bytes = AssetFile::read(file);
    } catch (const AssetFileError& e) {
        Log::error("Texture '" + file.string() + "' cannot be read: the file " + e.problem());
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int, so a larger file is refused instead of having its size
    // wrapped. The final 4 asks for RGBA whatever the file's own channel count.
    stbi_uc* data = bytes.size() > static_cast<size_t>(INT32_MAX)
                        ? nullptr
                        : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::error("Texture '" + file.string() + "' cannot be read: " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(file.stem().string(), w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::solid(std::string name, Color color, int width, int height) {
    auto t = std::make_shared<Texture>(std::move(name), width, height, std::vector<uint8_t>{});
    for (int y = 0; y < t->height_; ++y)
        for (int x = 0; x < t->width_; ++x) t->setPixel(x, y, color);
    return t;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> texture = [] {
        auto t = solid("White", Color::white());
        t->setMipmaps(false);
        return t;
    }();
    return texture;
}

namespace {
int clampTargetSide(const std::string& name, const char* side, int value) {
    const int clamped = std::clamp(value, 1, Texture::kMaxRenderTargetSize);
    if (clamped != value)
        Log::warning("Render target '" + name + "': " + side + " " + std::to_string(value) + " is outside 1 to " +
                     std::to_string(Texture::kMaxRenderTargetSize) + " pixels; using " + std::to_string(clamped));
    return clamped;
}
}  // namespace

std::shared_ptr<Texture> Texture::renderTarget(std::string name, int width, int height) {
    // `name` is moved from here, so the clamping below reads t->name_.
    auto t = std::make_shared<Texture>(std::move(name), 0, 0, std::vector<uint8_t>{});
    t->width_ = clampTargetSide(t->name_, "width", width);
    t->height_ = clampTargetSide(t->name_, "height", height);
    t->renderTarget_ = true;
    // A camera's picture is shown at about its own size and drawn anew each
    // frame: mipmaps would have to be rebuilt every frame for nothing.
    t->filter_ = TextureFilter::Linear;
    t->wrap_ = TextureWrap::Clamp;
    t->mipmaps_ = false;
    return t;
}

void Texture::setSize(int width, int height) {
    if (!renderTarget_) {
        Log::warning("Texture '" + name_ + "' is not a render target: its size follows its pixels (setPixels)");
        return;
    }
    width = clampTargetSide(name_, "width", width);
    height = clampTargetSide(name_, "height", height);
    // Compared after clamping: asking for 5000 on a side already at 4096 changes nothing, and the
    // version stays as it is.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++version_;
}

bool Texture::refuseCpuWrite() {
    if (!renderTarget_) return false;
    if (!warnedCpuWrite_)
        Log::warning("Render target '" + name_ + "' has no pixels in memory to write; a camera draws its picture");
    // One warning per texture, so a script that writes every frame does not flood the log.
    warnedCpuWrite_ = true;
    return true;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || renderTarget_) return Color::clear();
    if (stale_) refresh();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, Color color) {
    // refuseCpuWrite() comes last, so a write outside the picture returns without a warning even
    // on a render target.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || refuseCpuWrite()) return;
    // Without this the write would index an empty buffer, or be made to pixels the source is about
    // to update.
    if (stale_) refresh();
    // Rows follow one another, four bytes a pixel: in a picture 4 wide, (1, 2) starts at (2 * 4 +
    // 1) * 4 = 36.
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
    ++version_;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (refuseCpuWrite()) return;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_ = std::move(rgba);
    // A 2 x 2 picture needs 16 bytes; shorter data is filled up with zeros and longer data is cut.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    // The whole picture is given: a deferred source has nothing more to say.
    source_ = nullptr;
    stale_ = false;
    ++version_;
}

}  // namespace engine
