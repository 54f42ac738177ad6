#pragma once
// The program's settings store: a SQLite file loaded into memory when opened, read from memory,
// and written through on every change so that a set that has returned survives a kill or a
// power cut. When the file is damaged it is moved aside (never deleted) and the store starts
// empty; when no file can be used at all it keeps working in memory so the game still starts.

#include "engine/settings/MemorySettingsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    // Opens the database at `file`, creating it and its folders when missing. Never fails:
    // problems are logged as errors and the store falls back to memory (see isBackedByDisk).
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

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

    std::filesystem::path file_;
    MemorySettingsStore values_;
    std::unique_ptr<Database> database_;
    // Keys whose last change did not reach the disk, and whether a deleteAll did not.
    std::set<std::string, std::less<>> unsaved_;
    bool rewriteAllPending_ = false;
};

}  // namespace engine
