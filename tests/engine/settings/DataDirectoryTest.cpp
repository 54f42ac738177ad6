// Where the player's files go when the program is not given --data-dir.

#include "engine/settings/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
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

// The order of the choice, from made-up sources: the environment, the account's home and the
// window library's per-user folder, on a platform with the desktop convention and on one without.
struct SourcesCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string accountHome;
    std::string preferenceFolder;
    bool desktopConvention;
    std::string expected;
    // The library makes its folder when asked, so on Linux it is asked only when nothing else answers.
    bool asksLibrary;
};

class DataDirectoryOrderTest : public ::testing::TestWithParam<SourcesCase> {};

TEST_P(DataDirectoryOrderTest, TakesTheFirstSourceThatGivesAnAbsoluteFolder) {
    const SourcesCase& c = GetParam();
    int preferenceAsked = 0;
    DataDirectorySources sources;
    sources.environment = [&](const char* name) {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? std::string() : it->second;
    };
    sources.accountHome = [&] { return std::filesystem::path(c.accountHome); };
    sources.preferenceFolder = [&] {
        ++preferenceAsked;
        return std::filesystem::path(c.preferenceFolder);
    };
    sources.desktopConvention = c.desktopConvention;
    EXPECT_EQ(chooseDataDirectory(sources), std::filesystem::path(c.expected));
    EXPECT_EQ(preferenceAsked, c.asksLibrary ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryOrderTest,
    ::testing::Values(
        // Linux keeps the folder players already have.
        SourcesCase{"DesktopXdg", {{"XDG_DATA_HOME", "/srv/data"}, {"HOME", "/home/ann"}}, "/home/acct", "/pref/k/", true,
                    "/srv/data/kelvadra", false},
        SourcesCase{"DesktopHome", {{"HOME", "/home/ann"}}, "/home/acct", "/pref/k", true,
                    "/home/ann/.local/share/kelvadra", false},
        SourcesCase{"DesktopAccount", {}, "/home/acct", "/pref/k", true, "/home/acct/.local/share/kelvadra", false},
        SourcesCase{"DesktopRelativeValues", {{"XDG_DATA_HOME", "data"}, {"HOME", "ann"}}, "/home/acct", "/pref/k", true,
                    "/home/acct/.local/share/kelvadra", false},
        SourcesCase{"DesktopNoHomeAnywhere", {}, "", "/pref/k", true, "/pref/k", true},
        SourcesCase{"DesktopRelativePreference", {}, "", "pref/k", true, ".", true},
        SourcesCase{"DesktopNothing", {}, "", "", true, ".", true},
        // A phone (or Windows) has no such convention: the per-user folder comes first.
        SourcesCase{"PhonePreference", {{"HOME", "/"}}, "/", "/data/user/0/org.kelvadra/files", false,
                    "/data/user/0/org.kelvadra/files", true},
        SourcesCase{"PhoneWithoutPreference", {{"XDG_DATA_HOME", "/x"}}, "", "", false, "/x/kelvadra", true},
        SourcesCase{"PhoneNothing", {}, "", "", false, ".", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
