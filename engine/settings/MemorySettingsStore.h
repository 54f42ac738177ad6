#pragma once
// A settings store that lives in memory only: what tests use, what the game falls back to when
// it cannot keep a file, and the cache the on-disk store reads from.

#include "engine/settings/SettingsStore.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<int, std::string>;

    bool hasKey(std::string_view key) const override;
    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Transactions are the interface's: each change is whole in memory the moment it is made,
    // so there is nothing to group.

    // The stored value, or nullptr when the key is absent; valid until the next change.
    const Value* find(std::string_view key) const;
    std::size_t size() const { return values_.size(); }

    template <typename Visitor>
    void forEach(Visitor&& visit) const {
        for (const auto& [key, value] : values_) visit(key, value);
    }

private:
    // Transparent hashing lets a string_view look a key up without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void set(std::string_view key, Value value);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
