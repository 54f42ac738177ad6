#include "game/hud/CoinCounter.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"

void CoinCounter::start() {
    // The balance only changes when a level ends or in the garage, so one
    // read is enough; the level's own earnings come from its controller.
    balanceAtStart_ = engine::Engine::current().settings().getInt(StoredKeys::AvailableCoins);
}

void CoinCounter::update() {
    const GameManger* level = GameManger::instance.get();
    const int coins = balanceAtStart_ + (level ? level->coinsInCurrentLevel : 0);
    if (coins == shown_) return;
    shown_ = coins;
    if (engine::Text* text = label.get()) text->text = std::to_string(coins);
}
