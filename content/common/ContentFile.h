#pragma once
// Reads a designer's data file whole, through the engine's AssetFile: what
// is not a regular file (a folder, a pipe, a device) or is larger than
// `maxBytes` fails at once with a message instead of hanging or filling memory.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace content {

class ContentFileError : public std::runtime_error {
public:
    ContentFileError(const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error(file.string() + ": " + problem), problem_(problem) {}
    // What was wrong, without the file's name.
    const std::string& problem() const { return problem_; }

private:
    std::string problem_;
};

// Throws ContentFileError naming the file and what was wrong.
std::string readContentFile(const std::filesystem::path& file, size_t maxBytes);

}  // namespace content
