#include "game/hud/DepthSpeedReadout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/SceneNames.h"
#include "game/player/SubmarineMovement.h"

SubmarineMovement* DepthSpeedReadout::submarine() {
    // The player's boat can be swapped or blown up during a level, so look
    // again whenever the one we had is gone.
    if (!player_.get()) player_ = world().findWithTag(SceneNames::Tag::Player);
    engine::GameObject* player = player_.get();
    return player ? player->getComponent<SubmarineMovement>() : nullptr;
}

void DepthSpeedReadout::update() {
    const SubmarineMovement* boat = submarine();
    // Rounded before it is written, so the label is laid out again only when
    // the figure it shows changes.
    auto write = [](engine::Text* label, const std::string& text) {
        if (label && label->text != text) label->text = text;
    };
    if (!boat) {
        write(depthText.get(), "-- m");
        write(speedText.get(), "-- kn");
        return;
    }
    const long depth = std::lround(boat->depthBelowSurface());
    const long knots = std::lround(boat->speed() * kKnotsPerMetrePerSecond);
    write(depthText.get(), std::to_string(depth) + " m");
    write(speedText.get(), std::to_string(knots) + " kn");
}
