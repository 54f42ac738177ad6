#include "content/common/ContentFile.h"

#include <fstream>
#include <system_error>

namespace content {

std::string readContentFile(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) throw ContentFileError(file, "cannot be read (no such file)");
    if (!std::filesystem::is_regular_file(status)) throw ContentFileError(file, "is not a regular file");
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentFileError(file, "cannot be read (" + ec.message() + ")");
    if (size > maxBytes)
        throw ContentFileError(file, "is " + std::to_string(size) + " bytes, more than the " +
                               std::to_string(maxBytes) + " a data file may hold");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentFileError(file, "cannot be read");
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) throw ContentFileError(file, "could not be read whole");
    return text;
}

}  // namespace content
