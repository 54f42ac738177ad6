#pragma once
// How a surface looks: a name (mesh merging groups by it), a colour, named
// textures with their offsets and scales ("_MainTex" is the colour picture;
// "_BumpMap" is a normal map in tangent space, the surface's bumps, sharing
// the colour picture's uvs at its own offset and scale; any other name is kept
// for the game to animate), how much it shines, and whether it is opaque or
// blended over what lies behind, and which of the renderer's looks it takes
// (an ordinary surface, moving water or the sky). Shared between renderers
// through std::shared_ptr.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterWaves.h"

namespace engine {

enum class BlendMode {
    Opaque,       // written to depth, drawn first
    Transparent,  // alpha-blended, drawn after every opaque surface, far to near
    Additive,     // added to what lies behind (glows, sparks), drawn with the transparent ones
};

enum class Shading {
    Surface,  // lit (or unlit) colour and pictures
    // A sea surface, drawn from both sides: a flat grid's vertices ride the
    // material's waves (WaterWaves) and its normal map ripples them. From
    // above, the colour is the deep water's, the sky reflected at grazing
    // angles and the sun's glint; from below, a bright window of sky overhead
    // fading to a dark mirror of the murk at grazing angles. The colour's alpha
    // is how much of what lies under the water shows looking straight down.
    Water,
    // The sky round the eye, whatever the mesh's size and place: a gradient
    // from the horizon's haze to the zenith (RenderSettings) with the sun's glow,
    // behind everything else that is drawn. Any mesh round its origin (a sphere) will do.
    Sky,
};

class Material {
public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kBumpMap = "_BumpMap";

    explicit Material(std::string name = "Default", Color color = Color::white()) : name_(std::move(name)), color_(color) {}
    // A copy with its own name and values, sharing the textures.
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    bool isTransparent() const { return blend_ != BlendMode::Opaque; }
    // Unlit surfaces show their colour as is, ignoring lights (sky, glows, water sheen).
    bool unlit() const { return unlit_; }
    void setUnlit(bool unlit) { unlit_ = unlit; }
    // 0 to 1: the strength of the sun's highlight on the surface (wet rock,
    // waves, a hull's paint); 0 is matt.
    float shine() const { return shine_; }
    void setShine(float shine) { shine_ = shine; }
    // Fog applies unless switched off here.
    bool receivesFog() const { return fog_; }
    void setReceivesFog(bool fog) { fog_ = fog; }

    Shading shading() const { return shading_; }
    void setShading(Shading shading) { shading_ = shading; }
    // The waves of a Water material; flat water until set.
    const WaveShape& waves() const { return waves_; }
    void setWaves(const WaveShape& waves) { waves_ = waves; }

    std::shared_ptr<Texture> texture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // Offset and scale of a texture's coordinates; (0, 0) and (1, 1) until set.
    glm::vec2 textureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 textureScale(std::string_view property) const;
    void setTextureScale(std::string_view property, glm::vec2 scale);

    std::shared_ptr<Texture> mainTexture() const { return texture(kMainTex); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTex, std::move(t)); }
    glm::vec2 mainTextureOffset() const { return textureOffset(kMainTex); }
    void setMainTextureOffset(glm::vec2 offset) { setTextureOffset(kMainTex, offset); }

private:
    struct Slot {
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    const Slot* slot(std::string_view property) const;
    Slot& slot(std::string_view property);

    std::string name_;
    Color color_;
    BlendMode blend_ = BlendMode::Opaque;
    bool unlit_ = false;
    bool fog_ = true;
    float shine_ = 0.0f;
    Shading shading_ = Shading::Surface;
    WaveShape waves_;
    std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace engine
