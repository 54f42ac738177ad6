#pragma once
// A memory settings store that notes, for each key written, whether the write
// came inside a transaction: for the tests of changes that must be saved
// together or not at all.

#include <map>
#include <string>
#include <string_view>

#include "engine/settings/MemorySettingsStore.h"

struct TransactionNotingStore : engine::MemorySettingsStore {
    int depth = 0;
    std::map<std::string, bool> grouped;  // key: last written inside a transaction
    void beginTransaction() override { ++depth; }
    void commitTransaction() override { --depth; }
    void setInt(std::string_view key, int value) override {
        grouped[std::string(key)] = depth > 0;
        MemorySettingsStore::setInt(key, value);
    }
    void setString(std::string_view key, std::string_view value) override {
        grouped[std::string(key)] = depth > 0;
        MemorySettingsStore::setString(key, value);
    }
};
