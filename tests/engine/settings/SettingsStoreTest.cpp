// The contract every settings store keeps, run on the memory store and on the SQLite store.

#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/settings/SettingsTransaction.h"
#include "tests/engine/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Gives the typed fixture the same make() as the SQLite backend, so one set of test bodies runs
// against both stores.
struct MemoryBackend {
    std::unique_ptr<SettingsStore> make() { return std::make_unique<MemorySettingsStore>(); }
};

// Holds the temporary folder as a member because the database file lives in it: the folder object
// has to last as long as the store that make() returns.
struct SqliteBackend {
    test::TempFolder folder;
    std::unique_ptr<SettingsStore> make() {
        auto store = SqliteSettingsStore::open(folder.path() / "settings.db");
        // Without this check the whole suite could pass on a store that never touches the disk. It
        // is an EXPECT because ASSERT macros return void and cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(store->isBackedByDisk());
        return store;
    }
};

template <typename Backend>
class SettingsStoreTest : public ::testing::Test {
protected:
    // Must stay declared before the store: members are initialised in this order, so make() runs
    // on a finished backend, and destroyed in reverse, so the store goes before its folder.
    Backend backend;
    std::unique_ptr<SettingsStore> store = backend.make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SettingsStoreTest, Backends);

TYPED_TEST(SettingsStoreTest, AbsentKeyReadsAsDefault) {
    // The fixture is a template base, so its member is only found through this->.
    SettingsStore& store = *this->store;
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getInt("coins", 30), 30);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getString("name", "Captain"), "Captain");
}

TYPED_TEST(SettingsStoreTest, ReadsBackWhatWasSet) {
    for (const auto& sample : test::sampleValues()) {
        storeSample(*this->store, sample);
        EXPECT_EQ(test::describe(*this->store, sample.key), test::describe(sample)) << "key " << sample.key;
    }
    // Every sample is still there after the others were written.
    for (const auto& sample : test::sampleValues()) {
        EXPECT_EQ(test::describe(*this->store, sample.key), test::describe(sample)) << "key " << sample.key;
    }
}

TYPED_TEST(SettingsStoreTest, KeyHoldsOneTypeAtATime) {
    SettingsStore& store = *this->store;
    store.setInt("sound", 1);
    store.setString("sound", "off");
    EXPECT_TRUE(store.hasKey("sound"));
    EXPECT_EQ(store.getString("sound"), "off");
    // An int read of a key that now holds a string gives the caller's default. With -7, neither
    // the old 1 nor the built-in default 0 could pass by accident.
    EXPECT_EQ(store.getInt("sound", -7), -7);

    // A stored 0 must read back as 0 and not as absent, which would give -7.
    store.setInt("sound", 0);
    EXPECT_EQ(store.getInt("sound", -7), 0);
    EXPECT_EQ(store.getString("sound", "none"), "none");

    store.setInt("sound", 5);
    EXPECT_EQ(store.getInt("sound"), 5);
}

TYPED_TEST(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    SettingsStore& store = *this->store;
    store.setInt("coins", 10);
    store.setString("submarine", "Nautilus");
    store.deleteKey("coins");
    // Deleting a key that was never set must leave the other keys alone.
    store.deleteKey("never-set");
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getInt("coins", 3), 3);
    EXPECT_EQ(store.getString("submarine"), "Nautilus");
}

TYPED_TEST(SettingsStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    SettingsStore& store = *this->store;
    store.setInt("coins", 10);
    store.setString("submarine", "Nautilus");
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_FALSE(store.hasKey("submarine"));
    store.setInt("coins", 4);
    EXPECT_EQ(store.getInt("coins"), 4);
}

TYPED_TEST(SettingsStoreTest, ChangesInATransactionReadBackAtOnceAndStayAfterTheCommit) {
    SettingsStore& store = *this->store;
    store.setInt("sound", 1);
    {
        SettingsTransaction outer(store);
        store.setInt("coins", 3000);
        {
            // Nested on the same store. The inner scope closes first, so the three reads after it
            // run while the outer transaction is still open.
            SettingsTransaction inner(store);
            store.setString("owned", "1#1#0#0#0#0");
            store.deleteKey("sound");
        }
        EXPECT_EQ(test::describe(store, "coins"), "int 3000");
        EXPECT_EQ(test::describe(store, "owned"), "string \"1#1#0#0#0#0\"");
        EXPECT_EQ(test::describe(store, "sound"), "absent");
    }
    // No commit is called by hand: the outer scope's end finishes the transaction, and the same
    // three results must hold, including the deletion of a key set before it began.
    EXPECT_EQ(test::describe(store, "coins"), "int 3000");
    EXPECT_EQ(test::describe(store, "owned"), "string \"1#1#0#0#0#0\"");
    EXPECT_EQ(test::describe(store, "sound"), "absent");
}

}  // namespace
}  // namespace engine
