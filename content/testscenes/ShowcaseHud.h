#pragma once
// The showcase scene's immediate-mode overlay: a crosshair of four bars
// turning about the screen's centre, a boxed caption, and a health bar drawn
// as two tinted textures, as the game's own overlays draw theirs.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

namespace content {

class ShowcaseHud : public engine::Component {
public:
    float degreesPerSecond = 30.0f;

    void start() override;
    void update() override;
    void onGUI() override;

private:
    std::shared_ptr<engine::Texture> white_;
    float angle_ = 45.0f;
};

}  // namespace content
