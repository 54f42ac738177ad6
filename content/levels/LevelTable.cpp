/*
 * Reads the level list from JSON and accepts it only as a whole. shipped goes through fromFile to
 * fromText, which throws at the first problem it meets, so a caller never holds a partly filled
 * table. A table that comes back has each level number exactly once, in ascending order, which
 * lookup by number depends on.
 */
#include "content/levels/LevelTable.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace content {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& problem) {
    throw LevelTableError(source + ": " + where + ": " + problem);
}

// Tests for the key first, since reading a missing key from a const json object is undefined. Both
// bounds are allowed: a timeLimit of 3600 passes, 3601 fails, and 150.0 is refused as not whole.
int intField(const json& entry, const char* field, int min, int max, const std::string& source,
             const std::string& where) {
    if (!entry.contains(field)) fail(source, where, std::string("field \"") + field + "\" is missing");
    const json& v = entry[field];
    if (!v.is_number_integer())
        fail(source, where, std::string("field \"") + field + "\" must be a whole number, not " + v.dump());
    // Held wide until the range is checked, so 5000000000 is reported as out of range and not cut
    // down to an int.
    long long n = v.get<long long>();
    if (n < min || n > max)
        fail(source, where,
             std::string("field \"") + field + "\" is " + std::to_string(n) + ", it must lie between " +
                 std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int>(n);
}

}  // namespace

LevelTable LevelTable::fromText(const std::string& text, const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        fail(source, "the file", std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        fail(source, "the file", "needs a \"levels\" list");
    LevelTable table;
    std::set<int> seen;
    const json& list = doc["levels"];
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string where = "entry " + std::to_string(i + 1);
        if (!entry.is_object()) fail(source, where, "must be an object");
        LevelEntry e;
        e.level = intField(entry, "level", 1, kLevelCount, source, where);
        where = "entry " + std::to_string(i + 1) + " (level " + std::to_string(e.level) + ")";
        if (!seen.insert(e.level).second) fail(source, where, "field \"level\": level " + std::to_string(e.level) + " appears twice");
        e.timeLimit = intField(entry, "timeLimit", 10, 3600, source, where);
        if (!entry.contains("layout") || !entry["layout"].is_string() || entry["layout"].get<std::string>().empty())
            fail(source, where, "field \"layout\" must name a layout");
        e.layout = entry["layout"].get<std::string>();
        // An unknown key is an error, so a misspelt or extra setting is not silently ignored.
        for (const auto& [key, value] : entry.items())
            if (key != "level" && key != "timeLimit" && key != "layout")
                fail(source, where, "field \"" + key + "\" is not a level field");
        table.levels_.push_back(std::move(e));
    }
    // Levels lie in 1 to kLevelCount and none repeats, so a matching count proves that none is
    // missing.
    if (static_cast<int>(table.levels_.size()) != kLevelCount)
        fail(source, "the file",
             "lists " + std::to_string(table.levels_.size()) + " levels, the game has " + std::to_string(kLevelCount));
    // The file may list levels in any order, but level() reads index number - 1, so level 7 must
    // end up at index 6.
    std::sort(table.levels_.begin(), table.levels_.end(),
              [](const LevelEntry& a, const LevelEntry& b) { return a.level < b.level; });
    return table;
}

LevelTable LevelTable::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LevelTableError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return fromText(text.str(), file.string());
}

std::filesystem::path LevelTable::shippedFile() { return std::filesystem::path(KELVADRA_CONTENT_DIR) / "levels" / "levels.json"; }

const LevelTable& LevelTable::shipped() {
    // Read on the first call and kept; if reading throws, the table stays unset and the next call
    // tries again.
    static const LevelTable table = fromFile(shippedFile());
    return table;
}

}  // namespace content
