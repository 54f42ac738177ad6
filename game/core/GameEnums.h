#pragma once
// Run-wide values that scenes hand to each other (the scene the loading page
// opens, the level being played, the chosen submarine) and the names of the
// stored progress keys. Nothing here is stored: every launch starts from
// "Menu", level 1 and submarine 0.

#include <string>

struct GameEnums {
    // Keys of the stored progress.
    static const std::string TotalCoins;
    static const std::string sTotalUnlockedLevels;
    static const std::string Train1;
    static const std::string Train1_video_count;
    static const std::string Train2_video_count;
    static const std::string Train3_video_count;
    static const std::string Train4_video_count;
    static const std::string Train5_video_count;
    static const std::string Train6_video_count;

    // Run-wide values.
    static std::string sSceneToBeLoaded;  // the scene "Loading" opens
    static int iCurrentLevel;             // 1 to 20
    static int i_CurrentTrainSelected;    // 0 to 5
    static int iMenuEnableIndex;          // written by the garage; nothing reads it

    // Back to the values of a fresh launch (tests start each case from here).
    static void resetRunValues();
};

// The one state the progress store's buy and own operations act in.
enum class GAME_STATE { TRAIN_SELECTION = 0 };
