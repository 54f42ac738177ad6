#pragma once
// Finds the game's clips by name: "blast" is <directory>/blast.wav. Each clip
// is loaded on first use and kept, so every source playing it shares one copy.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path directory = defaultDirectory());

    // sounds/ in the game's assets folder (AssetLocator).
    static std::filesystem::path defaultDirectory();

    const std::filesystem::path& directory() const { return directory_; }
    // Looks somewhere else from now on; forgets the clips loaded so far.
    void setDirectory(std::filesystem::path directory);

    // The clip of that name, or null after logging an error that names the
    // file and what is wrong (once per name, so a missing clip played every
    // frame does not flood the log).
    std::shared_ptr<const AudioClip> get(std::string_view name);
    // Makes a clip built in code findable under its own name.
    void add(std::shared_ptr<const AudioClip> clip);
    void clear();

    struct Released {
        size_t clips = 0;
        size_t bytes = 0;  // of samples
    };
    // Forgets the clips read from files that nothing else holds now (no source
    // has one as its clip, no voice plays it); the next get() reads them again.
    // Clips given with add() are kept, as they cannot be read again.
    Released releaseUnused();

private:
    std::filesystem::path directory_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> failed_;
    std::set<std::string, std::less<>> added_;  // built in code, not read from a file
};

}  // namespace engine
