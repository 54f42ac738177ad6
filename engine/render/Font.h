#pragma once
// A TrueType font, rasterised with stb_truetype into glyph atlases on
// demand, one atlas per pixel size (4 to 256 pixels). An atlas is planned
// from the font's metrics alone (every glyph's place, size and advance); its
// pixels are drawn only when the atlas texture is read for drawing, so a run
// that draws nothing (headless) never rasterises. Then printable ASCII and
// every other letter laid out so far are drawn; a letter outside those laid
// out later is added at the next read. Covers printable ASCII,
// Latin-1 and common punctuation (dashes, quotes, the ellipsis, the euro
// sign); other characters draw as '?'. The default UI font is read at run
// time from the file named by KELVADRA_UI_FONT, or a path the program sets,
// or fonts/ui.ttf in the game's assets, or the DejaVu Sans of the
// fonts-dejavu-core package. Files are read through AssetFile.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Font {
public:
    static constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Relative to the assets folder (AssetLocator).
    static constexpr const char* kShippedFontPath = "fonts/ui.ttf";

    // Null, with an error logged naming the file, when it cannot be read as a font.
    static std::shared_ptr<Font> load(const std::filesystem::path& file);
    // The default UI font, loaded once; null (logged once) when no font file is found.
    static std::shared_ptr<Font> defaultFont();
    // Where defaultFont looks first from now on (the environment variable still wins).
    static void setDefaultFontPath(std::filesystem::path file);

    struct Glyph {
        Rect quad;      // pixels relative to the pen on the baseline, y down
        Rect uv;        // in the atlas, v = 0 at the top
        float advance;  // pixels to the next pen position
        uint32_t slot;  // its place in the atlas's plan
    };
    struct Raster;
    struct Atlas {
        int pixelSize = 0;
        // White, with coverage in alpha; deferred, see markUsed.
        std::shared_ptr<Texture> texture;
        std::unordered_map<uint32_t, Glyph> glyphs;
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
        std::shared_ptr<Raster> raster;
    };

    ~Font();
    const std::string& name() const { return name_; }
    // The atlas for a size, planned on first use; sizes are rounded and clamped.
    const Atlas& atlas(float pixelSize);
    // Whether the atlas for a size has been planned yet.
    bool hasAtlas(float pixelSize) const;
    // The glyph for a code point in an atlas, or '?' when it has none.
    static const Glyph* glyph(const Atlas& atlas, uint32_t codePoint);
    // Text placed with this glyph will be drawn: its pixels are made the next
    // time the atlas texture is read.
    static void markUsed(const Atlas& atlas, const Glyph& glyph);
    // Glyphs whose pixels have been drawn into the atlas so far.
    static std::size_t rasterisedGlyphs(const Atlas& atlas);
    float kerning(uint32_t left, uint32_t right, float pixelSize) const;

private:
    struct Info;
    Font(std::string name, std::shared_ptr<Info> info);

    std::string name_;
    // Shared with the atlases' textures, which may outlive the font.
    std::shared_ptr<Info> info_;
    std::map<int, Atlas> atlases_;
};

}  // namespace engine
