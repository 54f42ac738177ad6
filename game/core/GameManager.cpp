#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsTransaction.h"
#include "game/core/Coins.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"
#include "game/menus/TrainSelectionHandler.h"
#include "game/services/SoundManager.h"

engine::Ref<GameManager> GameManager::instance;

namespace {
engine::SettingsStore& store() { return engine::Engine::current().settings(); }
}  // namespace

GameManager* GameManager::Instance() {
    // Searching the loaded objects lets callers reach the store before its awake has run; without
    // an engine the result is null.
    if (!instance) {
        if (auto* e = engine::Engine::currentOrNull()) instance = e->world().findObjectOfType<GameManager>();
    }
    return instance.get();
}

void GameManager::awake() {
    // Instance() may already have found this very object, in which case it carries on as the one
    // that stays.
    if (GameManager* existing = instance.get(); existing && existing != this) {
        // The store that came first keeps the run's values.
        world().destroy(gameObject());
        return;
    }
    world().keepOnLoad(gameObject());
    instance = this;
}

void GameManager::start() {
    // A duplicate on its way out must not credit the balance a second time.
    if (instance.get() != this) return;
    engine::Engine::current().setScreenNeverSleeps(true);
    GetFromSavekeeps();
}

void GameManager::onDestroy() {
    if (instance.get() != this) return;  // a later copy removing itself
    // The game is closing with a result page's credit still to come; the
    // level controller needs this store to pay it, so it pays now.
    if (GameManger* level = GameManger::instance.get()) level->creditBeforeLeaving();
    instance.reset();
}

void GameManager::GetFromSavekeeps() {
    InializeSavekeeps();
    if (store().hasKey(StoredKeys::Trains)) {
        GetCurrentValueFromDB();
    } else {
        SetInitialValueToSavekeep();
    }
    Coins::addStored(store(), StoredKeys::AvailableCoins, CollectedCoins);
    totalCoins = store().getInt(StoredKeys::AvailableCoins);
    engine::Log::debug("Progress: " + std::to_string(totalCoins) + " coins, submarines " + allTrainIDs);
}

void GameManager::InializeSavekeeps() {
    // GetFromSavekeeps writes this key later in the same call, so its absence marks a first start.
    if (store().hasKey(StoredKeys::AvailableCoins)) return;
    CollectedCoins = kFirstStartCoins;
    store().setInt(GameEnums::TotalCoins, kFirstStartCoins);
    store().setInt(GameEnums::Train1, 1);
}

void GameManager::SetInitialValueToSavekeep() {
    // Stores "1#0#0#0#0#0": the first submarine owned, the other five for sale.
    TRAINS.push_back("1");
    for (int i = 1; i < kSubmarineCount; ++i) TRAINS.push_back("0");
    storeTrains();
}

void GameManager::GetCurrentValueFromDB() {
    TRAINS.clear();
    if (!store().hasKey(StoredKeys::Trains)) return;
    allTrainIDs = store().getString(StoredKeys::Trains);
    currentTrainIDs.clear();
    size_t from = 0;
    for (;;) {
        size_t hash = allTrainIDs.find('#', from);
        currentTrainIDs.push_back(allTrainIDs.substr(from, hash - from));
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    bool readable = currentTrainIDs.size() == static_cast<size_t>(kSubmarineCount);
    for (const std::string& piece : currentTrainIDs) readable = readable && (piece == "0" || piece == "1");
    if (readable) {
        TRAINS = currentTrainIDs;
        return;
    }
    // Damaged (an empty text, other words, a number): a purchase would pay for a submarine
    // that cannot be marked owned. The player keeps the first submarine, the store keeps a
    // copy of what was there, and the list is written afresh.
    engine::Log::warning("Progress: the stored list of owned submarines cannot be read; reading it as the first "
                         "submarine owned");
    store().keepUnreadable(StoredKeys::Trains);
    SetInitialValueToSavekeep();
}

void GameManager::storeTrains() {
    allTrainIDs.clear();
    for (size_t i = 0; i < TRAINS.size(); ++i) allTrainIDs += (i ? "#" : "") + TRAINS[i];
    store().setString(StoredKeys::Trains, allTrainIDs);
}

void GameManager::RequestToBuyTrain(int Cost, int trainID, GAME_STATE gameState) {
    // Checked before paying: coins go only for a submarine that this purchase makes owned.
    if (gameState != GAME_STATE::TRAIN_SELECTION || trainID < 0 || trainID >= static_cast<int>(TRAINS.size())) {
        engine::Log::error("GameManager: no submarine " + std::to_string(trainID) + " to sell here");
        return;
    }
    if (owns(trainID)) {
        engine::Log::debug("GameManager: submarine " + std::to_string(trainID) + " is owned already");
        return;
    }
    if (totalCoins >= Cost) {
        totalCoins -= Cost;
        // The coins paid and the submarine owned are saved together: a kill or a power cut
        // leaves either both or neither.
        engine::SettingsTransaction purchase(store());
        store().setInt(StoredKeys::AvailableCoins, totalCoins);
        store().setInt(GameEnums::TotalCoins, totalCoins);
        SetCurrentValueToDB(trainID, gameState);
        return;
    }
    // Not enough coins: the refusal sound, a moment later, and the garage's notice.
    if (SoundManager* sound = SoundManager::instance.get()) sound->startCoroutine("playImpactSound", engine::Arg(0.5f));
    if (TrainSelectionHandler* garage = TrainSelectionHandler::Instance())
        if (engine::GameObject* notice = garage->NEC.get()) notice->setActive(true);
}

void GameManager::SetCurrentValueToDB(int index, GAME_STATE gameState) {
    if (gameState != GAME_STATE::TRAIN_SELECTION) return;
    if (index < 0 || index >= static_cast<int>(TRAINS.size())) {
        engine::Log::error("GameManager: no submarine " + std::to_string(index) + " to mark as owned");
        return;
    }
    TRAINS[static_cast<size_t>(index)] = "1";
    storeTrains();
    // The garage turns to the owned look at once.
    if (TrainSelectionHandler* garage = TrainSelectionHandler::Instance()) garage->ResetData();
}

bool GameManager::owns(int index) const {
    // Before the list is loaded TRAINS is empty, so no submarine counts as owned.
    return index >= 0 && index < static_cast<int>(TRAINS.size()) && TRAINS[static_cast<size_t>(index)] == "1";
}
