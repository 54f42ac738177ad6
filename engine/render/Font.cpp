#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Range {
    uint32_t first;
    uint32_t count;
};
// Printable ASCII, Latin-1, general punctuation, the euro sign.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}};

std::filesystem::path& configuredPath() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font(std::string name, std::vector<uint8_t> data)
    : name_(std::move(name)), data_(std::move(data)), info_(std::make_unique<Info>()) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Font '" + file.string() + "' cannot be opened");
        return nullptr;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Font> font(new Font(file.stem().string(), std::move(data)));
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
        Log::error("Font '" + file.string() + "' is not a TrueType font");
        return nullptr;
    }
    return font;
}

void Font::setDefaultFontPath(std::filesystem::path file) { configuredPath() = std::move(file); }

std::shared_ptr<Font> Font::defaultFont() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (font || tried) return font;
    tried = true;
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("KELVADRA_UI_FONT"); env && *env) candidates.emplace_back(env);
    if (!configuredPath().empty()) candidates.push_back(configuredPath());
    candidates.emplace_back(kSystemFontPath);
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        if ((font = load(path))) return font;
    }
    Log::error(std::string("No UI font found: text will not show. Install fonts-dejavu-core or set KELVADRA_UI_FONT "
                           "to a .ttf file (looked for ") +
               kSystemFontPath + ")");
    return nullptr;
}

const Font::Atlas& Font::atlas(float pixelSize) {
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
    auto found = atlases_.find(size);
    if (found != atlases_.end()) return found->second;

    Atlas atlas;
    atlas.pixelSize = size;
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(gap) * scale;

    // Small text gets oversampled so it stays smooth when placed between pixels.
    const unsigned int oversample = size <= 36 ? 2 : 1;
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) packed.emplace_back(r.count);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        pr.font_size = static_cast<float>(size);
        pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        pr.num_chars = static_cast<int>(kRanges[i].count);
        pr.chardata_for_range = packed[i].data();
        ranges.push_back(pr);
    }
    int side = 128;
    std::vector<uint8_t> alpha;
    for (;; side *= 2) {
        alpha.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, alpha.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&ctx, oversample, oversample);
        const int ok = stbtt_PackFontRanges(&ctx, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&ctx);
        if (ok || side >= 4096) break;
    }

    std::vector<uint8_t> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    atlas.texture = std::make_shared<Texture>(name_ + " " + std::to_string(size) + "px", side, side, std::move(rgba));
    atlas.texture->setMipmaps(false);
    atlas.texture->setWrap(TextureWrap::Clamp);

    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (uint32_t c = 0; c < kRanges[i].count; ++c) {
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[i].data(), side, side, static_cast<int>(c), &x, &y, &q, 0);
            atlas.glyphs[kRanges[i].first + c] = {Rect(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0),
                                                   Rect(q.s0, q.t0, q.s1 - q.s0, q.t1 - q.t0), x};
        }
    }
    return atlases_.emplace(size, std::move(atlas)).first->second;
}

const Font::Glyph* Font::glyph(const Atlas& atlas, uint32_t codePoint) {
    auto it = atlas.glyphs.find(codePoint);
    if (it == atlas.glyphs.end()) it = atlas.glyphs.find('?');
    return it == atlas.glyphs.end() ? nullptr : &it->second;
}

float Font::kerning(uint32_t left, uint32_t right, float pixelSize) const {
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, pixelSize);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           scale;
}

}  // namespace engine
