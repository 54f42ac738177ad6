#include "engine/audio/AudioClipLibrary.h"

#include <cstdlib>
#include <exception>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool isDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// A clip name is a plain file stem; anything that could climb out of the
// sounds folder is refused rather than looked up.
bool plainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path AudioClipLibrary::defaultDirectory() {
    if (const char* root = std::getenv("KELVADRA_ASSET_DIR"); root && *root) return std::filesystem::path(root) / "sounds";
    // SDL knows where the executable lives on every platform it runs on, and
    // answers without being initialised.
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exeDir(base);
        SDL_free(base);
        for (const auto& candidate : {exeDir / "assets" / "sounds", exeDir / ".." / "assets" / "sounds"})
            if (isDirectory(candidate)) return candidate.lexically_normal();
    }
#ifdef KELVADRA_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(KELVADRA_SOURCE_DIR) / "assets" / "sounds";
    if (isDirectory(source)) return source;
#endif
    return std::filesystem::path("assets") / "sounds";
}

void AudioClipLibrary::setDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
    clear();
}

std::shared_ptr<const AudioClip> AudioClipLibrary::get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (failed_.count(name)) return nullptr;
    if (!plainName(name)) {
        Log::error("Sound '" + std::string(name) + "' cannot be looked up: a clip name is a file name without folders");
        failed_.emplace(name);
        return nullptr;
    }
    try {
        auto clip = AudioClip::load(directory_ / (std::string(name) + ".wav"));
        clips_.emplace(std::string(name), clip);
        return clip;
    } catch (const std::exception& e) {
        Log::error(e.what());
        failed_.emplace(name);
        return nullptr;
    }
}

void AudioClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    failed_.erase(clip->name());
    added_.insert(clip->name());
    clips_[clip->name()] = std::move(clip);
}

void AudioClipLibrary::clear() {
    clips_.clear();
    failed_.clear();
    added_.clear();
}

AudioClipLibrary::Released AudioClipLibrary::releaseUnused() {
    Released released;
    for (auto it = clips_.begin(); it != clips_.end();) {
        // The library's own pointer is the only one: no source or voice has the clip.
        if (it->second.use_count() == 1 && !added_.count(it->first)) {
            ++released.clips;
            released.bytes += it->second->samples().size() * sizeof(float);
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace engine
