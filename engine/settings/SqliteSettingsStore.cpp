#include "engine/settings/SqliteSettingsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

// Durability: the database runs in WAL mode with synchronous=FULL. Every change is a single
// statement in autocommit mode, so it is its own transaction (changes the caller groups, and
// changes saved late, go in one explicit transaction), and with FULL the WAL is fsynced
// as part of that commit: once sqlite3_step returns SQLITE_DONE the change is on stable storage
// and survives a kill or a power cut (NORMAL would survive a kill but could lose the last
// commits on a power cut). WAL was chosen over a rollback journal with FULL because it costs
// one fsync per commit instead of three or four plus creating and deleting the journal file,
// and the game writes on every coin and purchase. If the file system refuses WAL, SQLite keeps
// its rollback journal, which with synchronous=FULL is just as durable, only slower.

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stamped into the file header so that a database some other program left at our path is
// recognised as not ours instead of being read or written into.
constexpr int applicationId = 0x4B564452;  // "KVDR"
constexpr int schemaVersion = 1;
// Long enough to ride out a second copy of the game checkpointing; short enough not to freeze it.
constexpr int busyTimeoutMs = 2000;

// The value column has no declared type on purpose: any declared type would give it an
// affinity, and NUMERIC or INTEGER affinity would turn the string "42" into the number 42.
constexpr const char* createSchemaSql =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// A database's side files, moved together with it: a WAL or hot journal left next to a fresh
// database would be replayed into it. The shared-memory index holds no data but is moved so
// that nothing of the damaged file stays behind.
constexpr std::array<std::string_view, 3> sideFileSuffixes = {"-wal", "-journal", "-shm"};

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path::string_type text = path.native();
    text += suffix;
    return fs::path(std::move(text));
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool pathExists(const fs::path& path) {
    std::error_code error;
    // symlink_status so that a dangling link still counts as taken.
    return fs::exists(fs::symlink_status(path, error));
}

// "disk I/O error (No space left on device)": SQLite's message plus the OS reason when it has one.
std::string describeError(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (db) {
        if (int systemError = sqlite3_system_errno(db); systemError != 0) {
            text += " (";
            text += std::strerror(systemError);
            text += ")";
        }
    }
    return text;
}

// Failures that say the bytes in the file are not a usable database, as opposed to failures
// to get at the file (permissions, locks, I/O), which must never cause the file to be moved.
bool isDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Fsyncs a folder so that a file created, renamed or moved in it is still there after a power cut.
void syncDirectory(const fs::path& directory) {
    const fs::path target = directory.empty() ? fs::path(".") : directory;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A default-constructed string_view has a null data pointer, which SQLite would store as
    // NULL rather than as an empty string.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Runs one SQL statement to completion, collecting the first column of each row.
int runSql(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        if (rows) rows->push_back(columnText(raw, 0));
    }
    sqlite3_finalize(raw);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int queryInt(sqlite3* db, const char* sql, long long& result) {
    std::vector<std::string> rows;
    int code = runSql(db, sql, &rows);
    if (code == SQLITE_OK) result = rows.empty() ? 0 : std::stoll(rows.front());
    return code;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves a file to a name nothing is using, refusing to replace anything that appears there.
// link() fails on an existing target, which a plain rename() would silently overwrite; where
// the file system has no hard links, fall back to a checked rename.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to, std::string& problem) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        problem = std::strerror(errno);
        ::unlink(to.c_str());
        return false;
    }
    if (errno == EEXIST) {
        problem = quoted(to) + " already exists";
        return false;
    }
    if (pathExists(to)) {
        problem = quoted(to) + " already exists";
        return false;
    }
    std::error_code error;
    fs::rename(from, to, error);
    if (error) problem = error.message();
    return !error;
}

// Moves the database and its side files to "<file>.damaged-<local time>", adding "-2", "-3"...
// when an earlier damaged file already has that name. Returns the new path of the database.
std::optional<fs::path> moveAside(const fs::path& file, std::string& problem) {
    const std::string base = file.string() + ".damaged-" + timestamp();
    fs::path target;
    for (int attempt = 1; attempt < 10000 && target.empty(); ++attempt) {
        fs::path candidate = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        bool taken = pathExists(candidate);
        for (auto suffix : sideFileSuffixes) taken = taken || pathExists(withSuffix(candidate, suffix));
        if (!taken) target = candidate;
    }
    if (target.empty()) {
        problem = "no free name next to it";
        return std::nullopt;
    }
    // Side files first: if the game dies half-way, what is left at the original path is at worst
    // the damaged database alone, which the next start moves again, never a WAL next to a
    // database it does not belong to.
    for (auto suffix : sideFileSuffixes) {
        fs::path side = withSuffix(file, suffix);
        if (pathExists(side) && !moveWithoutReplacing(side, withSuffix(target, suffix), problem)) {
            return std::nullopt;
        }
    }
    if (pathExists(file) && !moveWithoutReplacing(file, target, problem)) return std::nullopt;
    syncDirectory(file.parent_path());
    return target;
}

enum class OpenOutcome { Opened, Damaged, Unavailable };

struct OpenResult {
    OpenOutcome outcome;
    std::string reason;
};

uint32_t bigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// A non-empty side file means SQLite has pages that the database file does not show yet.
bool hasLiveSideFile(const fs::path& file) {
    for (auto suffix : {"-wal", "-journal"}) {
        std::error_code missing;
        auto size = fs::file_size(withSuffix(file, suffix), missing);
        if (!missing && size > 0) return true;
    }
    return false;
}

// True when the file's WAL holds a valid frame of page `page` (numbered from 1) for the database's
// current log: the page is then read from the WAL, whatever the database file has of it.
bool walHoldsPage(const fs::path& file, uint32_t pageSize, uint32_t page) {
    int fd = ::open(withSuffix(file, "-wal").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    unsigned char header[32] = {};
    bool found = false;
    const uint32_t magic = ::pread(fd, header, sizeof header, 0) == sizeof header ? bigEndian(header, 4) : 0;
    if ((magic == 0x377f0682 || magic == 0x377f0683) && bigEndian(header + 8, 4) == pageSize) {
        unsigned char frame[24] = {};
        bool written = false;
        for (off_t at = sizeof header; !found; at += static_cast<off_t>(sizeof frame) + pageSize) {
            if (::pread(fd, frame, sizeof frame, at) != static_cast<ssize_t>(sizeof frame)) break;
            // A frame of an older log does not carry this log's salts.
            if (std::memcmp(frame + 8, header + 16, 8) != 0) break;
            written = written || bigEndian(frame, 4) == page;
            // Only frames up to a commit frame (one that gives the database's size) count.
            found = written && bigEndian(frame + 4, 4) != 0;
        }
    }
    ::close(fd);
    return found;
}

// Looks at the file before SQLite does: SQLite's first read would also treat a journal next to
// the file as hot and roll it back or throw it away, which is right for an interrupted database
// but would destroy the side files of one that is garbage and has to be kept intact. SQLite
// also reads a page cut short as if its missing tail were zeros, and its checks pass on such a
// page, so the size is checked here: a file SQLite wrote is a whole number of pages, and holds
// every page its header counts, unless a live WAL or journal still holds some of them.
std::optional<OpenResult> checkHeader(const fs::path& file) {
    static constexpr char magic[] = "SQLite format 3";  // Followed by a NUL, 16 bytes in all.
    // Without blocking: a FIFO at the path must not stall the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return OpenResult{OpenOutcome::Unavailable, std::string("reading: ") + std::strerror(errno)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return OpenResult{OpenOutcome::Unavailable, "it is not a regular file"};
    }
    unsigned char header[100] = {};
    ssize_t size = ::read(fd, header, sizeof header);
    int readError = errno;
    ::close(fd);
    if (size < 0) return OpenResult{OpenOutcome::Unavailable, std::string("reading: ") + std::strerror(readError)};
    if (size == 0) return std::nullopt;  // An empty file is a new database.
    if (size < static_cast<ssize_t>(sizeof magic) || std::memcmp(header, magic, sizeof magic) != 0) {
        return OpenResult{OpenOutcome::Damaged, "it is not a SQLite database"};
    }
    const long long fileSize = static_cast<long long>(info.st_size);
    uint32_t pageSize = size >= 18 ? bigEndian(header + 16, 2) : 0;
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return OpenResult{OpenOutcome::Damaged, "its header has no valid page size"};
    }
    // A torn write while a checkpoint copies pages from the WAL leaves part of a page, but the
    // WAL still holds that page whole and SQLite reads it from there.
    if (fileSize % pageSize != 0 && !walHoldsPage(file, pageSize, static_cast<uint32_t>(fileSize / pageSize) + 1)) {
        return OpenResult{OpenOutcome::Damaged, "its size, " + std::to_string(fileSize) +
                                                    " bytes, is not a whole number of " + std::to_string(pageSize) +
                                                    "-byte pages"};
    }
    // The page count at offset 28 holds when the change counter (24) matches offset 92.
    const uint32_t pageCount = bigEndian(header + 28, 4);
    const bool countValid = pageCount != 0 && std::memcmp(header + 24, header + 92, 4) == 0;
    if (countValid && fileSize < static_cast<long long>(pageCount) * pageSize && !hasLiveSideFile(file)) {
        return OpenResult{OpenOutcome::Damaged, "it holds " + std::to_string(fileSize / pageSize) + " of its " +
                                                    std::to_string(pageCount) + " pages"};
    }
    return std::nullopt;
}

// "file:/path?immutable=1", with the characters that mean something in a URI escaped.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

OpenResult failure(sqlite3* db, int code, std::string_view doing) {
    return {isDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable,
            std::string(doing) + ": " + describeError(db, code)};
}

}  // namespace

struct SqliteSettingsStore::Database {
    struct ConnectionCloser {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Declared first so that it is closed last, after the statements made on it.
    std::unique_ptr<sqlite3, ConnectionCloser> connection;
    Statement upsert;
    Statement erase;
    Statement eraseAll;

    sqlite3* db() const { return connection.get(); }

    int prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code;
    }

    // Runs a prepared write; on failure `problem` holds SQLite's reason.
    bool run(sqlite3_stmt* statement, std::string& problem) {
        int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) problem = describeError(db(), code);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE;
    }

    // Filled by load: text rows that also read as a whole number, the other text rows, and
    // keys whose rows could not be read at all.
    std::vector<std::pair<std::string, int>> numericText;
    std::vector<std::string> textKeys;
    std::vector<std::string> unreadableKeys;

    // Opens and checks the file and loads its values into `values`. On Damaged the caller
    // moves the file aside; `values` may then hold part of what was read and must be cleared.
    OpenResult open(const fs::path& file, MemorySettingsStore& values);
    // Opens the file only to read it, changing nothing on disk and moving nothing, and loads
    // every row of this game's table that can be read, past damaged pages where it can. For a
    // file another copy of the game keeps, and for what a damaged one still holds.
    // With `pastDamage`, a file shorter than its header says is read as far as it goes.
    OpenResult openToRead(const fs::path& file, MemorySettingsStore& values, bool pastDamage = false);
    OpenResult load(MemorySettingsStore& values, const char* sql = "SELECT key, value FROM settings");
};

OpenResult SqliteSettingsStore::Database::open(const fs::path& file, MemorySettingsStore& values) {
    if (auto problem = checkHeader(file)) return *problem;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    connection.reset(raw);
    if (code != SQLITE_OK) return failure(db(), code, "opening");
    sqlite3_extended_result_codes(db(), 1);
    sqlite3_busy_timeout(db(), busyTimeoutMs);
    // While the file is on trial, closing must not checkpoint a WAL into it: a damaged file
    // is moved aside exactly as it was found.
    sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Files cut short or with broken pages show up here (SQLITE_CORRUPT or a report).
    // The store is small, so checking every page at start costs little.
    std::vector<std::string> report;
    code = runSql(db(), "PRAGMA quick_check", &report);
    if ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN) {
        // A WAL database cannot even be read where its index file cannot be made (a read-only
        // folder). With no live WAL or journal beside it the file alone is the whole database,
        // so it is read as unchanging; with one, SQLite may still read it using an existing index.
        connection.reset();
        raw = nullptr;
        if (!hasLiveSideFile(file)) {
            code = sqlite3_open_v2(immutableUri(file).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        } else {
            code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        }
        connection.reset(raw);
        if (code != SQLITE_OK) return failure(db(), code, "opening to read");
        sqlite3_extended_result_codes(db(), 1);
        report.clear();
        code = runSql(db(), "PRAGMA quick_check", &report);
    }
    if (code != SQLITE_OK) return failure(db(), code, "checking");
    if (report.empty() || report.front() != "ok") {
        return {OpenOutcome::Damaged, "integrity check failed: " + (report.empty() ? std::string("no answer") : report.front())};
    }

    long long fileApplicationId = 0;
    long long fileSchemaVersion = 0;
    long long schemaObjects = 0;
    if ((code = queryInt(db(), "PRAGMA application_id", fileApplicationId)) != SQLITE_OK ||
        (code = queryInt(db(), "PRAGMA user_version", fileSchemaVersion)) != SQLITE_OK ||
        (code = queryInt(db(), "SELECT count(*) FROM sqlite_master", schemaObjects)) != SQLITE_OK) {
        return failure(db(), code, "reading the header");
    }
    const bool fresh = fileApplicationId == 0 && fileSchemaVersion == 0 && schemaObjects == 0;
    if (!fresh && fileApplicationId != applicationId) {
        return {OpenOutcome::Damaged, "it is not a settings database of this game"};
    }
    if (!fresh && fileSchemaVersion != schemaVersion) {
        return {OpenOutcome::Damaged, "it has settings schema version " + std::to_string(fileSchemaVersion) +
                                          ", this game reads version " + std::to_string(schemaVersion)};
    }

    const bool readOnly = sqlite3_db_readonly(db(), "main") == 1;
    if (readOnly) {
        // Keep what the player has so far for this session, even though nothing new can be saved.
        if (fresh) return {OpenOutcome::Unavailable, "the file is read-only"};
        OpenResult loaded = load(values);
        if (loaded.outcome != OpenOutcome::Opened) return loaded;
        return {OpenOutcome::Unavailable, "the file or its folder is read-only; its " + std::to_string(values.size()) +
                                              " values are kept in memory"};
    }

    std::vector<std::string> mode;
    if ((code = runSql(db(), "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failure(db(), code, "setting up");
    if (mode.empty() || mode.front() != "wal") {
        Log::warning("settings: " + quoted(file) + " cannot use a write-ahead log; using a rollback journal");
    }
    if ((code = runSql(db(), "PRAGMA synchronous=FULL")) != SQLITE_OK) return failure(db(), code, "setting up");

    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + createSchemaSql +
                                   "; PRAGMA application_id=" + std::to_string(applicationId) +
                                   "; PRAGMA user_version=" + std::to_string(schemaVersion) + "; COMMIT;";
        char* message = nullptr;
        code = sqlite3_exec(db(), create.c_str(), nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            std::string reason = "creating the table: " + std::string(message ? message : sqlite3_errstr(code));
            sqlite3_free(message);
            return {isDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable, reason};
        }
        syncDirectory(file.parent_path());
    }

    if ((code = prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", upsert)) != SQLITE_OK ||
        (code = prepare("DELETE FROM settings WHERE key = ?1", erase)) != SQLITE_OK ||
        (code = prepare("DELETE FROM settings", eraseAll)) != SQLITE_OK) {
        // Our header but no usable table: nothing in it can be read, so treat it as damaged.
        OpenResult result = failure(db(), code, "preparing");
        if ((code & 0xff) == SQLITE_ERROR) result.outcome = OpenOutcome::Damaged;
        return result;
    }

    OpenResult loaded = load(values);
    if (loaded.outcome == OpenOutcome::Opened) sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return loaded;
}

OpenResult SqliteSettingsStore::Database::openToRead(const fs::path& file, MemorySettingsStore& values, bool pastDamage) {
    sqlite3* raw = nullptr;
    // Without a live WAL or journal the file alone is the database: read it as unchanging, so
    // that not even a shared-memory index is made beside it.
    const bool alone = !hasLiveSideFile(file);
    const std::string name = alone ? immutableUri(file) : file.string();
    int code = sqlite3_open_v2(name.c_str(), &raw,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (alone ? SQLITE_OPEN_URI : 0), nullptr);
    connection.reset(raw);
    if (code != SQLITE_OK) return failure(db(), code, "opening to read");
    sqlite3_extended_result_codes(db(), 1);
    sqlite3_busy_timeout(db(), busyTimeoutMs);
    sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Lets SQLite read a file with fewer pages than its header counts; nothing is written here.
    if (pastDamage) runSql(db(), "PRAGMA writable_schema=ON");
    long long fileApplicationId = 0;
    long long fileSchemaVersion = 0;
    if ((code = queryInt(db(), "PRAGMA application_id", fileApplicationId)) != SQLITE_OK ||
        (code = queryInt(db(), "PRAGMA user_version", fileSchemaVersion)) != SQLITE_OK) {
        return failure(db(), code, "reading the header");
    }
    if (fileApplicationId != applicationId || fileSchemaVersion != schemaVersion) {
        return {OpenOutcome::Damaged, "it is not a settings database this game can read"};
    }
    OpenResult forward = load(values);
    if (forward.outcome == OpenOutcome::Opened) return forward;
    // A damaged page ends the scan; the rows beyond it are found from the other end.
    load(values, "SELECT key, value FROM settings ORDER BY key DESC");
    return forward;
}

OpenResult SqliteSettingsStore::Database::load(MemorySettingsStore& values, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db(), sql, -1, &raw, nullptr);
    Statement select(raw);
    if (code != SQLITE_OK) {
        OpenResult result = failure(db(), code, "reading");
        if ((code & 0xff) == SQLITE_ERROR) result.outcome = OpenOutcome::Damaged;
        return result;
    }
    // Only this game writes the file, so a row of another type was edited by hand or by another
    // program. What reads as the player meant it is read; the rest is left out of memory and
    // kept in a copy of the file before anything is saved over it.
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        std::string unreadable;
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
            if (number >= INT_MIN && number <= INT_MAX) {
                values.setInt(key, static_cast<int>(number));
                continue;
            }
            unreadable = "the integer " + std::to_string(number) + " is out of range";
            break;
        }
        case SQLITE_FLOAT: {
            double number = sqlite3_column_double(select.get(), 1);
            if (std::isfinite(number) && std::floor(number) == number && number >= INT_MIN && number <= INT_MAX) {
                values.setInt(key, static_cast<int>(number));
                Log::warning("settings: '" + key + "' holds the real number " + columnText(select.get(), 1) +
                             "; read as the integer " + std::to_string(static_cast<int>(number)));
                continue;
            }
            unreadable = "the real number " + columnText(select.get(), 1) + " is not a whole number in range";
            break;
        }
        case SQLITE_TEXT: {
            std::string text = columnText(select.get(), 1);
            values.setString(key, text);
            // A hand edit may leave spaces around the digits; the number is still plain.
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
            while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
            int number = 0;
            auto [at, error] = std::from_chars(begin, end, number);
            if (begin == end || error != std::errc() || at != end) {
                textKeys.push_back(std::move(key));
                continue;
            }
            numericText.emplace_back(key, number);
            if (end - begin != static_cast<std::ptrdiff_t>(text.size())) {
                Log::warning("settings: '" + key + "' holds a whole number with spaces around it; read as the integer " +
                             std::to_string(number));
            }
            continue;
        }
        case SQLITE_BLOB: unreadable = "it holds a blob"; break;
        default: unreadable = "it holds no value"; break;
        }
        Log::warning("settings: cannot read '" + key + "' (" + unreadable +
                     "); it is left out, and the file is copied aside before anything is saved");
        unreadableKeys.push_back(std::move(key));
    }
    if (code != SQLITE_DONE) return failure(db(), code, "reading");
    return {OpenOutcome::Opened, {}};
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : file_(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (database_ && (!unsaved_.empty() || rewriteAllPending_)) {
        if (transactionDepth_ > 0) Log::error("settings: closing " + quoted(file_) + " inside a transaction");
        transactionDepth_ = 0;
        writeUnsaved();
        if (rewriteAllPending_ || !unsaved_.empty()) {
            Log::error("settings: closing " + quoted(file_) + " with changes that could not be saved");
        }
    }
    // The lock goes last, once nothing of this store can write to the file any more.
    database_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const fs::path& file) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file));
    store->connect();
    return store;
}

// Takes the lock that says this store keeps the file. False only when another holds it; where no
// lock file can be made (a read-only folder) nothing can be saved either, and the checks below
// find that out.
bool SqliteSettingsStore::lockFile() {
    // A folder where the file belongs is reported when SQLite cannot open it; nothing to keep.
    std::error_code error;
    if (fs::is_directory(file_, error)) return true;
    const fs::path lock = withSuffix(file_, ".lock");
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    lockFd_ = fd;
    return true;
}

// The values as another copy of the game has saved them, for this session to start from.
void SqliteSettingsStore::readWithoutKeeping() {
    Database reader;
    reader.openToRead(file_, values_);
    for (auto& [key, number] : reader.numericText) numericText_.emplace(std::move(key), number);
    for (auto& key : reader.textKeys) textFromFile_.insert(std::move(key));
}

// Copies what a damaged file, already moved aside to `damaged`, still holds into memory; connect
// then saves it into the new file.
void SqliteSettingsStore::salvage(const fs::path& damaged) {
    // Read from a copy cut to whole pages: SQLite reads a page cut short with zeros for its
    // missing tail and would give wrong values from it; a page missing is an error it stops at.
    unsigned char header[18] = {};
    {
        int fd = ::open(damaged.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return;
        const bool read = ::read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
        ::close(fd);
        if (!read) return;
    }
    // Only a SQLite file can hold anything to read.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return;
    uint32_t pageSize = bigEndian(header + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return;
    const fs::path copy = withSuffix(damaged, ".reading");
    std::error_code error;
    const auto size = fs::file_size(damaged, error);
    if (error) return;
    fs::copy_file(damaged, copy, fs::copy_options::overwrite_existing, error);
    if (!error) fs::resize_file(copy, size - size % pageSize, error);
    if (!error && pathExists(withSuffix(damaged, "-wal")))
        fs::copy_file(withSuffix(damaged, "-wal"), withSuffix(copy, "-wal"), fs::copy_options::overwrite_existing, error);
    Database reader;
    MemorySettingsStore found;
    OpenResult read{OpenOutcome::Unavailable, error.message()};
    if (!error) read = reader.openToRead(copy, found, true);
    reader.connection.reset();
    for (std::string_view suffix : {std::string_view(), sideFileSuffixes[0], sideFileSuffixes[1], sideFileSuffixes[2]}) {
        std::error_code ignored;
        fs::remove(withSuffix(copy, suffix), ignored);
    }
    if (found.size() == 0) return;
    found.forEach([&](const std::string& key, const MemorySettingsStore::Value& value) {
        if (const int* number = std::get_if<int>(&value)) {
            values_.setInt(key, *number);
        } else {
            values_.setString(key, std::get<std::string>(value));
        }
    });
    for (auto& [key, number] : reader.numericText) numericText_.emplace(std::move(key), number);
    for (auto& key : reader.textKeys) textFromFile_.insert(std::move(key));
    Log::warning("settings: kept " + std::to_string(found.size()) + " values that could still be read from " +
                 quoted(damaged) + (read.outcome == OpenOutcome::Opened ? "" : " (" + read.reason + ")"));
}

void SqliteSettingsStore::connect() {
    const std::string notSaved = "; settings will not be saved this session";
    std::error_code error;
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), error);
    if (error) {
        Log::error("settings: cannot create the folder " + quoted(file_.parent_path()) + " for " + quoted(file_) + " (" +
                   error.message() + ")" + notSaved);
        return;
    }

    // A FIFO, device or socket at the path (or at a side file's) is not a file SQLite can
    // keep: opening it may block the start, and what is written to it is not kept. Leave it alone.
    for (std::string_view suffix : {std::string_view(), sideFileSuffixes[0], sideFileSuffixes[1], sideFileSuffixes[2]}) {
        const fs::path path = withSuffix(file_, suffix);
        std::error_code statusError;
        const fs::file_status status = fs::status(path, statusError);
        if (fs::exists(status) && !fs::is_regular_file(status) && !(suffix.empty() && fs::is_directory(status))) {
            Log::error("settings: cannot use " + quoted(file_) + " (" + quoted(path) + " is not a regular file)" +
                       notSaved);
            return;
        }
    }

    // Before anything is moved or written: a file another copy keeps is left wholly to it.
    if (!lockFile()) {
        readWithoutKeeping();
        Log::warning("settings: " + quoted(file_) + " is in use by another copy of the game; this copy keeps its " +
                     "progress in memory only and saves nothing");
        return;
    }

    // A WAL or journal with no database beside it (the player deleted only the database) would
    // be replayed into the new one; move it out of the way like a damaged file. Empty ones and
    // the shared-memory index carry nothing and SQLite starts them afresh.
    if (!pathExists(file_)) {
        const bool leftovers = hasLiveSideFile(file_);
        std::string problem;
        if (leftovers) {
            if (auto moved = moveAside(file_, problem)) {
                std::string names;
                for (auto suffix : sideFileSuffixes) {
                    if (fs::path side = withSuffix(*moved, suffix); pathExists(side)) names += " " + quoted(side);
                }
                Log::warning("settings: " + quoted(file_) + " is missing but its journal files were left; moved them to" +
                             names);
            } else {
                Log::error("settings: cannot move the leftover journal of " + quoted(file_) + " aside (" + problem +
                           ")" + notSaved);
                return;
            }
        }
    }

    auto database = std::make_unique<Database>();
    OpenResult result = database->open(file_, values_);
    if (result.outcome == OpenOutcome::Damaged) {
        database.reset();  // Closes the file before it is moved.
        values_.deleteAll();
        std::string problem;
        auto moved = moveAside(file_, problem);
        if (!moved) {
            Log::error("settings: " + quoted(file_) + " is damaged (" + result.reason + ") and cannot be moved aside (" +
                       problem + ")" + notSaved);
            return;
        }
        Log::error("settings: " + quoted(file_) + " is damaged (" + result.reason + "); moved it to " +
                   quoted(*moved) + " and starting with what it still holds");
        database = std::make_unique<Database>();
        result = database->open(file_, values_);
        if (result.outcome == OpenOutcome::Opened) {
            salvage(*moved);
            // Saved to the new file below, in one transaction.
            values_.forEach([&](const std::string& key, const MemorySettingsStore::Value&) { unsaved_.insert(key); });
        }
    }
    // A read-only file is loaded too, and read the same way, though nothing is saved to it.
    for (auto& [key, number] : database->numericText) numericText_.emplace(std::move(key), number);
    if (result.outcome != OpenOutcome::Opened) {
        Log::error("settings: cannot use " + quoted(file_) + " (" + result.reason + ")" + notSaved);
        return;
    }
    unreadable_ = std::move(database->unreadableKeys);
    for (auto& key : database->textKeys) textFromFile_.insert(std::move(key));
    database_ = std::move(database);
    Log::info("settings: opened " + quoted(file_) + " with " + std::to_string(values_.size()) + " values");
    if (!unsaved_.empty()) writeUnsaved();
}

bool SqliteSettingsStore::hasKey(std::string_view key) const { return values_.hasKey(key); }

int SqliteSettingsStore::getInt(std::string_view key, int defaultValue) const {
    if (auto it = numericText_.find(key); it != numericText_.end()) return it->second;
    if (auto it = textFromFile_.find(key); it != textFromFile_.end()) {
        // Asked for a number, the row holds words: unreadable to the game, so it is kept as
        // other unreadable rows are before anything is saved over it.
        Log::warning("settings: cannot read '" + std::string(key) + "' as a whole number (it holds other text); " +
                     "read as " + std::to_string(defaultValue) + ", and the file is copied aside before anything is saved");
        if (database_) unreadable_.push_back(*it);
        textFromFile_.erase(it);
    }
    return values_.getInt(key, defaultValue);
}

void SqliteSettingsStore::forgetAsRead(std::string_view key) {
    if (auto it = numericText_.find(key); it != numericText_.end()) numericText_.erase(it);
    if (auto it = textFromFile_.find(key); it != textFromFile_.end()) textFromFile_.erase(it);
}

// Before the first change reaches a file that holds rows this game could not read, the whole
// database is copied next to it with SQLite's backup (which includes what is still in the WAL);
// then those rows are removed, so that the next start has nothing to copy again.
bool SqliteSettingsStore::keepUnreadCopy() {
    if (unreadable_.empty()) return true;
    const std::string base = file_.string() + ".unread-" + timestamp();
    fs::path target;
    int reserved = -1;
    for (int attempt = 1; attempt < 10000 && reserved < 0; ++attempt) {
        target = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        bool taken = false;
        for (auto suffix : sideFileSuffixes) taken = taken || pathExists(withSuffix(target, suffix));
        if (taken) continue;
        // O_EXCL claims the name: nothing already there is ever replaced.
        reserved = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (reserved < 0 && errno != EEXIST) break;
    }
    std::string problem;
    bool copied = false;
    if (reserved < 0) {
        problem = std::string("no copy could be made next to it: ") + std::strerror(errno);
    } else {
        ::close(reserved);
        sqlite3* copy = nullptr;
        int code = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(copy, "main", database_->db(), "main");
            if (backup) {
                sqlite3_backup_step(backup, -1);
                sqlite3_backup_finish(backup);
            }
            code = sqlite3_errcode(copy);
            // A rollback-journal copy is one file, and stays one file when it is opened.
            if (code == SQLITE_OK) code = runSql(copy, "PRAGMA journal_mode=DELETE");
        }
        copied = code == SQLITE_OK;
        if (!copied) problem = describeError(copy, code);
        sqlite3_close_v2(copy);
        if (!copied) ::unlink(target.c_str());
        syncDirectory(file_.parent_path());
    }
    std::string keys;
    for (const auto& key : unreadable_) keys += (keys.empty() ? "'" : ", '") + key + "'";
    if (!copied) {
        Log::error("settings: " + quoted(file_) + " holds values this game cannot read (" + keys +
                   ") and cannot be copied aside (" + problem + "); changes are kept in memory only until it can");
        return false;
    }
    Log::warning("settings: " + quoted(file_) + " holds values this game cannot read (" + keys + "); copied it to " +
                 quoted(target) + " before saving");
    std::vector<std::string> keysToRemove = std::move(unreadable_);
    unreadable_.clear();
    // Absent from memory, so writing them removes their rows; a failure only means another copy next time.
    for (const auto& key : keysToRemove)
        if (!values_.hasKey(key)) writeKey(key);
    return true;
}

std::string SqliteSettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    return values_.getString(key, defaultValue);
}

void SqliteSettingsStore::setInt(std::string_view key, int value) {
    values_.setInt(key, value);
    forgetAsRead(key);
    persist(key);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    forgetAsRead(key);
    persist(key);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
    values_.deleteKey(key);
    forgetAsRead(key);
    persist(key);
}

void SqliteSettingsStore::deleteAll() {
    values_.deleteAll();
    numericText_.clear();
    textFromFile_.clear();
    if (!database_) return;
    if (transactionDepth_ > 0) {
        // The commit replaces every row with what memory then holds.
        unsaved_.clear();
        rewriteAllPending_ = true;
        return;
    }
    if (!keepUnreadCopy()) {
        rewriteAllPending_ = true;
        return;
    }
    std::string problem;
    // Whatever was pending is gone from memory too, so only the rows on disk are left to remove.
    unsaved_.clear();
    if (database_->run(database_->eraseAll.get(), problem)) {
        rewriteAllPending_ = false;
        return;
    }
    rewriteAllPending_ = true;
    writeFailed_ = true;
    Log::error("settings: cannot delete all settings in " + quoted(file_) + " (" + problem +
               "); will try again on the next change");
}

// Writes the key's current value from memory, or removes its row when the key is gone.
bool SqliteSettingsStore::writeKey(std::string_view key) {
    const MemorySettingsStore::Value* value = values_.find(key);
    sqlite3_stmt* statement = value ? database_->upsert.get() : database_->erase.get();
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK && value) {
        const int* number = std::get_if<int>(value);
        code = number ? sqlite3_bind_int(statement, 2, *number) : bindText(statement, 2, std::get<std::string>(*value));
    }
    std::string problem;
    bool written = false;
    if (code == SQLITE_OK) {
        written = database_->run(statement, problem);
    } else {
        problem = describeError(database_->db(), code);
        sqlite3_clear_bindings(statement);
    }
    if (!written) {
        Log::error("settings: cannot save '" + std::string(key) + "' to " + quoted(file_) + " (" + problem +
                   "); the change is kept in memory and written again after the next change");
    }
    return written;
}

void SqliteSettingsStore::persist(std::string_view key) {
    if (!database_) return;
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    if (transactionDepth_ == 0) writeUnsaved();
}

void SqliteSettingsStore::beginTransaction() { ++transactionDepth_; }

void SqliteSettingsStore::keepUnreadable(std::string_view key) {
    if (!database_ || !values_.hasKey(key)) return;
    if (std::find(unreadable_.begin(), unreadable_.end(), key) == unreadable_.end()) unreadable_.emplace_back(key);
}

void SqliteSettingsStore::commitTransaction() {
    if (transactionDepth_ == 0) {
        Log::error("settings: a transaction on " + quoted(file_) + " was committed without being begun");
        return;
    }
    if (--transactionDepth_ == 0 && database_) writeUnsaved();
}

// Writes every change that is not on disk yet: one alone as its own statement, several in one
// transaction, so that what a kill or a power cut leaves is all of them or none. The changes that
// once failed to save go with the next one (the disk may have room again) and stay together with
// it, as a purchase's must.
bool SqliteSettingsStore::writeUnsaved() {
    if (unsaved_.empty() && !rewriteAllPending_) return true;
    bool saved = false;
    if (!keepUnreadCopy()) {
        saved = false;
    } else if (rewriteAllPending_) {
        saved = rewriteAll();
        if (saved) rewriteAllPending_ = false;
    } else if (unsaved_.size() == 1) {
        saved = writeKey(*unsaved_.begin());
    } else {
        sqlite3* db = database_->db();
        saved = runSql(db, "BEGIN IMMEDIATE") == SQLITE_OK;
        for (auto it = unsaved_.begin(); saved && it != unsaved_.end(); ++it) saved = writeKey(*it);
        saved = saved && runSql(db, "COMMIT") == SQLITE_OK;
        if (!saved) {
            Log::error("settings: cannot save " + std::to_string(unsaved_.size()) + " changes together to " +
                       quoted(file_) + " (" + describeError(db, sqlite3_errcode(db)) +
                       "); they are kept in memory and written again after the next change");
            if (!sqlite3_get_autocommit(db)) runSql(db, "ROLLBACK");
        }
    }
    if (!saved) {
        writeFailed_ = true;
        return false;
    }
    unsaved_.clear();
    if (writeFailed_) Log::info("settings: saved the changes that could not be written earlier");
    writeFailed_ = false;
    return true;
}

void SqliteSettingsStore::flush() {
    if (!database_) return;
    if (transactionDepth_ == 0) writeUnsaved();
    sqlite3* db = database_->db();
    // Every write here is one statement or a transaction closed on each path; one found open
    // would hold values that memory has and the file not yet, so it is committed.
    if (!sqlite3_get_autocommit(db) && runSql(db, "COMMIT") != SQLITE_OK) {
        Log::error("settings: cannot end the open transaction on " + quoted(file_) + " (" +
                   describeError(db, sqlite3_errcode(db)) + ")");
        runSql(db, "ROLLBACK");
    }
    // TRUNCATE rather than PASSIVE: it waits for nothing here (this is the file's only
    // connection) and leaves a WAL of zero bytes, so the database file alone is complete.
    // In rollback-journal mode there is no log and this does nothing.
    int logFrames = 0;
    int folded = 0;
    const int code = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
    if (code != SQLITE_OK) {
        Log::warning("settings: cannot fold the write-ahead log into " + quoted(file_) + " (" + describeError(db, code) +
                     "); the changes stay safe in the log");
    }
}

// After a deleteAll that failed, the rows on disk no longer say what memory holds; replace
// them all in one transaction so that a failure half-way leaves the old rows, not a mixture.
bool SqliteSettingsStore::rewriteAll() {
    sqlite3* db = database_->db();
    bool ok = runSql(db, "BEGIN IMMEDIATE") == SQLITE_OK;
    std::string problem;
    ok = ok && database_->run(database_->eraseAll.get(), problem);
    values_.forEach([&](const std::string& key, const MemorySettingsStore::Value&) { ok = ok && writeKey(key); });
    ok = ok && runSql(db, "COMMIT") == SQLITE_OK;
    if (!ok) {
        Log::error("settings: cannot rewrite the settings in " + quoted(file_) + " (" + describeError(db, sqlite3_errcode(db)) +
                   "); will try again after the next change");
        if (!sqlite3_get_autocommit(db)) runSql(db, "ROLLBACK");
    }
    return ok;
}

}  // namespace engine
