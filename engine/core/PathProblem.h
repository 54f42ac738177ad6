#pragma once
// Why a path names nothing that can be opened, in words for a message: ""
// when it names something (a file, a folder, a device, after following
// links), else "does not exist", "is a symlink loop" or "is a link to
// nothing ('target')". So a player or a designer reads the fault of the path
// they gave, under that path.

#include <filesystem>
#include <string>

namespace engine {

std::string pathProblem(const std::filesystem::path& path);

// True when the path has an entry of its own in its folder, even a link that
// leads nowhere or round in a loop.
bool pathHasEntry(const std::filesystem::path& path);

}  // namespace engine
