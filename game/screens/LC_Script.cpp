/*
 * Fills a result page by running three count-ups in a chain: kills, then the level's coins, then
 * the stored balance. Enabling the page clears the state and starts the first; the tween calls
 * back by name with a float, CountUp turns it into a whole number, and the handler that sees its
 * count-up end starts the next. Level figures are read afresh at each callback, so the lines
 * follow the level controller, while each count-up keeps the target it set out with.
 */
#include "game/screens/LC_Script.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Coins.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"
#include "game/enemies/EnemyScript.h"
#include "game/screens/CountUp.h"
#include "game/services/SoundManager.h"
#include "game/services/StoreLinks.h"

namespace {

struct Figures {
    int kills = 0;        // K
    int killCoins = 0;    // C
    int secondsLeft = 0;  // S
};

// Without a level controller all three figures stay 0, so the page still counts, to zero. Time
// left is flattened to seconds: 1 min 30 s gives 90.
Figures figures() {
    Figures f;
    if (const GameManger* level = GameManger::instance.get()) {
        f.kills = level->enemiesKilledInCurrentLevel;
        f.killCoins = level->coinsInCurrentLevel;
        f.secondsLeft = level->min * 60 + level->sec;
    }
    return f;
}

}  // namespace

// The first three names must match the callback strings given to CountUp::start. They lead to the
// float adapters, not to the int methods of the same name.
const engine::MethodTable& LC_Script::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<LC_Script>()
                                                 .method("EnemiesKilled", &LC_Script::killsCounted)
                                                 .method("coinsInCurrentLevel", &LC_Script::coinsCounted)
                                                 .method("totalCoins", &LC_Script::totalCounted)
                                                 .method("Get3xCoins", &LC_Script::Get3xCoins);
    return table;
}

// Any price other than 1000 is written as 3000.
std::string LC_Script::killLine(int kills, int price) {
    return std::to_string(kills) + (price == 1000 ? " X 1000 " : "X3000");
}

std::string LC_Script::bonusLine(int secondsLeft) { return std::to_string(secondsLeft) + "secs X 2"; }

// For example, 4 kills at 1000 with 90 seconds left give 4000 + 180 = 4180.
int LC_Script::reward(int kills, int killPrice, int secondsLeft) {
    return Coins::add(Coins::times(kills, killPrice), Coins::times(secondsLeft, 2));
}

// A slot outside the list, an empty reference or an object without a Text is skipped, so a page
// may lack some labels.
void LC_Script::show(int slot, const std::string& text) {
    if (slot < 0 || static_cast<size_t>(slot) >= lc_Coins.size()) return;
    if (engine::GameObject* o = lc_Coins[static_cast<size_t>(slot)].get())
        if (auto* label = o->getComponent<engine::Text>()) label->text = text;
}

void LC_Script::tick() {
    if (engine::AudioSource* s = tickSound.get(); s && SoundManager::isSoundOn()) s->play();
}

void LC_Script::onEnable() {
    // No count shows -1, so even a first figure of 0 differs from it and ticks.
    shownKills_ = -1;
    bonusShown_ = tripled_ = false;
    kills_.reset();
    coins_.reset();
    total_.reset();
    kills_.start(gameObject(), figures().kills, screens::kKillsDelay, "EnemiesKilled");
    // The level controller raised the count when it opened the page; this
    // only catches a page opened some other way.
    auto& settings = engine::Engine::current().settings();
    const int unlocked = settings.getInt(StoredKeys::UnlockedLevels, 0);
    if (unlocked < GameEnums::iCurrentLevel) settings.setInt(StoredKeys::UnlockedLevels, unlocked + 1);
}

void LC_Script::update() {
    engine::Text* label = balanceText.get();
    const GameManager* store = GameManager::instance.get();
    if (label && store) label->text = "Your coins: " + std::to_string(store->totalCoins);
}

// Only slot 0 follows the running count; the total in slot 3 is complete from the first callback.
// CollectedCoins is assigned, not added to, so repeated callbacks leave the same sum.
void LC_Script::EnemiesKilled(int newValue) {
    const Figures f = figures();
    const int price = EnemyScript::killReward(engine::Engine::current().activeSceneName());
    const int total = reward(f.kills, price, f.secondsLeft);
    show(3, std::to_string(total));
    if (GameManager* store = GameManager::instance.get()) store->CollectedCoins = total;
    engine::Log::debug("Level reward: " + std::to_string(total));
    show(0, std::to_string(newValue));
    if (newValue != shownKills_) {
        shownKills_ = newValue;
        tick();
    }
    // The started check keeps the chain from launching twice. With 0 kills the very first callback
    // already counts as the end.
    if (kills_.ends(newValue) && !coins_.started())
        coins_.start(gameObject(), f.killCoins, screens::kNextDelay, "coinsInCurrentLevel");
}

void LC_Script::killsCounted(float value) { EnemiesKilled(kills_.shown(value)); }
void LC_Script::coinsCounted(float value) { coinsInCurrentLevel(coins_.shown(value)); }
void LC_Script::totalCounted(float value) { totalCoins(total_.shown(value)); }

void LC_Script::coinsInCurrentLevel(int newValue) {
    const Figures f = figures();
    const int price = EnemyScript::killReward(engine::Engine::current().activeSceneName());
    // Once tripled, the line shows the tripled coins for good.
    if (!tripled_) show(1, killLine(f.kills, price));
    // The end is the figure this count-up set out for: a press of 3x Coins
    // meanwhile changes the level's figure, not where the count-up goes.
    if (coins_.ends(newValue) && !total_.started()) {
        tick();
        // Read only now, so coins stored while the earlier count-ups ran are part of the target.
        const int stored = engine::Engine::current().settings().getInt(StoredKeys::TotalCoins);
        total_.start(gameObject(), stored, screens::kNextDelay, "totalCoins");
    }
}

// The counted value is ignored: this stage only times the bonus line, which ticks at its first
// callback.
void LC_Script::totalCoins(int) {
    show(2, bonusLine(figures().secondsLeft));
    if (!bonusShown_) {
        bonusShown_ = true;
        tick();
    }
}

// With 2000 coins, one press shows and stores 6000 more; a second makes the figure 18000 and adds
// that too.
void LC_Script::Get3xCoins() {
    GameManger* level = GameManger::instance.get();
    if (!level) return;
    // Each press triples the current figure again and adds it again.
    level->coinsInCurrentLevel = Coins::times(level->coinsInCurrentLevel, 3);
    tripled_ = true;
    show(1, std::to_string(level->coinsInCurrentLevel));
    Coins::addStored(engine::Engine::current().settings(), StoredKeys::TotalCoins, level->coinsInCurrentLevel);
    engine::Engine::current().urlOpener().open(StoreLinks::developerPage());
}

const engine::FieldTable& LC_Script::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<LC_Script>("LC_Script")
                                                .field("lc_Coins", &LC_Script::lc_Coins)
                                                .field("tickSound", &LC_Script::tickSound)
                                                .field("balanceText", &LC_Script::balanceText);
    return table;
}
