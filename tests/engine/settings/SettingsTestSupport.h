#pragma once
// Shared by the settings tests: a scratch folder per test, and a way to print what a store
// holds under a key so that a mismatch names the type as well as the value.

#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/io/IoTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace engine::test {

// A fresh folder under $KELVADRA_TEST_TMP (or the system temp folder), named after the running
// test and the process, removed again when the test ends.
class TempFolder : public IoTestFolder {
public:
    TempFolder() : IoTestFolder("settings") {}
};

// "absent", "int 5" or "string \"abc\"": one line that tells a lost key, a wrong type and a
// wrong value apart.
inline std::string describe(const SettingsStore& store, std::string_view key) {
    if (!store.hasKey(key)) return "absent";
    const std::string marker = "\x01not a string";
    std::string text = store.getString(key, marker);
    if (text != marker) return "string \"" + text + "\"";
    return "int " + std::to_string(store.getInt(key, -1));
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Values that trip up a careless store: the int limits, an empty string that must not read as
// absent, digits that must stay text, bytes after a NUL, non-ASCII text, a key with a NUL in it.
struct SampleValue {
    std::string key;
    MemorySettingsStore::Value value;
};

inline std::vector<SampleValue> sampleValues() {
    using namespace std::string_literals;
    return {
        {"coins", 1250},
        {"lowest", std::numeric_limits<int>::min()},
        {"highest", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"empty", ""s},
        {"digits", "42"s},
        {"with\0nul"s, "a\0b"s},
        {"captain", "Ølund – 潜水艦"s},
        {"long", std::string(100000, 'x')},
    };
}

inline void storeSample(SettingsStore& store, const SampleValue& sample) {
    if (const int* number = std::get_if<int>(&sample.value)) {
        store.setInt(sample.key, *number);
    } else {
        store.setString(sample.key, std::get<std::string>(sample.value));
    }
}

inline std::string describe(const SampleValue& sample) {
    MemorySettingsStore expected;
    storeSample(expected, sample);
    return describe(expected, sample.key);
}

}  // namespace engine::test
