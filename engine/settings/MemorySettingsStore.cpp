/*
 * Keeps settings in one hash map whose values hold either an int or a string: both typed getters
 * read through find, and both setters write through set, so the last write decides a key's type.
 */
#include "engine/settings/MemorySettingsStore.h"

namespace engine {

bool MemorySettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

const MemorySettingsStore::Value* MemorySettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemorySettingsStore::getInt(std::string_view key, int defaultValue) const {
    const Value* value = find(key);
    // With "5" stored as a string, get_if yields null and the caller gets defaultValue; no text is
    // converted.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string MemorySettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void MemorySettingsStore::set(std::string_view key, Value value) {
    // Searching by view first means a std::string key is built only for a new entry.
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void MemorySettingsStore::setInt(std::string_view key, int value) { set(key, value); }

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void MemorySettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing.
    if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::deleteAll() { values_.clear(); }

}  // namespace engine
