/*
 * Hands the read to the engine and turns its AssetFileError into a ContentFileError with the same
 * problem text; other exceptions pass through.
 */
#include "content/common/ContentFile.h"

#include "engine/io/AssetFile.h"

namespace content {

std::string readContentFile(const std::filesystem::path& file, size_t maxBytes) {
    try {
        return engine::AssetFile::readText(file, maxBytes);
    } catch (const engine::AssetFileError& e) {
        throw ContentFileError(file, e.problem());
    }
}

}  // namespace content
