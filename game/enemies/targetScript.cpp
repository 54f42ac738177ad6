/*
 * Passes the first entry by a Player-tagged object to the current level as a win.
 */
#include "game/enemies/targetScript.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

void targetScript::onTriggerEnter(engine::Collider& other) {
    if (onlyOnce || !other.gameObject().compareTag(SceneNames::Tag::Player)) return;
    engine::Log::debug("Submarine REached target");
    if (GameManger* level = GameManger::instance.get()) {
        engine::Log::debug(std::to_string(2 * (level->sec + 60 * level->min)));
        level->showLevelWinPopUp();
    }
    // Set even when no level instance exists, so one entry uses up the trigger.
    onlyOnce = true;
}
