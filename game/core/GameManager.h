#pragma once
// The progress store: the coin balance and the owned submarines, loaded from
// the stored progress at start, refreshed when a level ends, written back when
// coins buy a submarine. One lives for the whole run, kept across scene loads;
// a later copy that arrives with another scene removes itself.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEnums.h"

class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> instance;
    // `instance`, or the progress store found among the loaded objects.
    static GameManager* Instance();

    int totalCoins = 0;      // the balance, from "Available Coins"
    int CollectedCoins = 0;  // credited to the balance at each refresh
    std::vector<std::string> TRAINS;  // "1" owned, "0" for sale, one per submarine
    std::string allTrainIDs;
    std::vector<std::string> currentTrainIDs;

    static constexpr int kSubmarineCount = 6;
    static constexpr int kFirstStartCoins = 1000;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void GetFromSavekeeps();
    void InializeSavekeeps();
    void SetInitialValueToSavekeep();
    void GetCurrentValueFromDB();
    void RequestToBuyTrain(int Cost, int trainID, GAME_STATE gameState);
    void SetCurrentValueToDB(int index, GAME_STATE gameState);

    bool owns(int index) const;

private:
    void storeTrains();
};
