#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/io/AssetFile.h"
#include "engine/io/AssetLocator.h"

namespace engine {

namespace {

struct Range {
    uint32_t first;
    uint32_t count;
};
// Printable ASCII (first: see atlas()), Latin-1, general punctuation, the euro sign.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}};

// stb_truetype trusts its data: a table directory that points past the end
// of the file (a font cut short, or a file that only starts like one) makes
// it read out of bounds. So the header and every table must lie inside the
// bytes read before it is given them. This catches cut and wrong files, not
// a font crafted to mislead within its tables; the fonts read are the game's
// own or the system's.
bool tablesInside(const std::vector<uint8_t>& d, int offset) {
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(d[at] << 8 | d[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (offset < 0 || static_cast<size_t>(offset) + 12 > d.size()) return false;
    const size_t tables = u16(static_cast<size_t>(offset) + 4);
    const size_t directory = static_cast<size_t>(offset) + 12;
    if (tables == 0 || directory + 16 * tables > d.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const uint64_t start = u32(directory + 16 * i + 8), length = u32(directory + 16 * i + 12);
        if (start + length > d.size()) return false;
    }
    return true;
}

std::filesystem::path& configuredPath() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

struct Font::Info {
    std::vector<uint8_t> data;
    stbtt_fontinfo font;
};

// Where each glyph of an atlas goes and which ones are wanted and drawn. The
// texture's pixel source holds it (and the font data), never the atlas or its
// texture, so nothing keeps itself alive.
struct Font::Raster {
    struct Slot {
        int glyphIndex;
        int x, y, w, h;  // in the atlas, pixels; w or h 0 for a blank glyph
    };
    std::shared_ptr<const Info> info;
    float scale = 1;  // font units to atlas pixels, oversampling included
    int oversample = 1;
    int width = 0, height = 0;
    std::vector<Slot> slots;
    std::vector<bool> wanted, drawn;
    std::size_t drawnCount = 0;

    void draw(std::vector<uint8_t>& rgba) {
        if (rgba.empty()) {
            rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
            for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
        }
        std::vector<uint8_t> alpha;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!wanted[i] || drawn[i]) continue;
            drawn[i] = true;
            ++drawnCount;
            const Slot& s = slots[i];
            if (s.w == 0 || s.h == 0) continue;
            alpha.assign(static_cast<size_t>(s.w) * static_cast<size_t>(s.h), 0);
            float subX = 0, subY = 0;
            stbtt_MakeGlyphBitmapSubpixelPrefilter(&info->font, alpha.data(), s.w, s.h, s.w, scale, scale, 0, 0,
                                                   oversample, oversample, &subX, &subY, s.glyphIndex);
            for (int y = 0; y < s.h; ++y) {
                uint8_t* row = &rgba[(static_cast<size_t>(s.y + y) * static_cast<size_t>(width) + static_cast<size_t>(s.x)) * 4];
                for (int x = 0; x < s.w; ++x) row[x * 4 + 3] = alpha[static_cast<size_t>(y) * static_cast<size_t>(s.w) + static_cast<size_t>(x)];
            }
        }
    }
};

Font::Font(std::string name, std::shared_ptr<Info> info) : name_(std::move(name)), info_(std::move(info)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
    auto info = std::make_shared<Info>();
    try {
        info->data = AssetFile::read(file);
    } catch (const AssetFileError& e) {
        Log::error("Font '" + file.string() + "' cannot be read: the file " + e.problem());
        return nullptr;
    }
    // A collection's header names its first font's offset at byte 12 to 15.
    const int offset = info->data.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(info->data.data(), 0);
    if (!tablesInside(info->data, offset) || !stbtt_InitFont(&info->font, info->data.data(), offset)) {
        Log::error("Font '" + file.string() + "' is not a TrueType font");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(file.stem().string(), std::move(info)));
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
    // A build that carries its own font (a phone has no system fonts to lean
    // on) keeps it with the other assets; the desktop package depends on
    // the system's DejaVu instead.
    candidates.push_back(AssetLocator::assets() / kShippedFontPath);
    candidates.emplace_back(kSystemFontPath);
    for (const auto& path : candidates) {
        if (!AssetFile::exists(path)) continue;
        if ((font = load(path))) return font;
    }
    Log::error(std::string("No UI font found: text will not show. Install fonts-dejavu-core or set KELVADRA_UI_FONT "
                           "to a .ttf file (looked for ") +
               (AssetLocator::assets() / kShippedFontPath).string() + " and " + kSystemFontPath + ")");
    return nullptr;
}

namespace {
int atlasSize(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256); }
}  // namespace

bool Font::hasAtlas(float pixelSize) const { return atlases_.count(atlasSize(pixelSize)) > 0; }

const Font::Atlas& Font::atlas(float pixelSize) {
    const int size = atlasSize(pixelSize);
    auto found = atlases_.find(size);
    if (found != atlases_.end()) return found->second;

    const stbtt_fontinfo& font = info_->font;
    Atlas atlas;
    atlas.pixelSize = size;
    const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(gap) * scale;

    // Small text gets oversampled so it stays smooth when placed between
    // pixels: drawn at o times the size and box-filtered, which widens each
    // bitmap by o - 1 pixels and moves its centre by (o - 1) / 2 of them.
    auto raster = std::make_shared<Raster>();
    raster->info = info_;
    raster->oversample = size <= 36 ? 2 : 1;
    const int o = raster->oversample;
    raster->scale = scale * static_cast<float>(o);
    const float shift = -static_cast<float>(o - 1) / (2.0f * static_cast<float>(o));

    struct Planned {
        uint32_t codePoint;
        int x0, y0;  // the bitmap's offset from the pen, oversampled pixels
        float advance;
    };
    std::vector<Planned> planned;
    for (const Range& r : kRanges) {
        for (uint32_t c = r.first; c < r.first + r.count; ++c) {
            const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(c));
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&font, index, raster->scale, raster->scale, 0, 0, &x0, &y0, &x1, &y1);
            const bool blank = x1 <= x0 || y1 <= y0;
            raster->slots.push_back({index, 0, 0, blank ? 0 : x1 - x0 + o - 1, blank ? 0 : y1 - y0 + o - 1});
            planned.push_back({c, x0, y0, static_cast<float>(advance) * scale});
        }
    }

    // Shelves, tallest glyphs first, one pixel apart so filtering never
    // bleeds a neighbour in; as wide as a square of the glyphs' area and only
    // as tall as the shelves need.
    constexpr int kPad = 1;
    std::vector<size_t> order(raster->slots.size());
    double area = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        const Raster::Slot& s = raster->slots[i];
        area += static_cast<double>(s.w + kPad) * static_cast<double>(s.h + kPad);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return raster->slots[a].h > raster->slots[b].h; });
    int width = 64;
    while (width < 4096 && static_cast<double>(width) * width < area * 1.1) width *= 2;
    int x = kPad, y = kPad, shelf = 0;
    for (size_t i : order) {
        Raster::Slot& s = raster->slots[i];
        if (s.w == 0) continue;
        if (x + s.w + kPad > width) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        s.x = x;
        s.y = y;
        x += s.w + kPad;
        shelf = std::max(shelf, s.h);
    }
    raster->width = width;
    raster->height = std::max(y + shelf + kPad, 1);
    raster->wanted.assign(raster->slots.size(), false);
    raster->drawn.assign(raster->slots.size(), false);
    // Printable ASCII is drawn with the first letters in any case: the cost
    // is small, and each later addition makes the backend upload the texture
    // again, which stalls a frame the old texture is still being drawn in.
    for (size_t i = 0; i < kRanges[0].count; ++i) raster->wanted[i] = true;

    const float ow = 1.0f / static_cast<float>(raster->width), oh = 1.0f / static_cast<float>(raster->height);
    const float inv = 1.0f / static_cast<float>(o);
    for (size_t i = 0; i < planned.size(); ++i) {
        const Raster::Slot& s = raster->slots[i];
        const Planned& p = planned[i];
        const Rect quad(static_cast<float>(p.x0) * inv + shift, static_cast<float>(p.y0) * inv + shift,
                        static_cast<float>(s.w) * inv, static_cast<float>(s.h) * inv);
        const Rect uv(static_cast<float>(s.x) * ow, static_cast<float>(s.y) * oh, static_cast<float>(s.w) * ow,
                      static_cast<float>(s.h) * oh);
        atlas.glyphs[p.codePoint] = {quad, uv, p.advance, static_cast<uint32_t>(i)};
    }

    atlas.texture = Texture::deferred(name_ + " " + std::to_string(size) + "px", raster->width, raster->height,
                                      [raster](std::vector<uint8_t>& rgba) { raster->draw(rgba); });
    atlas.texture->setMipmaps(false);
    atlas.texture->setWrap(TextureWrap::Clamp);
    atlas.raster = std::move(raster);
    return atlases_.emplace(size, std::move(atlas)).first->second;
}

void Font::markUsed(const Atlas& atlas, const Glyph& glyph) {
    Raster* r = atlas.raster.get();
    if (!r || glyph.slot >= r->wanted.size() || r->wanted[glyph.slot]) return;
    r->wanted[glyph.slot] = true;
    atlas.texture->pixelsChanged();
}

std::size_t Font::rasterisedGlyphs(const Atlas& atlas) { return atlas.raster ? atlas.raster->drawnCount : 0; }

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
