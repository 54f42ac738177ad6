/*
 * Checks which addresses an opener accepts and how the desktop opener starts its program. The
 * first two tests exercise the filter alone. The last two write a small shell script into a
 * temporary folder, name it as the program to start, and learn what happened from the file it
 * leaves, because it runs as a separate process. They rely on POSIX calls for processes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"

namespace {

TEST(UrlOpener, OnlyTheGamesSchemesAreOpened) {
    auto log = std::make_shared<engine::MemoryLogSink>();
    // The log is shared by the whole process, so the sink is taken out again at the end of the
    // test.
    engine::Log::addSink(log);
    engine::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("https://play.example.com/store/apps/developer?id=Studio"));
    EXPECT_TRUE(opener.open("market://details?id=com.example.game"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    // The scheme and host are fine here; the line break alone is enough for a refusal.
    EXPECT_FALSE(opener.open("https://example.com/\nrm -rf"));
    EXPECT_FALSE(opener.open("no-scheme"));
    // Refused addresses are not recorded: two of the six calls got through.
    EXPECT_EQ(opener.opened().size(), 2u);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Refused to open 'file:///etc/passwd'"));
    engine::Log::removeSink(log);
}

TEST(UrlOpener, WebAddressesNeedAHost) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"HTTP://example.com:8080/path?q=1#top", true},
        {"https://user@example.com/", true},
        {"https:javascript:alert(1)", false},
        {"http:file:///etc/passwd", false},
        {"https:///etc/passwd", false},
        {"https://", false},
        {"https://user@/", false},
        {"https://:443/", false},
        {"http:/example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::UrlOpener::isAllowed(c.url), c.allowed) << c.url;
}

TEST(UrlOpener, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener that writes its arguments, one per line.
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-url-" + std::to_string(getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    std::filesystem::create_directories(dir);
    auto script = dir / "opener";
    auto out = dir / "args";
    {
        // The inner block closes the stream, so the script is complete on disk, and no longer open
        // for writing, before it is started.
        std::ofstream s(script);
        // The quoted "$@" keeps each argument whole, so the number of lines written equals the
        // number of arguments received.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    engine::DesktopUrlOpener opener(script.string());
    // A shell would cut this at the & and the ; and run the touch. One unchanged line and no new
    // file show that none read it.
    const std::string url = "https://example.com/a?b=1&c=$(touch " + (dir / "pwned").string() + ");d";
    ASSERT_TRUE(opener.open(url));
    // The opener runs on its own; wait (up to 5 s) until it has written its line.
    auto written = [&] {
        std::ifstream f(out);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // The redirection creates the file before anything is in it, so its existence proves
        // nothing; the final newline marks a finished line.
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

TEST(UrlOpener, TheDesktopOpenerReapsOnlyItsOwnChildren) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvadra-url-reap-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "opener";
    auto pidFile = dir / "pid";
    {
        std::ofstream s(script);
        // The script writes its own process id to a side file and renames it, so pidFile never
        // appears half written and waiting for its existence is enough.
        s << "#!/bin/sh\necho $$ > '" << pidFile.string() << ".tmp' && mv '" << pidFile.string() << ".tmp' '"
          << pidFile.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    // Another child of the game, already finished with a status only its owner may collect.
    pid_t other = fork();
    ASSERT_GE(other, 0);
    // _exit ends the forked copy at once, without running the test program's exit handlers or
    // flushing its buffers a second time.
    if (other == 0) _exit(7);
    siginfo_t info{};
    // WNOWAIT waits for the exit but leaves the status uncollected, so the 7 is still there for
    // the waitpid near the end.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(other), &info, WEXITED | WNOWAIT), 0);

    engine::DesktopUrlOpener opener(script.string());
    ASSERT_TRUE(opener.open("https://example.com/first"));
    for (int i = 0; i < 500 && !std::filesystem::exists(pidFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t first = 0;
    std::ifstream(pidFile) >> first;
    ASSERT_GT(first, 0);
    // Makes sure the first opener has finished yet is still unreaped, so that its disappearance
    // below can be put down to the second open().
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT), 0);
    // The next address reaps the finished opener, and only it.
    std::filesystem::remove(pidFile);
    ASSERT_TRUE(opener.open("https://example.com/second"));
    // -1 means the process is no longer a child of this one; 0 would mean it was still running.
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), -1);
    // Lets the second script deliver its file before the folder is deleted under it.
    for (int i = 0; i < 500 && !std::filesystem::exists(pidFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    int status = 0;
    // This would fail had the opener waited for any child instead of the ones it started.
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    std::filesystem::remove_all(dir);
}

}  // namespace
