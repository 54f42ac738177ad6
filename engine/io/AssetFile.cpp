#include "engine/io/AssetFile.h"

#include <memory>
#include <system_error>

#include <SDL.h>

#include "engine/core/PathProblem.h"

namespace engine {

namespace {

// On Android a relative name is looked up inside the application package,
// where the file system knows nothing of it; only SDL can tell whether it is
// there. Everywhere else the file system is asked first, because opening a
// FIFO to look at it would wait for a writer, and a folder opens "fine" and
// fails only when read.
bool packaged(const std::filesystem::path& file) {
#ifdef __ANDROID__
    return file.is_relative();
#else
    (void)file;
    return false;
#endif
}

// Refuses what cannot be read as a whole file, before it is opened.
void checkRegularFile(const std::filesystem::path& file) {
    if (packaged(file)) return;
    const std::string problem = pathProblem(file);
    if (!problem.empty()) throw AssetFileError(file, problem);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::is_regular_file(status)) throw AssetFileError(file, "is not a regular file");
}

struct Closer {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

template <typename Buffer>
Buffer readWhole(const std::filesystem::path& file, size_t maxBytes) {
    checkRegularFile(file);
    std::unique_ptr<SDL_RWops, Closer> rw(SDL_RWFromFile(file.string().c_str(), "rb"));
    if (!rw) {
        if (packaged(file)) throw AssetFileError(file, "does not exist in the package (" + std::string(SDL_GetError()) + ")");
        throw AssetFileError(file, "cannot be opened (" + std::string(SDL_GetError()) + ")");
    }
    const Sint64 size = SDL_RWsize(rw.get());
    if (size < 0) throw AssetFileError(file, "does not tell its size (" + std::string(SDL_GetError()) + ")");
    if (static_cast<uint64_t>(size) > maxBytes)
        throw AssetFileError(file, "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                                       " allowed");
    Buffer bytes(static_cast<size_t>(size), 0);
    // One read of the whole size; the loop goes round again only when a
    // source hands over less than asked for at once.
    size_t got = 0;
    while (got < bytes.size()) {
        const size_t n = SDL_RWread(rw.get(), bytes.data() + got, 1, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    if (got != bytes.size())
        throw AssetFileError(file, "was cut short: " + std::to_string(got) + " of " + std::to_string(bytes.size()) +
                                       " bytes read");
    return bytes;
}

}  // namespace

std::vector<uint8_t> AssetFile::read(const std::filesystem::path& file, size_t maxBytes) {
    return readWhole<std::vector<uint8_t>>(file, maxBytes);
}

std::string AssetFile::readText(const std::filesystem::path& file, size_t maxBytes) {
    return readWhole<std::string>(file, maxBytes);
}

bool AssetFile::exists(const std::filesystem::path& file) {
    if (!packaged(file)) {
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace engine
