#pragma once
// The one way the game reads its read-only files: sounds, fonts, textures,
// level data. A file is read whole, in one bulk read of the size it reports,
// through SDL's RWops, so the same call reads a loose file on the desktop and
// a file inside the application package on Android. What is not a regular
// file (a folder, a pipe, a device) or is larger than the caller's limit is
// refused before it is read, so a wrong path fails at once with a message
// instead of hanging or filling memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AssetFileError : public std::runtime_error {
public:
    AssetFileError(const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error("'" + file.string() + "' " + problem), file_(file), problem_(problem) {}
    const std::filesystem::path& file() const { return file_; }
    // What is wrong, said of the file without its name: "does not exist".
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path file_;
    std::string problem_;
};

class AssetFile {
public:
    // Larger than any file the game ships (its longest music loop is under 3 MB).
    static constexpr size_t kDefaultMaxBytes = 64u << 20;

    // The file's bytes. Throws AssetFileError naming the file and the problem.
    static std::vector<uint8_t> read(const std::filesystem::path& file, size_t maxBytes = kDefaultMaxBytes);
    // The same, as text (no decoding: the bytes as they are).
    static std::string readText(const std::filesystem::path& file, size_t maxBytes = kDefaultMaxBytes);
    // Whether a file of that name can be read (a folder is not a file).
    static bool exists(const std::filesystem::path& file);
};

}  // namespace engine
