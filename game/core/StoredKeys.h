#pragma once
// Every key of the stored progress, declared once. The spellings are what
// players' saved progress already holds and must not change.

#include <string_view>

namespace StoredKeys {
inline constexpr std::string_view AvailableCoins = "Available Coins";  // int: the coin balance
inline constexpr std::string_view TotalCoins = "TotalCoins";            // int: the running coin total
inline constexpr std::string_view Trains = "TRAINS";                    // text: owned submarines, "1#0#0#0#0#0"
inline constexpr std::string_view Train1 = "Train1";                    // int: 1 after the very first start
inline constexpr std::string_view UnlockedLevels = "UnloackedLevelsCount";  // int: levels 1..n can be opened
inline constexpr std::string_view Sound = "Sound";                      // int: 1 on, anything else off; absent = on
inline constexpr std::string_view UniqueUser = "UniqueUser";            // int: the install has been counted
inline constexpr std::string_view YoutubeSubscribed = "isYoutubeChannelSubscribed";
inline constexpr std::string_view OtherGameLinkHit = "otherGameLinkHit";
inline constexpr std::string_view RateDone = "RateDone";
inline constexpr std::string_view ShareDone = "ShareDone";
inline constexpr std::string_view DownloadOtherGames = "DownloadOtherGames";
// int: 1 once the menu's rating panel has sent the player to the store (written only).
inline constexpr std::string_view IsRateUs = "IsRateUs";
// int: the machine gun's button. 1: a tap starts the gun and the next tap stops
// it; absent or anything else: the gun fires while the button is held (the default).
inline constexpr std::string_view SmallGunTapToggle = "SmallGunTapToggle";
// int: the enemies' health bars. 1: each bar rides over its enemy while the enemy
// is in view; absent or anything else: the bars keep to a fixed row across the
// screen, only following their enemies sideways (the default).
inline constexpr std::string_view EnemyBarsOverEnemies = "EnemyBarsOverEnemies";
// text: the best stars each level was won with, one digit a level from level 1
// ("3120": three, one, two, none); absent or short reads as none (BestStars).
inline constexpr std::string_view BestStars = "LevelStars";
}  // namespace StoredKeys
