#include "game/hud/CrossHair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiStyle.h"
#include "game/core/GameManger.h"
#include "game/hud/CameraScript.h"
#include "game/screens/TutorialScript.h"

std::string engine::FieldTraits<CrossHair::preset>::write(CrossHair::preset& m, const FieldValue& v) {
    const int* n = std::get_if<int>(&v);
    if (!n) return "must be a whole number";
    if (*n < CrossHair::none || *n > CrossHair::crysisPreset) return "must be 0, 1 or 2";
    m = static_cast<CrossHair::preset>(*n);
    return {};
}

void CrossHair::update() {
    if (followsAim) enemyName = TutorialScript::enemyName;
    const float dt = world().time().deltaTime();
    // Closing twice as fast as it opens makes the sights snap onto a target.
    if (enemyName.empty())
        spread += spreadPerSecond * dt;
    else
        spread += -2.0f * spreadPerSecond * dt;
    rotAngle += rotSpeed * dt;
    if (atAimPoint) {
        aimShown_ = false;
        // The view on top is the one the player looks through: the
        // binoculars' while they are up, else the main camera's.
        const engine::Camera* camera = engine::Camera::topScreenCamera();
        if (camera && CameraScript::aimValid) {
            const glm::vec3 p = camera->worldToScreenPoint(CameraScript::aimPoint);
            if (p.z > 0.0f) {
                aimShown_ = true;
                aimPixel_ = glm::vec2(p);
                transform().setPosition({p.x, p.y, transform().position().z});
            }
        }
    }
}

void CrossHair::onGUI() {
    if (!showCrosshair || !verticalTexture || !horizontalTexture) return;
    // The GUI pass draws over every page: in a level, the sights keep off
    // the pause and result pages.
    if (const GameManger* level = GameManger::instance.get(); level && level->buttonClick != GameState::ingameState) return;
    const engine::GuiStyle vertical = engine::GuiStyle::withBackground(verticalTexture);
    const engine::GuiStyle horizontal = engine::GuiStyle::withBackground(horizontalTexture);
    spread = std::clamp(spread, minSpread, maxSpread);

    // Whole-pixel centre: on an odd screen the figure sits half a pixel left
    // and up, as the integer halves below do.
    glm::ivec2 screen = engine::Gui::screenSize();
    if (atAimPoint) {
        // The figure is laid out round the screen's centre; a screen twice
        // the aim point's distance from the corner centres it there.
        if (!aimShown_) return;
        screen = glm::ivec2(glm::round(2.0f * glm::vec2(aimPixel_.x, static_cast<float>(screen.y) - aimPixel_.y)));
    }
    const int wi = screen.x, hi = screen.y;
    const float W = static_cast<float>(wi), H = static_cast<float>(hi);
    const glm::vec2 pivot(static_cast<float>(wi / 2), static_cast<float>(hi / 2));
    auto bar = [this](const engine::GuiStyle& style, float x, float y, float w, float h) {
        engine::Gui::box(engine::Rect(x, y, w, h), style, temp);
    };
    auto half = [](int n) { return static_cast<float>(n / 2); };

    switch (crosshairPreset) {
    case crysisPreset:
        bar(horizontal, half(wi - 2), (H - spread) / 2.0f - 14.0f, 2.0f, 14.0f);
        engine::Gui::rotateAroundPivot(45.0f, pivot);
        bar(vertical, (W + spread) / 2.0f, half(hi - 2), 14.0f, 2.0f);
        engine::Gui::rotateAroundPivot(0.0f, pivot);
        bar(horizontal, half(wi - 2), (H + spread) / 2.0f, 2.0f, 14.0f);
        break;
    case shotgunPreset:
        engine::Gui::rotateAroundPivot(45.0f, pivot);
        bar(horizontal, half(wi - 14), (H - spread) / 2.0f - 3.0f, 14.0f, 3.0f);
        bar(horizontal, half(wi - 14), (H + spread) / 2.0f, 14.0f, 3.0f);
        bar(vertical, (W - spread) / 2.0f - 3.0f, half(hi - 14), 3.0f, 14.0f);
        bar(vertical, (W + spread) / 2.0f, half(hi - 14), 3.0f, 14.0f);
        break;
    case none:
        engine::Gui::rotateAroundPivot(std::fmod(rotAngle, 360.0f), pivot);
        bar(horizontal, (W - cWidth) / 2.0f, (H - spread) / 2.0f - cLength, cWidth, cLength);
        bar(horizontal, (W - cWidth) / 2.0f, (H + spread) / 2.0f, cWidth, cLength);
        bar(vertical, (W - spread) / 2.0f - cLength, (H - cWidth) / 2.0f, cLength, cWidth);
        bar(vertical, (W + spread) / 2.0f, (H - cWidth) / 2.0f, cLength, cWidth);
        break;
    }
}

const engine::FieldTable& CrossHair::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<CrossHair>("CrossHair")
            .field("showCrosshair", &CrossHair::showCrosshair)
            .field("cLength", &CrossHair::cLength, "px", 0, 10000)
            .field("cWidth", &CrossHair::cWidth, "px", 0, 10000)
            .field("minSpread", &CrossHair::minSpread, "px", 0, 10000)
            .field("maxSpread", &CrossHair::maxSpread, "px", 0, 10000)
            .field("spreadPerSecond", &CrossHair::spreadPerSecond, "px/s", 0, 100000)
            .field("crosshairPreset", &CrossHair::crosshairPreset, "", 0, 2)
            .field("rotAngle", &CrossHair::rotAngle, "degrees")
            .field("rotSpeed", &CrossHair::rotSpeed, "degrees/s", -100000, 100000)
            .field("enemyName", &CrossHair::enemyName)
            .field("followsAim", &CrossHair::followsAim)
            .field("atAimPoint", &CrossHair::atAimPoint);
    return table;
}
