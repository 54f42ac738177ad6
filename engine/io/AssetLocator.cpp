/*
 * Resolves the assets and content roots by trying candidate folders in order, and keeps the answer
 * in a function-local static. roots() gathers the option, the environment variables and SDL's base
 * path into Inputs and passes them to locate(), which works only from those inputs and the file
 * system. setAssetsFolder() empties the cache, so the next roots() call searches again. A
 * reference taken from roots(), assets() or content() must therefore not be kept across it.
 */
#include "engine/io/AssetLocator.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/io/AssetFile.h"

namespace engine {

namespace {

bool isFolder(const std::filesystem::path& p) {
    // The error_code overload turns a path that cannot be examined into a plain false instead of
    // an exception.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

// The source tree a development build came from, as its marker names it.
std::filesystem::path sourceTree(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return {};
    const std::filesystem::path marker = programFolder / AssetLocator::kSourceTreeMarker;
    // A missing marker is the normal state of an installed copy and stays silent; only one that
    // exists but cannot be read is logged.
    if (!AssetFile::exists(marker)) return {};
    try {
        // A marker over 4096 bytes throws and ends up as no source tree. Line ends and spaces are
        // cut from the end because they would become part of the path: "/src/game\n" would name a
        // different folder.
        std::string text = AssetFile::readText(marker, 4096);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        return text;
    } catch (const AssetFileError& e) {
        Log::warning(std::string("The development build's marker ") + e.what());
        return {};
    }
}

// `what` serves as the subfolder to look for and as the last-resort result, so the returned folder
// is never empty but may not exist.
AssetLocator::Root find(const char* what, const std::filesystem::path& named, const std::string& namedBy,
                        const std::filesystem::path& programFolder, const std::filesystem::path& source) {
    if (!named.empty()) {
        if (isFolder(named)) return {named, namedBy};
        Log::warning(namedBy + " names '" + named.string() + "', which is not a folder; looking for the game's " +
                     what + " elsewhere");
    }
    if (!programFolder.empty()) {
        // The ".." is folded as text, without asking the disk: program folder /opt/k/bin gives
        // /opt/k/share/kelvadra/assets.
        const auto installed =
            (programFolder / ".." / AssetLocator::kInstalledFolder / what).lexically_normal();
        if (isFolder(installed)) return {installed, "installed"};
    }
    if (!source.empty() && isFolder(source / what)) return {source / what, "the source tree of this development build"};
    return {what, "not found beside the program: looked up in the package or the working folder"};
}

std::filesystem::path& assetsOption() {
    static std::filesystem::path folder;
    return folder;
}

// An empty optional means the search has not run since the start or since the last
// setAssetsFolder().
std::optional<AssetLocator::Roots>& found() {
    static std::optional<AssetLocator::Roots> roots;
    return roots;
}

// A variable set to an empty string counts as unset.
std::filesystem::path variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

AssetLocator::Roots AssetLocator::locate(const Inputs& inputs) {
    const std::filesystem::path source = sourceTree(inputs.programFolder);
    return {find("assets", inputs.assetsFolder, inputs.assetsNamedBy, inputs.programFolder, source),
            find("content", inputs.contentFolder, inputs.contentNamedBy, inputs.programFolder, source)};
}

const AssetLocator::Roots& AssetLocator::roots() {
    if (found()) return *found();
    Inputs inputs;
    // Once the option is set, the variable is not consulted, even if the option turns out to name
    // no folder.
    if (!assetsOption().empty()) {
        inputs.assetsFolder = assetsOption();
        inputs.assetsNamedBy = "--assets-dir";
    } else {
        inputs.assetsFolder = variable("KELVADRA_ASSET_DIR");
        inputs.assetsNamedBy = "KELVADRA_ASSET_DIR";
    }
    inputs.contentFolder = variable("KELVADRA_CONTENT_DIR");
    inputs.contentNamedBy = "KELVADRA_CONTENT_DIR";
    // SDL knows where the executable lives on every desktop it runs on, and
    // answers without being initialised; on Android it has no answer and the
    // package is where the files are.
    if (char* base = SDL_GetBasePath()) {
        // The path copies the string, which SDL leaves to the caller to free.
        inputs.programFolder = base;
        SDL_free(base);
    }
    found() = locate(inputs);
    for (const auto& [name, root] : {std::pair{"Assets", found()->assets}, std::pair{"Content", found()->content}}) {
        const std::string line = std::string(name) + " from '" + root.folder.string() + "' (" + root.from + ")";
#ifndef __ANDROID__
        // On the desktop the bare name is a last resort that works only when
        // the game is started from a folder that happens to hold its files.
        if (root.folder.is_relative() && !isFolder(root.folder)) {
            Log::warning(line);
            continue;
        }
#endif
        Log::debug(line);
    }
    return *found();
}

void AssetLocator::setAssetsFolder(std::filesystem::path folder) {
    assetsOption() = std::move(folder);
    found().reset();
}

}  // namespace engine
