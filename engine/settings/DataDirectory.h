#pragma once
// Where the game keeps the player's files on the desktop: $XDG_DATA_HOME/kelvadra, or
// ~/.local/share/kelvadra. The program's --data-dir option overrides it before the store opens.

#include <filesystem>
#include <string_view>

namespace engine {

// The settings database inside the data directory.
inline constexpr std::string_view settingsFileName = "settings.db";

// $XDG_DATA_HOME/kelvadra when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/kelvadra (HOME from the password database when unset). Does not create it.
std::filesystem::path defaultDataDirectory();

}  // namespace engine
