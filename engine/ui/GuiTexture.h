#pragma once
// A legacy screen-space picture: a texture drawn at a pixel rectangle, the
// inset, placed from the object's position read as a fraction of the screen
// (x and y, 0 to 1 from the bottom-left) plus the inset's x and y in pixels.
// Higher z draws on top. Drawn before every canvas.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class OverlayBuilder;

class GuiTexture : public Component {
public:
    std::shared_ptr<Texture> texture;
    Color color = Color::white();
    Rect pixelInset;  // pixels, from the bottom-left

    // The rectangle it covers on a screen of this size, pixels from the bottom-left.
    Rect screenRect(glm::ivec2 screen) const;
    void draw(OverlayBuilder& overlay) const;

    void onEnable() override;
    void onDisable() override;
    // Enabled pictures on active objects, lowest z first.
    static std::vector<GuiTexture*> visible();

private:
    static ComponentRegistry<GuiTexture>& registry();
};

}  // namespace engine
