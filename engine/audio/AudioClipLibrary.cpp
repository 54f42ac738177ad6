/*
 * Hands out shared clips by name, reading "<name>.wav" from its folder on the first request and
 * answering from memory afterwards. A name that failed is remembered too, so its error is logged
 * once and the disk is not tried again until a clip of that name is added or the library is
 * cleared.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AssetLocator.h"

namespace engine {

namespace {

// A clip name is a plain file stem; anything that could climb out of the
// sounds folder is refused rather than looked up.
bool plainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path AudioClipLibrary::defaultDirectory() { return AssetLocator::assets() / "sounds"; }

// Everything known belongs to the old folder, failures included, so all of it is forgotten. Clips
// put in with add() go as well and must be added again.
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
    // Marks the clip as exempt from releaseUnused(), since there may be no file to load it from
    // again.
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
            // Counts sample data alone: one second of stereo at 44100 Hz is 88200 floats, or
            // 352800 bytes.
            released.bytes += it->second->samples().size() * sizeof(float);
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace engine
