// Where the player's files go when the program is not given --data-dir.

#include "engine/settings/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

// Sets or clears an environment variable for one test and puts the old value back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DataDirectoryCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;  // Empty: the account's home from the password database.
};

class DataDirectoryTest : public ::testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryTest, FollowsTheXdgRule) {
    const auto& param = GetParam();
    ScopedEnvironment dataHome("XDG_DATA_HOME", param.dataHome);
    ScopedEnvironment home("HOME", param.home);
    std::string expected = param.expected;
    if (expected.empty()) {
        const passwd* account = getpwuid(getuid());
        ASSERT_NE(account, nullptr);
        expected = std::string(account->pw_dir) + "/.local/share/kelvadra";
    }
    EXPECT_EQ(defaultDataDirectory(), std::filesystem::path(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryTest,
    ::testing::Values(
        DataDirectoryCase{"XdgSet", "/srv/data", "/home/ann", "/srv/data/kelvadra"},
        DataDirectoryCase{"XdgUnset", std::nullopt, "/home/ann", "/home/ann/.local/share/kelvadra"},
        DataDirectoryCase{"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/kelvadra"},
        // The XDG rules say to ignore a relative value.
        DataDirectoryCase{"XdgRelative", "data", "/home/ann", "/home/ann/.local/share/kelvadra"},
        DataDirectoryCase{"NeitherSet", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
