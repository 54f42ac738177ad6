/*
 * Runs the level selection page from one stored number, the count of unlocked levels: it decides
 * which buttons look open, which star rows show and whether a press loads a level. The count is
 * read from the settings store at each use and not cached here, so after changing it CheckForLocks
 * must run again to redraw the page. Leaving the page, forward or back, goes through the Loading
 * scene, with the destination left in GameEnums beforehand. Buying every level changes the count
 * and the coins in one settings transaction, then refreshes both displays.
 */
#include "game/menus/LevelSelection.h"

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/ColorField.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsTransaction.h"
#include "engine/ui/Image.h"
#include "game/core/BestStars.h"
#include "game/core/Coins.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"
#include "game/core/SceneNames.h"
#include "game/services/FBAds.h"
#include "game/services/SoundManager.h"

engine::Ref<LevelSelection> LevelSelection::instance;

namespace {
engine::SettingsStore& store() { return engine::Engine::current().settings(); }
int unlockedLevels() { return store().getInt(GameEnums::sTotalUnlockedLevels); }
}  // namespace

const engine::FieldTable& LevelSelection::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<LevelSelection>("LevelSelection")
                                                .field("LevelButton", &LevelSelection::LevelButton)
                                                .field("totalCoins", &LevelSelection::totalCoins)
                                                .field("unlockAllLevelsBtn", &LevelSelection::unlockAllLevelsBtn)
                                                .field("starRows", &LevelSelection::starRows)
                                                .field("litStar", &LevelSelection::litStar)
                                                .field("unlitStar", &LevelSelection::unlitStar);
    return table;
}

const engine::MethodTable& LevelSelection::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<LevelSelection>()
                                                 .method("CheckForLocks", &LevelSelection::CheckForLocks)
                                                 .method("SetUnlockedLevelCount", &LevelSelection::SetUnlockedLevelCount)
                                                 .method("OnLevelClick", &LevelSelection::OnLevelClick)
                                                 .method("OnBackClick", &LevelSelection::OnBackClick)
                                                 .method("UnlockALLLevels", &LevelSelection::UnlockALLLevels);
    return table;
}

void LevelSelection::awake() {
    // The first-run count below has to be stored before start runs, since start reads it to draw
    // the locks.
    instance = this;
    // A fresh install can play the first level.
    if (!store().hasKey(GameEnums::sTotalUnlockedLevels)) store().setInt(GameEnums::sTotalUnlockedLevels, 1);
}

void LevelSelection::start() {
    // Winning the last level stores a count one past it: every level is
    // open then too, and there is nothing left to buy.
    if (unlockedLevels() >= kLevelCount)
        if (engine::GameObject* button = unlockAllLevelsBtn.get()) button->setActive(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->startBackGoundMusic(0);
    instance = this;
    CheckForLocks();
    showCoins();
}

void LevelSelection::update() {
    // The back key takes the same path as a call to OnBackClick by name, ad included.
    if (engine::Engine::current().input().backKeyDown()) OnBackClick();
}

void LevelSelection::onDestroy() {
    // Cleared only by the current holder: if another LevelSelection has taken over the reference,
    // destroying this one must not wipe it.
    if (instance.get() == this) instance.reset();
}

// Can be repeated at will: each pass sets both the open and the locked look, so nothing is left
// over from an earlier count.
void LevelSelection::CheckForLocks() {
    const int unlocked = unlockedLevels();
    engine::Log::debug("Total Unlock levels: " + std::to_string(unlocked));
    SetUnlockedLevelCount(unlocked);
    ShowBestStars(unlocked);
}

// Row i belongs to level i + 1. With 3 levels unlocked, rows 0 to 2 show and row 3 onwards is
// hidden. A missing row is skipped but keeps its index, so later rows still match their levels.
void LevelSelection::ShowBestStars(int totalUnlocked) {
    for (size_t i = 0; i < starRows.size(); ++i) {
        engine::GameObject* row = starRows[i].get();
        if (!row) continue;
        const bool open = static_cast<int>(i) < totalUnlocked;
        row->setActive(open);
        if (!open) continue;
        const int best = BestStars::of(store(), static_cast<int>(i) + 1);
        int star = 0;
        // Only children with an Image count as stars, lit from the first one on: with a best of 2,
        // stars 0 and 1 are lit and star 2 is not.
        for (engine::Transform* child : row->transform().children())
            if (auto* picture = child->gameObject().getComponent<engine::Image>())
                picture->color = star++ < best ? litStar : unlitStar;
    }
}

void LevelSelection::SetUnlockedLevelCount(int totalUnlocked) {
    // Sprite 0 is the open look and sprite 1 the locked one; a list too short for either gives a
    // null sprite instead of reading past its end.
    const std::shared_ptr<engine::Sprite> unlockedLook = _sprites.size() > 0 ? _sprites[0] : nullptr;
    const std::shared_ptr<engine::Sprite> lockedLook = _sprites.size() > 1 ? _sprites[1] : nullptr;
    for (size_t i = 0; i < LevelButton.size(); ++i) {
        engine::GameObject* button = LevelButton[i].get();
        if (!button) continue;
        const bool open = static_cast<int>(i) < totalUnlocked;
        if (auto* picture = button->getComponent<engine::Image>()) picture->sprite = open ? unlockedLook : lockedLook;
        // The level number must be the button's first child; a Text placed further down is not
        // recoloured.
        const auto& children = button->transform().children();
        if (children.empty()) continue;
        if (auto* number = children.front()->gameObject().getComponent<engine::Text>())
            number->color = open ? engine::Color::white() : engine::Color::gray();
    }
}

void LevelSelection::OnLevelClick(int _str) {
    // A locked level clicks as well: the player hears the press was taken.
    if (SoundManager* sound = SoundManager::instance.get()) sound->playButtonClick();
    // Tested before the lock, which would let 0 through: with 1 level unlocked, 1 < 0 is false.
    if (_str < 1) {
        engine::Log::error("LevelSelection: a level button passes " + std::to_string(_str) + "; levels start at 1");
        return;
    }
    const int unlocked = unlockedLevels();
    // With 3 levels unlocked, 3 loads and 4 is refused.
    if (unlocked < _str) {
        engine::Log::debug("Level " + std::to_string(_str) + " is locked: levels 1 to " + std::to_string(unlocked) +
                           " are open");
        return;
    }
    GameEnums::sSceneToBeLoaded = SceneNames::Scene::level(_str);
    engine::Engine::current().loadScene(SceneNames::Scene::Loading);
    // The loading page opens after this frame, so the level sees this number.
    GameEnums::iCurrentLevel = _str;
}

void LevelSelection::OnBackClick() {
    GameEnums::sSceneToBeLoaded = SceneNames::Scene::TrainSelection;
    if (FBAds* ads = FBAds::instance.get()) ads->ShowInterstitial();
    engine::Engine::current().loadScene(SceneNames::Scene::Loading);
}

void LevelSelection::UnlockALLLevels() {
    // Keeps a second call from charging again, and from lowering a count that stands one past the
    // last level.
    if (unlockedLevels() >= kLevelCount) return;
    const int coins = store().getInt(GameEnums::TotalCoins);
    // Exactly the price is not enough.
    if (coins <= kUnlockAllPrice) return;
    if (engine::GameObject* button = unlockAllLevelsBtn.get()) button->setActive(false);
    {
        // The levels and their price are saved together: a kill between them
        // would open every level for nothing.
        engine::SettingsTransaction saveTogether(store());
        // Writes that belong to the purchase must stay inside these braces, the lifetime of
        // saveTogether.
        store().setInt(GameEnums::sTotalUnlockedLevels, kLevelCount);
        Coins::addStored(store(), GameEnums::TotalCoins, -kUnlockAllPrice);
        if (GameManager* progress = GameManager::Instance()) {
            // Read back after the price is taken off, so the running total matches the stored one.
            progress->totalCoins = store().getInt(GameEnums::TotalCoins);
            // The balance shown is the one kept: without this the store reloads the
            // old balance at its next refresh and the coins come back.
            store().setInt(StoredKeys::AvailableCoins, progress->totalCoins);
        }
    }
    // Has to follow the update of the running total above, because the label is filled from
    // GameManager and not from the store.
    showCoins();
    CheckForLocks();
}

void LevelSelection::showCoins() {
    engine::Text* label = totalCoins.get();
    const GameManager* progress = GameManager::Instance();
    if (label && progress) label->text = std::to_string(progress->totalCoins);
}
