#include "engine/settings/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace engine {

namespace {

constexpr std::string_view gameFolder = "kelvadra";

// The XDG base directory rules say a relative value must be ignored, so a stray
// XDG_DATA_HOME=foo does not scatter the player's progress into whatever folder the game
// was started from. The same holds for every other source.
std::filesystem::path absoluteOnly(std::filesystem::path path) {
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path fromEnvironment(const DataDirectorySources& sources, const char* name) {
    return sources.environment ? absoluteOnly(sources.environment(name)) : std::filesystem::path();
}

std::filesystem::path desktopFolder(const DataDirectorySources& sources) {
    if (auto dataHome = fromEnvironment(sources, "XDG_DATA_HOME"); !dataHome.empty()) return dataHome / gameFolder;
    std::filesystem::path home = fromEnvironment(sources, "HOME");
    // Services and some launchers start the game without HOME; the account still has one.
    if (home.empty() && sources.accountHome) home = absoluteOnly(sources.accountHome());
    return home.empty() ? home : home / ".local" / "share" / gameFolder;
}

std::filesystem::path preferenceFolder(const DataDirectorySources& sources) {
    return sources.preferenceFolder ? absoluteOnly(sources.preferenceFolder()) : std::filesystem::path();
}

std::filesystem::path passwordDatabaseHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

std::filesystem::path libraryPreferenceFolder() {
    // Answers without the library being initialised; on Android it is the app's internal storage.
    char* path = SDL_GetPrefPath(kPreferenceOrganisation, kPreferenceApplication);
    if (path == nullptr) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    // The library ends the folder with a separator; the store joins its file name on.
    return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

DataDirectorySources systemDataDirectorySources() {
    DataDirectorySources sources;
    sources.environment = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    sources.accountHome = passwordDatabaseHome;
    sources.preferenceFolder = libraryPreferenceFolder;
#if defined(__linux__) && !defined(__ANDROID__)
    sources.desktopConvention = true;
#else
    sources.desktopConvention = false;
#endif
    return sources;
}

std::filesystem::path chooseDataDirectory(const DataDirectorySources& sources) {
    if (!sources.desktopConvention) {
        if (auto folder = preferenceFolder(sources); !folder.empty()) return folder;
    }
    if (auto folder = desktopFolder(sources); !folder.empty()) return folder;
    if (sources.desktopConvention) {
        if (auto folder = preferenceFolder(sources); !folder.empty()) return folder;
    }
    // Nowhere better is known: the working directory still lets the game start and save.
    return std::filesystem::path(".");
}

std::filesystem::path defaultDataDirectory() { return chooseDataDirectory(systemDataDirectorySources()); }

}  // namespace engine
