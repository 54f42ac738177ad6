#pragma once
// The player's saved progress and preferences (coins, owned submarines, unlocked levels, the
// sound switch): integers and strings under string keys, read and written like a prefs store.

#include <string>
#include <string_view>

namespace engine {

// A key holds one value of one type at a time: setting a string replaces an integer under the
// same key and the other way round. Reading a key with the other type's getter, or reading an
// absent key, returns the default (0 or "" unless given); hasKey answers true for either type.
// (The on-disk store also reads digits that were written into its file as text as an integer:
// see SqliteSettingsStore.)
// Stores are used from one thread, the game's main thread.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Makes sure what was set so far is wholly in the store's own file, nothing
    // left pending beside it: the game calls this when it goes to the
    // background or is ended, after which the system may freeze it, kill it, or
    // back its files up. A store in memory has nothing to do.
    virtual void flush() {}

    // Changes made between beginTransaction and its commitTransaction reach the store's file
    // together: a kill or a power cut mid-way leaves either all of them or none, never some.
    // Reads see each change at once. Pairs may nest; the outermost commit writes. Prefer
    // SettingsTransaction, which cannot forget the commit.
    virtual void beginTransaction() {}
    virtual void commitTransaction() {}

    // The caller cannot make sense of the value under `key` (a list that does not parse, say)
    // and will save over it: a store with a file keeps a copy of the file first, as it does for
    // rows it cannot read itself. A store in memory has nothing to keep.
    virtual void keepUnreadable(std::string_view /*key*/) {}
};

}  // namespace engine
