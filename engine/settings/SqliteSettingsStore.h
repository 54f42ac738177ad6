#pragma once
// The program's settings store: a SQLite file loaded into memory when opened, read from memory,
// and written through on every change so that a set that has returned survives a kill or a
// power cut. When the file is damaged it is moved aside (never deleted) and the store starts
// with what could still be read from it; when no file can be used at all, or another copy of
// the game already keeps it, it works in memory so the game still starts.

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
    // One store at a time keeps a file: it holds a lock on "<file>.lock" while it is open, and
    // a second one opened meanwhile (another copy of the game, most likely) reads the values
    // as they are, says so in one warning, and saves nothing, so that neither copy overwrites
    // the other's progress.
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Rows the game did not write itself (a hand edit, another program) are read where the
    // meaning is plain: a real that is an exact whole number in int range is an integer, and
    // text that is a whole number in range also reads as that integer with getInt (until the
    // key is next changed); so does such a number with spaces around it, with a warning.
    // Other rows (blobs, fractions, integers out of range) are left out; a warning names each,
    // and before the first change is saved the file is copied to "<file>.unread-<local time>"
    // and those rows are removed from it. Text from the file that getInt cannot read as a
    // number reads as the default, with a warning, and the file is copied the same way (the row
    // stays until the game changes it).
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
    // Inside a transaction changes wait in memory; the outermost commit writes them all in one
    // SQLite transaction. What cannot be written is kept and written, again all together,
    // after the next change.
    void beginTransaction() override;
    void commitTransaction() override;
    // The copy is "<file>.unread-<local time>", made before the next change is saved.
    void keepUnreadable(std::string_view key) override;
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
    bool lockFile();
    void readWithoutKeeping();
    void salvage(const std::filesystem::path& damaged);
    void persist(std::string_view key);
    bool writeKey(std::string_view key);
    bool writeUnsaved();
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
    // Mutable: getInt finds text it cannot read only when the game asks for a number.
    mutable std::vector<std::string> unreadable_;
    // Text rows from the file, as loaded; getInt on one of them that does not read as a number
    // is a row the game cannot read.
    mutable std::set<std::string, std::less<>> textFromFile_;
    int transactionDepth_ = 0;
    // Set once a write has failed, until everything is on disk again.
    bool writeFailed_ = false;
    int lockFd_ = -1;
};

}  // namespace engine
