/*
 * Defines the names of the stored progress keys and the values that scenes pass on. resetRunValues
 * repeats the starting values given to the four variables, so a default changed in one place must
 * change in the other.
 */
#include "game/core/GameEnums.h"

#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"

// The first three copy their text from StoredKeys, so either name reaches the same stored entry.
const std::string GameEnums::TotalCoins{StoredKeys::TotalCoins};
const std::string GameEnums::sTotalUnlockedLevels{StoredKeys::UnlockedLevels};
const std::string GameEnums::Train1{StoredKeys::Train1};
const std::string GameEnums::Train1_video_count = "Train1_video_count";
const std::string GameEnums::Train2_video_count = "Train2_video_count";
const std::string GameEnums::Train3_video_count = "Train3_video_count";
const std::string GameEnums::Train4_video_count = "Train4_video_count";
const std::string GameEnums::Train5_video_count = "Train5_video_count";
const std::string GameEnums::Train6_video_count = "Train6_video_count";

std::string GameEnums::sSceneToBeLoaded = SceneNames::Scene::Menu;
int GameEnums::iCurrentLevel = 1;
int GameEnums::i_CurrentTrainSelected = 0;
int GameEnums::iMenuEnableIndex = 0;

void GameEnums::resetRunValues() {
    sSceneToBeLoaded = SceneNames::Scene::Menu;
    iCurrentLevel = 1;
    i_CurrentTrainSelected = 0;
    iMenuEnableIndex = 0;
}
