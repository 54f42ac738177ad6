// The on-disk store: what survives a restart, a kill and a full disk, and what happens to a
// file that cannot be used.

#include "engine/settings/SqliteSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsTransaction.h"
#include "tests/engine/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::addSink(log); }
    void TearDown() override { Log::removeSink(log); }

    std::unique_ptr<SqliteSettingsStore> reopen() {
        auto store = SqliteSettingsStore::open(file);
        EXPECT_TRUE(store->isBackedByDisk());
        return store;
    }

    bool loggedError() const {
        return std::any_of(log->lines().begin(), log->lines().end(),
                           [](const LogLine& line) { return line.level == LogLevel::Error; });
    }

    // Every entry of the folder whose name starts with `prefix`, sorted.
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The moved-aside databases, without their side files.
    std::vector<fs::path> damagedFiles() const {
        std::vector<fs::path> files;
        for (const auto& name : namesStartingWith(file.filename().string() + ".damaged-")) {
            auto endsWith = [&](std::string_view suffix) {
                return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            };
            // A second moved file of the same second is "<stamp>-2"; side files end in letters.
            if (!endsWith("-wal") && !endsWith("-shm") && !endsWith("-journal")) files.push_back(file.parent_path() / name);
        }
        return files;
    }

    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    test::TempFolder folder;
    fs::path file = folder.path() / "settings.db";
};

// Runs `body` in a forked child and returns its exit status; the child never returns into
// the test framework. Used where the test has to change process-wide limits or be killed.
int runInChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SqliteSettingsStoreTest, CreatesMissingFoldersAndKeepsEveryChangeAcrossRestarts) {
    file = folder.path() / "player" / "data" / "settings.db";
    {
        auto store = reopen();
        for (const auto& sample : test::sampleValues()) storeSample(*store, sample);
        store->setInt("unlocked", 2);
        store->setInt("unlocked", 3);
        store->setInt("sound", 1);
        store->setString("sound", "off");
        store->setInt("gone", 9);
        store->deleteKey("gone");
        store->setString("blank", std::string_view());
        // A default-constructed view has no data pointer at all.
        store->setString(std::string_view(), "nameless");
    }
    {
        auto store = reopen();
        for (const auto& sample : test::sampleValues()) {
            EXPECT_EQ(test::describe(*store, sample.key), test::describe(sample)) << "key " << sample.key;
        }
        EXPECT_EQ(test::describe(*store, "unlocked"), "int 3");
        EXPECT_EQ(test::describe(*store, "sound"), "string \"off\"");
        EXPECT_EQ(test::describe(*store, "gone"), "absent");
        EXPECT_EQ(test::describe(*store, "blank"), "string \"\"");
        EXPECT_EQ(test::describe(*store, ""), "string \"nameless\"");
        store->deleteAll();
        store->setInt("coins", 5);
    }
    auto store = reopen();
    EXPECT_EQ(test::describe(*store, "coins"), "int 5");
    EXPECT_EQ(test::describe(*store, "unlocked"), "absent");
    EXPECT_EQ(test::describe(*store, "captain"), "absent");
    EXPECT_FALSE(loggedError());
}

// One step of the burst below: mostly ints, some strings on the same keys (so types flip), and
// some deletes, over few enough keys that each one is overwritten many times.
void applyBurstStep(SettingsStore& store, int step) {
    std::string key = "key" + std::to_string(step % 97);
    if (step % 7 == 6) {
        store.deleteKey(key);
    } else if (step % 3 == 0) {
        store.setString(key, "value " + std::to_string(step));
    } else {
        store.setInt(key, step);
    }
}

TEST_F(SqliteSettingsStoreTest, KillDuringBurstKeepsEveryAcknowledgedChange) {
    constexpr int killAfter = 2003;  // Prime, so the kill does not line up with any batching period.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto store = SqliteSettingsStore::open(file);
        if (!store->isBackedByDisk()) _exit(2);
        // Far more steps than the parent waits for: the kill always lands inside the burst.
        for (int step = 0; step < 10'000'000; ++step) {
            applyBurstStep(*store, step);
            if (write(acks[1], &step, sizeof step) != sizeof step) _exit(3);
        }
        _exit(4);
    }
    close(acks[1]);

    // Read to the end of the pipe: what the child wrote before it died was acknowledged too.
    MemorySettingsStore acknowledged;
    int received = 0;
    int step = 0;
    bool inOrder = true;
    while (read(acks[0], &step, sizeof step) == sizeof step) {
        inOrder = inOrder && step == received;
        applyBurstStep(acknowledged, step);
        if (++received == killAfter) kill(child, SIGKILL);
    }
    close(acks[0]);
    if (received < killAfter) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
    ASSERT_TRUE(inOrder);
    ASSERT_GE(received, killAfter);

    // The child may have finished one more change whose acknowledgement it never sent.
    MemorySettingsStore withInFlight = acknowledged;
    applyBurstStep(withInFlight, received);
    const std::string inFlightKey = "key" + std::to_string(received % 97);

    auto store = reopen();
    for (int k = 0; k < 97; ++k) {
        std::string key = "key" + std::to_string(k);
        std::string actual = test::describe(*store, key);
        if (key == inFlightKey && actual == test::describe(withInFlight, key)) continue;
        EXPECT_EQ(actual, test::describe(acknowledged, key)) << "after " << received << " acknowledged changes";
    }
    EXPECT_FALSE(loggedError()) << "a killed writer must not leave a file that reads as damaged";
}

struct DamagedCase {
    const char* name;
    std::function<std::string(const fs::path& scratch)> bytes;
    // A journal beside a file with SQLite's header is SQLite's to roll back (or discard, when
    // it is not a journal), so only files that are not SQLite at all get one in this test.
    bool withJournal = false;
    // This game's table is still readable: its rows come along into the new store.
    bool salvaged = false;
};

std::string randomBytes(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Runs SQL on a file directly, as another program (or a hand edit) would.
void runSqlOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The bytes of a settings database this game wrote, with `sql` applied to it afterwards.
std::string ourDatabaseThen(const fs::path& scratch, const char* sql) {
    fs::path source = scratch / "ours.db";
    SqliteSettingsStore::open(source)->setInt("level1", 1);
    runSqlOn(source, sql);
    return test::readBytes(source);
}

std::string foreignDatabase(const fs::path& scratch, const char* sql) {
    fs::path source = scratch / "foreign.db";
    runSqlOn(source, sql);
    return test::readBytes(source);
}

// Cut short: the header promises pages that the file no longer has.
std::string truncatedDatabase(const fs::path& scratch) {
    std::string bytes = ourDatabaseThen(scratch,
                                        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                        "INSERT INTO settings SELECT 'level' || i, hex(randomblob(40)) FROM n");
    return bytes.substr(0, bytes.size() / 2);
}

// A store of 1,500 keys this game wrote, its bytes changed by `edit`.
std::string largeDatabaseThen(const fs::path& scratch, const std::function<void(std::string&)>& edit) {
    fs::path source = scratch / "large.db";
    {
        auto store = SqliteSettingsStore::open(source);
        for (int i = 0; i < 1500; ++i) store->setInt("key" + std::to_string(i), 2000 + i);
        store->setInt("level1", 1);
    }
    std::string bytes = test::readBytes(source);
    edit(bytes);
    return bytes;
}

constexpr std::size_t pageSize = 4096;  // SQLite's default, which the store keeps

class DamagedFileTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsWithWhatItStillHolds) {
    fs::create_directories(folder.path() / "scratch");
    const std::string original = GetParam().bytes(folder.path() / "scratch");
    test::writeBytes(file, original);
    if (GetParam().withJournal) test::writeBytes(fs::path(file.string() + "-journal"), "left-over journal");
    test::writeBytes(fs::path(file.string() + "-wal"), "left-over wal");
    int kept = 0;  // of the large store's keys
    {
        auto store = SqliteSettingsStore::open(file);
        EXPECT_TRUE(store->isBackedByDisk());
        EXPECT_EQ(test::describe(*store, "level1"), GetParam().salvaged ? "int 1" : "absent");
        EXPECT_FALSE(store->hasKey("coins"));
        for (int i = 0; i < 1500; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (!store->hasKey(key)) continue;
            ++kept;
            EXPECT_EQ(store->getInt(key), 2000 + i) << "a kept value is the one saved";
        }
        store->setInt("coins", 3);
    }
    if (GetParam().salvaged) {
        EXPECT_TRUE(log->contains(LogLevel::Warning, "values that could still be read"));
    }
    auto moved = damagedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(test::readBytes(moved[0]), original);
    if (GetParam().withJournal) {
        EXPECT_EQ(test::readBytes(moved[0].string() + "-journal"), "left-over journal");
    }
    EXPECT_EQ(test::readBytes(moved[0].string() + "-wal"), "left-over wal");
    EXPECT_TRUE(log->contains(LogLevel::Error, file.string())) << "the error names the file";
    EXPECT_TRUE(log->contains(LogLevel::Error, moved[0].string())) << "the error says where it went";

    log->clear();
    auto store = reopen();
    EXPECT_EQ(store->getInt("coins"), 3);
    EXPECT_EQ(test::describe(*store, "level1"), GetParam().salvaged ? "int 1" : "absent") << "saved in the new file";
    int stillKept = 0;
    for (int i = 0; i < 1500; ++i) stillKept += store->hasKey("key" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(stillKept, kept);
    if (GetParam().salvaged) {
        EXPECT_GT(kept, 1000) << "all but the damaged pages' rows";
    }
    EXPECT_FALSE(loggedError());
    EXPECT_EQ(damagedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(DamagedCase{"Garbage", [](const fs::path&) { return randomBytes(8192); }, true},
                      DamagedCase{"ShortText", [](const fs::path&) { return std::string("coins=3\n"); }, true},
                      // Half its pages gone, the upper pages of the table among them: nothing to read.
                      DamagedCase{"Truncated", truncatedDatabase},
                      // SQLite reads the missing tail of a page as zeros and finds nothing wrong;
                      // the rows of that page are lost, never read wrong.
                      DamagedCase{"CutInsideAPage",
                                  [](const fs::path& scratch) {
                                      return largeDatabaseThen(scratch, [](std::string& b) { b.pop_back(); });
                                  }, false, true},
                      DamagedCase{"GrownByPartOfAPage",
                                  [](const fs::path& scratch) {
                                      return largeDatabaseThen(scratch, [](std::string& b) { b += "tail"; });
                                  }, false, true},
                      DamagedCase{"LastPageMissing",
                                  [](const fs::path& scratch) {
                                      return largeDatabaseThen(scratch,
                                                               [](std::string& b) { b.resize(b.size() - pageSize); });
                                  }, false, true},
                      DamagedCase{"ForeignDatabase",
                                  [](const fs::path& scratch) {
                                      // Another program's key-value file, down to the table name.
                                      return foreignDatabase(scratch, "PRAGMA user_version = 1;"
                                                                      "CREATE TABLE settings (key TEXT PRIMARY KEY, value);"
                                                                      "INSERT INTO settings VALUES ('coins', 7);");
                                  }},
                      DamagedCase{"OursWithoutTheTable",
                                  [](const fs::path& scratch) {
                                      return ourDatabaseThen(scratch, "DROP TABLE settings; CREATE TABLE other (x);");
                                  }},
                      DamagedCase{"OursWithAnUnknownSchemaVersion",
                                  [](const fs::path& scratch) {
                                      return ourDatabaseThen(scratch, "PRAGMA user_version = 2");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// "integer:500" style: how a row of the file stores its value.
std::string storedForm(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string form = "no row";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) || ':' || quote(value) FROM settings WHERE key = ?1", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            form = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return form;
}

struct OddValueCase {
    const char* name;
    const char* sqlValue;   // what a hand edit or another program left in the row
    const char* described;  // what the store then holds under the key
    int asInteger;          // what getInt reads
    bool copiedAside;       // not sensibly readable: the file is kept before the first save
};

class OddValueTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<OddValueCase> {};

TEST_P(OddValueTest, IsReadWhereItCanBeAndOtherwiseKeptBeforeTheFirstSave) {
    const std::string key = "Available Coins";
    {
        auto store = reopen();
        store->setInt(key, 7);
        store->setInt("TotalCoins", 900);
    }
    runSqlOn(file, ("UPDATE settings SET value = " + std::string(GetParam().sqlValue) + " WHERE key = 'Available Coins'").c_str());
    const std::string original = storedForm(file, key);
    {
        auto store = reopen();
        EXPECT_EQ(test::describe(*store, key), GetParam().described);
        EXPECT_EQ(store->getInt(key, -1), GetParam().asInteger);
        EXPECT_EQ(store->getInt("TotalCoins"), 900);
        EXPECT_TRUE(namesStartingWith("settings.db.unread-").empty()) << "nothing is copied before a save";
        store->setInt("TotalCoins", 901);
        store->setInt("TotalCoins", 902);
    }
    auto copies = namesStartingWith("settings.db.unread-");
    if (!GetParam().copiedAside) {
        EXPECT_TRUE(copies.empty());
        return;
    }
    ASSERT_EQ(copies.size(), 1u) << "one copy, before the first save";
    const fs::path copy = folder.path() / copies[0];
    EXPECT_EQ(storedForm(copy, key), original);
    EXPECT_EQ(storedForm(copy, "TotalCoins"), "integer:900");
    EXPECT_TRUE(std::any_of(log->lines().begin(), log->lines().end(), [&](const LogLine& line) {
        return line.level == LogLevel::Warning && line.text.find("'Available Coins'") != std::string::npos &&
               line.text.find(copy.string()) != std::string::npos;
    })) << "a warning names the key and the copy";
    // The copy holds the row; the next start has nothing unreadable left to copy again.
    auto store = reopen();
    store->setInt("TotalCoins", 903);
    EXPECT_EQ(namesStartingWith("settings.db.unread-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddValueTest,
    ::testing::Values(OddValueCase{"WholeNumberAsText", "'500'", "string \"500\"", 500, false},
                      OddValueCase{"NegativeNumberAsText", "'-12'", "string \"-12\"", -12, false},
                      OddValueCase{"NumberWithSpacesAsText", "'  42 '", "string \"  42 \"", 42, false},
                      // Read as a number by the game, so a row it cannot read.
                      OddValueCase{"WordsAsText", "'lots'", "string \"lots\"", -1, true},
                      OddValueCase{"NumberThenWordsAsText", "'42abc'", "string \"42abc\"", -1, true},
                      OddValueCase{"WholeNumberAsReal", "500.0", "int 500", 500, false},
                      OddValueCase{"FractionAsReal", "2.5", "absent", -1, true},
                      OddValueCase{"Blob", "x'01f4'", "absent", -1, true},
                      OddValueCase{"IntegerBeyondRange", "4294967296", "absent", -1, true},
                      OddValueCase{"RealBeyondRange", "1e12", "absent", -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    test::writeBytes(file, "first damaged file");
    SqliteSettingsStore::open(file);
    test::writeBytes(file, "second damaged file");
    SqliteSettingsStore::open(file);

    std::vector<std::string> contents;
    for (const auto& moved : damagedFiles()) contents.push_back(test::readBytes(moved));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqliteSettingsStoreTest, LeftoverWalWithoutItsDatabaseIsNotReplayedIntoTheNewOne) {
    // A WAL holding a change to an older copy of the database: the player deleted only
    // settings.db. Replaying it would bring back a value the player threw away.
    {
        auto store = reopen();
        store->setInt("coins", 900);
    }
    fs::path wal = file.string() + "-wal";
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Keep the WAL on close so that it is left behind with committed frames in it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "UPDATE settings SET value = 901 WHERE key = 'coins'", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_TRUE(fs::exists(wal));
    const std::string walBytes = test::readBytes(wal);
    fs::remove(file);

    auto store = reopen();
    EXPECT_FALSE(store->hasKey("coins"));
    std::vector<std::string> kept;
    for (const auto& name : namesStartingWith("settings.db.damaged-")) {
        if (test::readBytes(folder.path() / name) == walBytes) kept.push_back(name);
    }
    EXPECT_EQ(kept.size(), 1u) << "the leftover WAL is kept, moved aside";
}

TEST_F(SqliteSettingsStoreTest, FlushLeavesEveryValueInTheDatabaseFileAlone) {
    // A phone's backup copies the database file and not its WAL; before the flush the last
    // changes are only in the WAL, after it the file alone holds them.
    auto store = reopen();
    store->setInt("coins", 4200);
    store->setString("submarine", "Vex");
    fs::path wal = file.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 0u) << "changes wait in the write-ahead log";
    store->flush();
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_FALSE(loggedError());

    fs::path copy = folder.path() / "backup.db";
    fs::copy_file(file, copy);
    auto restored = SqliteSettingsStore::open(copy);
    EXPECT_EQ(test::describe(*restored, "coins"), "int 4200");
    EXPECT_EQ(test::describe(*restored, "submarine"), "string \"Vex\"");

    store->setInt("coins", 4300);
    store.reset();
    EXPECT_EQ(test::describe(*reopen(), "coins"), "int 4300") << "the store writes on after a flush";
}

struct UnusablePathCase {
    const char* name;
    // Prepares the folder and returns the path to open.
    std::function<fs::path(const fs::path& folder)> prepare;
};

class UnusablePathTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<UnusablePathCase> {};

TEST_P(UnusablePathTest, StoreWorksInMemoryAndLeavesThePathAlone) {
    fs::path target = GetParam().prepare(folder.path());
    auto entriesBefore = std::distance(fs::recursive_directory_iterator(folder.path()), {});

    auto store = SqliteSettingsStore::open(target);
    EXPECT_FALSE(store->isBackedByDisk());
    EXPECT_TRUE(log->contains(LogLevel::Error, target.string()));
    store->setInt("coins", 12);
    store->setString("submarine", "Orca");
    EXPECT_EQ(store->getInt("coins"), 12);
    EXPECT_EQ(store->getString("submarine"), "Orca");
    store.reset();

    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.path()), {}), entriesBefore)
        << "nothing may be created, moved or removed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusablePathTest,
                         ::testing::Values(UnusablePathCase{"FolderIsAFile",
                                                            [](const fs::path& folder) {
                                                                test::writeBytes(folder / "data", "a file");
                                                                return folder / "data" / "settings.db";
                                                            }},
                                           UnusablePathCase{"DatabaseIsAFolder",
                                                            [](const fs::path& folder) {
                                                                fs::create_directories(folder / "settings.db" / "x");
                                                                return folder / "settings.db";
                                                            }},
                                           // Opening a FIFO for reading waits for a writer.
                                           UnusablePathCase{"DatabaseIsAFifo",
                                                            [](const fs::path& folder) {
                                                                mkfifo((folder / "settings.db").c_str(), 0600);
                                                                return folder / "settings.db";
                                                            }},
                                           UnusablePathCase{"WalIsAFifo",
                                                            [](const fs::path& folder) {
                                                                SqliteSettingsStore::open(folder / "settings.db")->setInt("coins", 1);
                                                                mkfifo((folder / "settings.db-wal").c_str(), 0600);
                                                                return folder / "settings.db";
                                                            }},
                                           UnusablePathCase{"DatabaseIsADevice",
                                                            [](const fs::path& folder) {
                                                                fs::create_symlink("/dev/zero", folder / "settings.db");
                                                                return folder / "settings.db";
                                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `body` in a child process that may not write `readOnly` (a file or a folder) but may
// write everything else in `folder`. Root ignores file modes, so as root the child becomes an
// unprivileged user who owns all of the folder except `readOnly`; otherwise the write bits of
// `readOnly` are taken away while the child runs.
constexpr uid_t unprivileged = 65534;
int runWithReadOnly(const fs::path& folder, const fs::path& readOnly, const std::function<int()>& body) {
    const bool root = geteuid() == 0;
    const fs::perms before = fs::status(readOnly).permissions();
    if (root) {
        auto own = [&](const fs::path& p) {
            if (p != readOnly && ::chown(p.c_str(), unprivileged, unprivileged) != 0) std::abort();
        };
        own(folder);
        for (const auto& entry : fs::recursive_directory_iterator(folder)) own(entry.path());
    } else {
        fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    int status = runInChild([&] {
        if (root && (setgid(unprivileged) != 0 || setuid(unprivileged) != 0)) return 20;
        return body();
    });
    fs::permissions(readOnly, before);
    return status;
}

// Both ways a file cannot be written: the file itself, or the folder that would hold its WAL.
class ReadOnlyTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReadOnlyTest, KeepsTheValuesInMemoryAndChangesNothing) {
    const bool wholeFolder = GetParam();
    {
        auto store = reopen();
        store->setInt("coins", 40);
        store->setString("submarine", "Orca");
    }
    if (!wholeFolder) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = test::readBytes(file);
    const auto namesBefore = namesStartingWith("");
    int status = runWithReadOnly(folder.path(), wholeFolder ? folder.path() : file, [&] {
        auto sink = std::make_shared<MemoryLogSink>();
        Log::addSink(sink);
        auto store = SqliteSettingsStore::open(file);
        if (store->isBackedByDisk()) return 10;
        if (!sink->contains(LogLevel::Error, file.string())) return 11;
        if (store->getInt("coins") != 40 || store->getString("submarine") != "Orca") return 12;
        store->setInt("coins", 41);
        if (store->getInt("coins") != 41) return 13;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::readBytes(file), bytes);
    if (wholeFolder) {
        EXPECT_EQ(namesStartingWith(""), namesBefore);
    }
    EXPECT_TRUE(damagedFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Folder" : "File"); });

// Lets the child write no further than the bytes the WAL already holds, as a full disk would.
bool limitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TEST_F(SqliteSettingsStoreTest, FailedWriteKeepsValueInMemoryAndIsSavedAfterTheNextChange) {
    const std::string replay(300000, 'r');
    int status = runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // Writes past the limit then fail with EFBIG instead of killing.
        auto sink = std::make_shared<MemoryLogSink>();
        Log::addSink(sink);
        auto store = SqliteSettingsStore::open(file);
        store->setInt("coins", 1);
        if (!limitFileSize(fs::file_size(file.string() + "-wal"))) return 10;
        store->setString("replay", replay);
        if (!sink->contains(LogLevel::Error, "'replay'")) return 11;
        if (store->getString("replay") != replay) return 12;
        if (!limitFileSize(RLIM_INFINITY)) return 13;
        store->setInt("coins", 2);
        _exit(0);  // As a kill would: no close, so nothing is saved on the way out.
    });
    ASSERT_EQ(status, 0);
    auto store = reopen();
    EXPECT_EQ(store->getString("replay"), replay);
    EXPECT_EQ(store->getInt("coins"), 2);
}

TEST_F(SqliteSettingsStoreTest, FailedDeleteAllIsCompletedAfterTheNextChange) {
    {
        auto store = reopen();
        store->setInt("coins", 1);
        store->setInt("unlocked", 4);
    }
    int status = runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        auto sink = std::make_shared<MemoryLogSink>();
        Log::addSink(sink);
        auto store = SqliteSettingsStore::open(file);
        store->setInt("sound", 1);
        if (!limitFileSize(fs::file_size(file.string() + "-wal"))) return 10;
        store->deleteAll();
        if (!sink->contains(LogLevel::Error, "delete all")) return 11;
        store->setString("submarine", "Orca");
        if (store->hasKey("coins") || store->getString("submarine") != "Orca") return 12;
        if (!limitFileSize(RLIM_INFINITY)) return 13;
        store->setInt("level", 2);
        _exit(0);  // As a kill would: no close, so nothing is saved on the way out.
    });
    ASSERT_EQ(status, 0);
    auto store = reopen();
    EXPECT_EQ(test::describe(*store, "coins"), "absent");
    EXPECT_EQ(test::describe(*store, "unlocked"), "absent");
    EXPECT_EQ(test::describe(*store, "sound"), "absent");
    EXPECT_EQ(test::describe(*store, "submarine"), "string \"Orca\"");
    EXPECT_EQ(test::describe(*store, "level"), "int 2");
}

// A file system that dies at a chosen write: the wrapped default VFS counts every write, sync
// and truncation of every file SQLite touches, and ends the process at number `killAt`.
namespace dying {
int writes = 0;
int killAt = -1;
sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;

struct File {
    sqlite3_file base;
    sqlite3_file* inner;  // the real file, allocated just after this struct
};

sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }
void step() {
    if (++writes == killAt) _exit(77);
}

int xClose(sqlite3_file* f) { return inner(f)->pMethods ? inner(f)->pMethods->xClose(inner(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    step();
    return inner(f)->pMethods->xWrite(inner(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    step();
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    step();
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int xLock(sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int xUnlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** out) {
    return inner(f)->pMethods->xShmMap(inner(f), i, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int remove) { return inner(f)->pMethods->xShmUnmap(inner(f), remove); }

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<File*>(file);
    wrapper->inner = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->inner->pMethods = nullptr;
    int code = real->xOpen(real, name, wrapper->inner, flags, outFlags);
    file->pMethods = wrapper->inner->pMethods ? &methods : nullptr;
    return code;
}

// Installed in a child process only, as the default for every connection opened after it.
void install(int killAtWrite) {
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "dying";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.xOpen = xOpen;
    methods = {3,      xClose,      xRead,          xWrite,       xTruncate,    xSync,        xFileSize,
               xLock,  xUnlock,     xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap,
               xShmLock, xShmBarrier, xShmUnmap,     nullptr,      nullptr};
    sqlite3_vfs_register(&vfs, 1);
    writes = 0;
    killAt = killAtWrite;
}
}  // namespace dying

// A purchase as the garage makes it: three changes that belong together.
void buy(SettingsStore& store) {
    SettingsTransaction purchase(store);
    store.setInt("Available Coins", 3000);
    store.setInt("TotalCoins", 3000);
    store.setString("TRAINS", "1#1#0#0#0#0");
}

TEST_F(SqliteSettingsStoreTest, ATransactionIsFoundWholeOrNotAtAllAfterAKillAtAnyWrite) {
    {
        auto store = reopen();
        store->setInt("Available Coins", 6000);
        store->setInt("TotalCoins", 6000);
        store->setString("TRAINS", "1#0#0#0#0#0");
    }
    const std::string before = "int 6000|int 6000|string \"1#0#0#0#0#0\"";
    const std::string after = "int 3000|int 3000|string \"1#1#0#0#0#0\"";
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 200) << "the purchase never finished";
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix + ".start");
        // Every kill starts from the same files.
        for (const char* suffix : {"", "-wal"}) {
            if (fs::exists(file.string() + suffix)) fs::copy_file(file.string() + suffix, file.string() + suffix + ".start");
        }
        const int status = runInChild([&]() -> int {
            dying::install(-1);
            auto store = SqliteSettingsStore::open(file);
            // Counting starts once the file is open: a kill while opening is another test's.
            dying::writes = 0;
            dying::killAt = killAt;
            buy(*store);
            _exit(0);
        });
        auto store = reopen();
        const std::string found = test::describe(*store, "Available Coins") + "|" + test::describe(*store, "TotalCoins") +
                                  "|" + test::describe(*store, "TRAINS");
        if (status == 0) {
            EXPECT_EQ(found, after);
            break;
        }
        ASSERT_EQ(status, 77);
        ++kills;
        EXPECT_TRUE(found == before || found == after) << "killed at write " << killAt << ": " << found;
        store.reset();
        // Back to the state before the purchase for the next kill.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        for (const char* suffix : {"", "-wal"}) {
            if (fs::exists(file.string() + suffix + ".start"))
                fs::rename(file.string() + suffix + ".start", file.string() + suffix);
        }
    }
    EXPECT_GT(kills, 2) << "the purchase writes more than once";
}

// Until the outermost commit nothing of a transaction is in the file; then all of it is, a
// deleteAll inside it included.
TEST_F(SqliteSettingsStoreTest, ATransactionReachesTheFileAtItsOutermostCommit) {
    auto store = reopen();
    store->setInt("sound", 1);
    store->beginTransaction();
    store->deleteAll();
    store->setInt("coins", 3000);
    store->beginTransaction();
    store->setString("owned", "1#1#0#0#0#0");
    store->commitTransaction();
    EXPECT_EQ(storedForm(file, "coins"), "no row");
    EXPECT_EQ(storedForm(file, "sound"), "integer:1");
    store->commitTransaction();
    EXPECT_EQ(storedForm(file, "coins"), "integer:3000");
    EXPECT_EQ(storedForm(file, "owned"), "text:'1#1#0#0#0#0'");
    EXPECT_EQ(storedForm(file, "sound"), "no row");
    EXPECT_FALSE(loggedError());
}

// A power cut while a checkpoint copied a page from the WAL into the file: the file ends inside
// that page, the WAL still holds it whole.
TEST_F(SqliteSettingsStoreTest, AFileCutInsideAPageTheWalStillHoldsIsReadWhole) {
    const int status = runInChild([&]() -> int {
        auto store = SqliteSettingsStore::open(file);
        store->setInt("coins", 100);
        store->flush();
        store->setInt("coins", 4200);
        store->setString("submarine", "Vex");
        _exit(0);  // as a power cut: the WAL stays
    });
    ASSERT_EQ(status, 0);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    fs::resize_file(file, fs::file_size(file) - pageSize / 2);
    auto store = reopen();
    EXPECT_EQ(test::describe(*store, "coins"), "int 4200");
    EXPECT_EQ(test::describe(*store, "submarine"), "string \"Vex\"");
    EXPECT_TRUE(damagedFiles().empty());
    EXPECT_FALSE(loggedError());
}

// Two copies of the game on one data folder: the second reads what the first has saved and
// keeps its own changes in memory, so that neither overwrites the other's progress.
TEST_F(SqliteSettingsStoreTest, ASecondStoreOnTheSameFileReadsItAndSavesNothing) {
    auto first = reopen();
    first->setInt("coins", 500);
    {
        auto second = SqliteSettingsStore::open(file);
        EXPECT_FALSE(second->isBackedByDisk());
        EXPECT_EQ(second->getInt("coins"), 500);
        EXPECT_TRUE(log->contains(LogLevel::Warning, "in use by another copy of the game"));
        second->setInt("coins", 1);
        second->setInt("level", 3);
        EXPECT_EQ(second->getInt("coins"), 1) << "this session's changes hold in memory";
    }
    first->setInt("sound", 0);
    first.reset();
    auto store = reopen();
    EXPECT_EQ(test::describe(*store, "coins"), "int 500");
    EXPECT_EQ(test::describe(*store, "level"), "absent");
    EXPECT_EQ(test::describe(*store, "sound"), "int 0");
}

}  // namespace
}  // namespace engine
