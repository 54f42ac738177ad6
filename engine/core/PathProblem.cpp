/*
 * Explains a path that cannot be followed by checking its target first and the link itself only
 * when that fails, using error codes so that a failed lookup does not throw.
 */
#include "engine/core/PathProblem.h"

#include <system_error>

namespace engine {

std::string pathProblem(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status)) return "";
    // Tested before the link check, because a looping link is a symlink too and would be reported
    // as a link to nothing.
    if (error == std::errc::too_many_symbolic_link_levels) return "is a symlink loop";
    std::error_code linkError;
    if (fs::is_symlink(fs::symlink_status(path, linkError))) {
        const fs::path target = fs::read_symlink(path, linkError);
        return "is a link to nothing ('" + target.string() + "')";
    }
    return "does not exist";
}

bool pathHasEntry(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace engine
