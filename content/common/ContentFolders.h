#pragma once
// Where the game's data files are looked up: a designer's folder given for
// the run (--content-dir), before the folder shipped with the game. A file
// in the designer's folder takes the place of the shipped one of the same
// name, so a designer can add or change one level without copying the rest.

#include <filesystem>
#include <vector>

namespace content {

class ContentFolders {
public:
    // The content folder installed with the game (engine::AssetLocator).
    static std::filesystem::path shipped();
    // Empty: the shipped folder alone.
    static void setOverride(std::filesystem::path folder);
    static const std::filesystem::path& override();
    // The folders to search, the designer's first.
    static std::vector<std::filesystem::path> search();
};

}  // namespace content
