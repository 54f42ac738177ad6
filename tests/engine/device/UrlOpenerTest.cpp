#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"

namespace {

TEST(UrlOpener, OnlyTheGamesSchemesAreOpened) {
    auto log = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(log);
    engine::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("https://play.example.com/store/apps/developer?id=Studio"));
    EXPECT_TRUE(opener.open("market://details?id=com.example.game"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    EXPECT_FALSE(opener.open("https://example.com/\nrm -rf"));
    EXPECT_FALSE(opener.open("no-scheme"));
    EXPECT_EQ(opener.opened().size(), 2u);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Refused to open 'file:///etc/passwd'"));
    engine::Log::removeSink(log);
}

TEST(UrlOpener, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener that writes its arguments, one per line.
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-url-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "opener";
    auto out = dir / "args";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    engine::DesktopUrlOpener opener(script.string());
    const std::string url = "https://example.com/a?b=1&c=$(touch " + (dir / "pwned").string() + ");d";
    ASSERT_TRUE(opener.open(url));
    // The opener runs on its own; wait (up to 5 s) until it has written its line.
    auto written = [&] {
        std::ifstream f(out);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        return !text.empty() && text.back() == '\n';
    };
    for (int i = 0; i < 500 && !written(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        all = line;
        ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

}  // namespace
