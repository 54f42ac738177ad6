#pragma once
// The designers' table of levels: for each level its countdown and the layout
// it is built from. Read from content/levels/levels.json and checked on load:
// a bad value is an error that names the file, the entry and the field.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

struct LevelEntry {
    int level = 0;        // 1 to 20
    int timeLimit = 150;  // seconds on the countdown
    std::string layout;   // name of the layout builder
};

class LevelTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelTable {
public:
    static constexpr int kLevelCount = 20;

    // Throws LevelTableError naming the file, the entry and the field.
    static LevelTable fromFile(const std::filesystem::path& file);
    static LevelTable fromText(const std::string& text, const std::string& sourceName);
    // The table shipped with the game (next to the program or in the source tree).
    static const LevelTable& shipped();
    static std::filesystem::path shippedFile();

    const std::vector<LevelEntry>& levels() const { return levels_; }
    const LevelEntry& level(int number) const { return levels_.at(static_cast<size_t>(number - 1)); }

private:
    std::vector<LevelEntry> levels_;
};

}  // namespace content
