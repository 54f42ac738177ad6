/*
 * Runs the page as a chain of three count-ups, each started when the one before ends. onEnable
 * clears the state and starts the kills; their last value starts the kill coins, whose last value
 * stores the reward and starts the third count, which brings up the hint. The count-ups name their
 * callbacks by the strings in methods(); those callbacks turn each float into the figure shown and
 * pass it to the public int methods. Kill figures are read from the level's GameManger and are 0
 * when there is none.
 */
#include "game/screens/LF_Script.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"
#include "game/screens/CountUp.h"
#include "game/screens/LC_Script.h"
#include "game/services/SoundManager.h"

namespace {

int kills() {
    const GameManger* level = GameManger::instance.get();
    return level ? level->enemiesKilledInCurrentLevel : 0;
}

int killCoins() {
    const GameManger* level = GameManger::instance.get();
    return level ? level->coinsInCurrentLevel : 0;
}

}  // namespace

int LF_Script::reward(int kills) { return Coins::times(kills, kKillPrice); }

// These names must match the strings given to start(). Each leads to the private float callback,
// not to the public int method of the same name.
const engine::MethodTable& LF_Script::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<LF_Script>()
                                                 .method("EnemiesKilled", &LF_Script::killsCounted)
                                                 .method("coinsInCurrentLevel", &LF_Script::coinsCounted)
                                                 .method("totalCoins", &LF_Script::totalCounted);
    return table;
}

// A slot outside the list, an empty reference or an object without a Text is passed over, so a
// page with fewer labels still runs its chain.
void LF_Script::show(int slot, const std::string& text) {
    if (slot < 0 || static_cast<size_t>(slot) >= lf_Coins.size()) return;
    if (engine::GameObject* o = lf_Coins[static_cast<size_t>(slot)].get())
        if (auto* label = o->getComponent<engine::Text>()) label->text = text;
}

void LF_Script::tick() {
    if (engine::AudioSource* s = tickSound.get(); s && SoundManager::isSoundOn()) s->play();
}

void LF_Script::onEnable() {
    // No count is -1, so the first figure ticks even when it is 0.
    shownKills_ = -1;
    bonusShown_ = false;
    kills_.reset();
    coins_.reset();
    total_.reset();
    // The countdown at nought means time ran out; anything else ended the level first.
    if (engine::Text* reason = reasonText.get()) {
        const GameManger* level = GameManger::instance.get();
        reason->text = level && level->temp_time <= 0 ? kTimeUp : kSunk;
    }
    kills_.start(gameObject(), kills(), screens::kKillsDelay, "EnemiesKilled");
}

void LF_Script::killsCounted(float value) { EnemiesKilled(kills_.shown(value)); }
void LF_Script::coinsCounted(float value) { coinsInCurrentLevel(coins_.shown(value)); }
void LF_Script::totalCounted(float value) { totalCoins(total_.shown(value)); }

void LF_Script::EnemiesKilled(int newValue) {
    show(0, std::to_string(newValue));
    if (newValue != shownKills_) {
        shownKills_ = newValue;
        tick();
    }
    // started() keeps a repeated last value from starting the coins again.
    if (kills_.ends(newValue) && !coins_.started())
        coins_.start(gameObject(), killCoins(), screens::kNextDelay, "coinsInCurrentLevel");
}

void LF_Script::coinsInCurrentLevel(int newValue) {
    // The line is written whole at each step; newValue only decides when the chain moves on.
    show(1, LC_Script::killLine(kills(), kKillPrice));
    // Past this point the code runs once per opening, on the coins' last value: 4 kills leave 4000
    // in CollectedCoins. Without a store nothing is written, but the hint still follows.
    if (!coins_.ends(newValue) || total_.started()) return;
    tick();
    const int coins = reward(kills());
    auto& settings = engine::Engine::current().settings();
    if (GameManager* store = GameManager::instance.get()) {
        store->CollectedCoins = coins;
        settings.setInt(StoredKeys::AvailableCoins, store->totalCoins);
    }
    engine::Log::debug("Level reward: " + std::to_string(coins));
    total_.start(gameObject(), settings.getInt(StoredKeys::TotalCoins), screens::kNextDelay, "totalCoins");
}

// The count's value is ignored: it only times the hint.
void LF_Script::totalCoins(int) {
    show(2, kUpgradeHint);
    if (!bonusShown_) {
        bonusShown_ = true;
        tick();
    }
}

const engine::FieldTable& LF_Script::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<LF_Script>("LF_Script")
                                                .field("lf_Coins", &LF_Script::lf_Coins)
                                                .field("reasonText", &LF_Script::reasonText)
                                                .field("tickSound", &LF_Script::tickSound);
    return table;
}
