#pragma once
// Where the game keeps the player's files. On the Linux desktop: $XDG_DATA_HOME/kelvadra, or
// ~/.local/share/kelvadra. Where the platform has no such convention (a phone, Windows, macOS), or
// on Linux where nothing gives a home folder, the window library's per-user folder for the game
// (organisation "Kelvadra", application "kelvadra"): an Android app's internal storage, for one.
// The program's --data-dir option overrides all of it before the store opens.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The settings database inside the data directory.
inline constexpr std::string_view settingsFileName = "settings.db";
// What the window library's per-user folder is named after.
inline constexpr const char* kPreferenceOrganisation = "Kelvadra";
inline constexpr const char* kPreferenceApplication = "kelvadra";

// What the choice is made from: the real sources read the process's environment, the password
// database and the window library; a test gives its own.
struct DataDirectorySources {
    // An environment variable's value; "" when unset.
    std::function<std::string(const char* name)> environment;
    // The account's home folder from the system's user database; empty when it has none.
    std::function<std::filesystem::path()> accountHome;
    // The window library's per-user folder for the game (it makes the folder); empty when none.
    std::function<std::filesystem::path()> preferenceFolder;
    // True where user data lives under XDG_DATA_HOME or ~/.local/share (Linux, not Android).
    bool desktopConvention = true;
};

DataDirectorySources systemDataDirectorySources();

// The first of these that gives an absolute folder, each step taken only when the ones before give
// nothing: $XDG_DATA_HOME/kelvadra, $HOME/.local/share/kelvadra, <account home>/.local/share/kelvadra,
// the per-user folder, and last the working directory, so the game still starts and saves. Without
// the desktop convention the per-user folder comes first. Does not create anything itself.
std::filesystem::path chooseDataDirectory(const DataDirectorySources& sources);

// chooseDataDirectory(systemDataDirectorySources()).
std::filesystem::path defaultDataDirectory();

}  // namespace engine
