#pragma once
// The program's settings store: a SQLite file loaded into memory when opened, read from memory,
// and written through on every change so that a set that has returned survives a kill or a
// power cut. When the file is damaged it is moved aside (never deleted) and the store starts
// empty; when no file can be used at all it keeps working in memory so the game still starts.

#include "engine/settings/MemorySettingsStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    // Opens the database at `file`, creating it and its folders when missing. Never fails:
    // problems are logged as errors and the store falls back to memory (see isBackedByDisk).
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Rows the game did not write itself (a hand edit, another program) are read where the
    // meaning is plain: a real that is an exact whole number in int range is an integer, and
    // text that is a whole number in range also reads as that integer with getInt (until the
    // key is next changed). Other rows (blobs, fractions, integers out of range) are left out;
    // a warning names each, and before the first change is saved the file is copied to
    // "<file>.unread-<local time>" and those rows are removed from it.
    bool hasKey(std::string_view key) const override;
    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    // Each change is committed to disk before it returns. A change that cannot be written
    // (disk full, I/O error) is logged, still applies in memory, and is written again after
    // the next change that succeeds.
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Retries changes that could not be written, ends a transaction left open, and folds
    // the write-ahead log into the database file and empties it, so that the file alone
    // holds every value (a copy of it, as a phone's backup takes, misses nothing). Every
    // change is already durable before this; a failure is logged and changes nothing.
    void flush() override;

    // True when changes go to the file; false when the store runs in memory only because the
    // file or its folder could not be created, opened or written to at open time.
    bool isBackedByDisk() const { return database_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Database;

    explicit SqliteSettingsStore(std::filesystem::path file);
    void connect();
    void persist(std::string_view key);
    bool writeKey(std::string_view key);
    void retryUnsaved();
    bool rewriteAll();
    bool keepUnreadCopy();
    void forgetAsRead(std::string_view key);

    std::filesystem::path file_;
    MemorySettingsStore values_;
    std::unique_ptr<Database> database_;
    // Keys whose last change did not reach the disk, and whether a deleteAll did not.
    std::set<std::string, std::less<>> unsaved_;
    bool rewriteAllPending_ = false;
    // Text rows from the file that read as a whole number, and rows that could not be read.
    std::map<std::string, int, std::less<>> numericText_;
    std::vector<std::string> unreadable_;
};

}  // namespace engine
