/*
 * Checks that keyName and parseKeyName undo each other for every key, and that parsing takes exact
 * names only. The loop walks the values from 0 to kKeyCount - 1, so a newly added key is covered
 * without a change here.
 */
#include "engine/input/Key.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyTest, EveryKeyHasAUniqueNameThatParsesBackToIt) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = keyName(key);
        // "Unknown" is the answer for values outside the enum; inside the range it would mean a
        // key without a name.
        EXPECT_NE(name, "Unknown") << "key " << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(parseKeyName(name), key) << name;
    }
}

TEST(KeyTest, NamesUsedByScriptsMatchTheirKeys) {
    EXPECT_EQ(parseKeyName("Escape"), Key::Escape);
    EXPECT_EQ(parseKeyName("Space"), Key::Space);
    EXPECT_EQ(parseKeyName("A"), Key::A);
    EXPECT_EQ(parseKeyName("Digit7"), Key::Digit7);
    EXPECT_EQ(parseKeyName("UpArrow"), Key::UpArrow);
    EXPECT_EQ(parseKeyName("LeftControl"), Key::LeftControl);
    EXPECT_EQ(parseKeyName("F12"), Key::F12);
    EXPECT_EQ(parseKeyName("BackQuote"), Key::BackQuote);
}

TEST(KeyTest, RejectsNamesThatAreNotExact) {
    // Case, stray spaces and shortened names all count as differences. "Unknown" is refused too,
    // so the fallback name cannot be parsed back into a key.
    for (std::string_view name : {"", "escape", "ESCAPE", "Escape ", "Up", "F13", "Unknown"}) {
        EXPECT_EQ(parseKeyName(name), std::nullopt) << '"' << name << '"';
    }
    // kKeyCount is one past the last key, the first value without a name.
    EXPECT_EQ(keyName(static_cast<Key>(kKeyCount)), "Unknown");
}

}  // namespace
}  // namespace engine
