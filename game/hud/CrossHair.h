#pragma once
// The aiming crosshair, drawn at the centre of the screen in the GUI pass (or
// where the gun's probe points, as the view on top sees it, with atAimPoint):
// four (or three) bars whose gap, the spread, widens at spreadPerSecond
// pixels a second while no enemy is in the sights and closes twice as fast
// while one is. The spread is kept between minSpread and maxSpread pixels
// when drawn. The name of the enemy in the sights is the field enemyName,
// empty when none; the aiming camera writes it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

class CrossHair : public engine::Component {
public:
    enum preset { none = 0, shotgunPreset = 1, crysisPreset = 2 };

    bool showCrosshair = true;
    float cLength = 10.0f;          // bar length in pixels (style none)
    float cWidth = 3.0f;            // bar thickness in pixels (style none)
    float minSpread = 45.0f;        // smallest gap, pixels
    float maxSpread = 250.0f;       // largest gap, pixels
    float spreadPerSecond = 150.0f; // widening rate, pixels a second of game time
    preset crosshairPreset = none;
    std::shared_ptr<engine::Texture> verticalTexture;    // the left and right bars; the template sets it
    std::shared_ptr<engine::Texture> horizontalTexture;  // the bars above and below the centre
    float rotAngle = 0.0f;  // degrees the style-none figure has turned; grows without bound
    float rotSpeed = 0.0f;  // degrees a second (style none)
    std::shared_ptr<engine::Texture> temp;  // drawn inside every bar; left empty so only the backgrounds show
    float spread = 0.0f;    // current gap, pixels
    std::string enemyName;  // the enemy in the sights, or empty
    // Take enemyName each frame from the aiming probe's TutorialScript::enemyName
    // (in a level); off, the field is set by whoever owns the crosshair.
    bool followsAim = false;
    // Centre the figure on the probe's aim point on the screen, and carry the
    // crosshair's own object there (a lock-on mark can ride on it); hidden
    // while the aim point is behind the camera or no probe runs.
    bool atAimPoint = false;

    void update() override;
    void onGUI() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    bool aimShown_ = false;
    glm::vec2 aimPixel_{0.0f};  // from the screen's bottom-left
};

namespace engine {
// The drawing style is set from a level file as its number, 0 to 2.
template <>
struct FieldTraits<CrossHair::preset> {
    static constexpr FieldKind kind = FieldKind::Int;
    static FieldValue read(const CrossHair::preset& m) { return static_cast<int>(m); }
    static std::string write(CrossHair::preset& m, const FieldValue& v);
};
}  // namespace engine
