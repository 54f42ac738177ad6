#include "engine/settings/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view gameFolder = "kelvadra";

// The XDG base directory rules say a relative value must be ignored, so a stray
// XDG_DATA_HOME=foo does not scatter the player's progress into whatever folder the game
// was started from.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeDirectory() {
    if (auto home = absoluteFromEnvironment("HOME"); !home.empty()) return home;
    // Services and some launchers start the game without HOME; the account still has one.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    // Nowhere better is known: the working directory still lets the game start and save.
    return std::filesystem::path(".");
}

}  // namespace

std::filesystem::path defaultDataDirectory() {
    if (auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
        return dataHome / gameFolder;
    }
    return homeDirectory() / ".local" / "share" / gameFolder;
}

}  // namespace engine
