/*
 * Keeps one override folder for the whole process and lists the folders to search, leaving the
 * override out while it is empty.
 */
#include "content/common/ContentFolders.h"

#include "engine/io/AssetLocator.h"

namespace content {

namespace {
// A local static is built on first use, so a call made during another file's static initialisation
// finds it ready.
std::filesystem::path& overrideFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path ContentFolders::shipped() { return engine::AssetLocator::content(); }

void ContentFolders::setOverride(std::filesystem::path folder) { overrideFolder() = std::move(folder); }

const std::filesystem::path& ContentFolders::override() { return overrideFolder(); }

std::vector<std::filesystem::path> ContentFolders::search() {
    std::vector<std::filesystem::path> folders;
    if (!overrideFolder().empty()) folders.push_back(overrideFolder());
    folders.push_back(shipped());
    return folders;
}

}  // namespace content
