/*
 * Exercises the studio server from the client's side, first as an object inside the test process
 * and then as a separate program. In-process tests start a server through Running, shape its
 * faults with options built by with(), and talk to it over HTTP or, where a well-behaved client
 * would get in the way, over a RawSocket. Program tests spawn the executable with its output on
 * pipes, learn the port or the error from what it prints, and then collect its exit status. Each
 * test starts servers of its own, so install counts and connection limits do not carry over from
 * one to the next.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <csignal>
#include <memory>
#include <cstdio>
#include <fstream>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/xml/XmlDocument.h"
#include "tools/studio-server/HouseAd.h"
#include "tools/studio-server/StudioServer.h"

// POSIX leaves it to the program to declare this; Program hands it to posix_spawn so the child
// gets the test's own environment.
extern char** environ;

namespace {

using studio::StudioOptions;
using studio::StudioServer;

// Starts from the default options and lets the callable change them, so a test spells out just the
// fields it depends on.
template <typename Set>
StudioOptions with(Set set) {
    StudioOptions options;
    set(options);
    return options;
}

// A server on a free loopback port for the length of a test.
struct Running {
    // The port is known only once start() returns, so it is filled in here in the body; client()
    // and the raw sockets read it from the member.
    explicit Running(StudioOptions options = {}, std::string document = StudioServer::sampleConfigDocument())
        : server(std::move(options), std::move(document)) {
        port = server.start();
    }
    // Every call makes a new client with a connection of its own. The 5 s read timeout turns a
    // server that never answers into a failed result instead of a hung test.
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(5, 0);
        return c;
    }
    StudioServer server;
    int port = 0;
};

TEST(StudioServer, ServesTheConfigurationDocumentThatTheEngineReads) {
    Running sample;
    ASSERT_NE(sample.port, 0);
    auto res = sample.client().Get(StudioServer::kConfigPath);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/xml; charset=utf-8");
    EXPECT_EQ(res->body, StudioServer::sampleConfigDocument());
    engine::XmlDocument doc = engine::XmlDocument::fromString(res->body);
    ASSERT_FALSE(doc.empty()) << doc.error();
    EXPECT_EQ(doc.root().name(), "orvane");
    for (const char* text : {"rateme_text", "rateme_id", "downloadNow_gotolink", "crossPromoLink"}) {
        EXPECT_TRUE(doc.textOf(text).has_value()) << text;
    }

    // The dash is outside ASCII, so this also shows that a given document comes back byte for
    // byte.
    Running given({}, "<orvane><rateme_text>Tauchen – ja!</rateme_text></orvane>");
    res = given.client().Get(StudioServer::kConfigPath);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "<orvane><rateme_text>Tauchen – ja!</rateme_text></orvane>");
    EXPECT_EQ(given.client().Get("/orvane/other.xml")->status, 404);
}

TEST(StudioServer, TheInstallCounterCountsEveryGetAndAnswersTheCount) {
    Running s;
    auto client = s.client();
    EXPECT_EQ(client.Get(StudioServer::kCounterPath)->body, "1");
    EXPECT_EQ(client.Get(StudioServer::kCounterPath)->body, "2");
    EXPECT_EQ(client.Head(StudioServer::kCounterPath)->status, 200);  // looks, does not count
    EXPECT_EQ(client.Get(StudioServer::kCounterPath)->body, "3");

    // Installs arriving together are each counted once, each with a count of its own.
    constexpr int kThreads = 8;
    constexpr int kEach = 10;
    // Sized before the threads start and never resized while they run: each thread appends to its
    // own answers[t] alone, so no lock is needed.
    std::vector<std::vector<std::string>> answers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto c = s.client();
            for (int i = 0; i < kEach; ++i) {
                auto res = c.Get(StudioServer::kCounterPath);
                // A failed request is recorded as a word and judged after the join, so a broken
                // connection shows up in the checks below instead of dereferencing an empty
                // result.
                answers[t].push_back(res ? res->body : "failed");
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::string> distinct;
    for (const auto& list : answers) distinct.insert(list.begin(), list.end());
    // A count given out twice would collapse in the set and leave fewer than 8 * 10 = 80 entries.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(distinct.count("failed"), 0u);
    // Three GETs came before the threads, so their answers should run from 4 to 83; seeing 83
    // among 80 distinct answers means none was skipped.
    EXPECT_EQ(distinct.count(std::to_string(3 + kThreads * kEach)), 1u);
    EXPECT_EQ(s.server.installCount(), 3 + kThreads * kEach);
}

TEST(StudioServer, AHouseAdNamesItsPictureWhichIsAPngOfTheRightSize) {
    Running s;
    auto client = s.client();
    // The ad network's test prefix ends in '#', which travels as %23.
    auto res = client.Get("/ads/IMG_16_9_APP_INSTALL%23123");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    const auto ad = nlohmann::json::parse(res->body);
    EXPECT_EQ(ad["placement"], "IMG_16_9_APP_INSTALL#123");
    const std::string origin = s.server.origin();
    EXPECT_EQ(ad["image"], origin + "/ads/IMG_16_9_APP_INSTALL%23123.png");
    EXPECT_EQ(ad["click"], origin + "/ads/IMG_16_9_APP_INSTALL%23123/click");
    // The click address is absolute, while the client wants a path, so the origin is cut off the
    // front before it is fetched.
    EXPECT_EQ(client.Get(ad["click"].get<std::string>().substr(origin.size()))->status, 200);

    // The middle colour of each placement's picture, compared after the loop to show that
    // different placements get different colours.
    std::vector<std::array<unsigned char, 3>> centres;
    for (std::string placement : {"IMG_16_9_APP_INSTALL%23123", "Banner-7"}) {
        auto png = client.Get("/ads/" + placement + ".png");
        ASSERT_TRUE(png);
        ASSERT_EQ(png->status, 200);
        EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
        int w = 0, h = 0, channels = 0;
        // The last argument makes the decoder deliver three bytes per pixel whatever the file
        // holds, which the indexing in at() relies on.
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png->body.data()),
                                                      static_cast<int>(png->body.size()), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr) << placement;
        EXPECT_EQ(w, studio::HouseAd::kWidth);
        EXPECT_EQ(h, studio::HouseAd::kHeight);
        auto at = [&](int x, int y) {
            // Rows are stored top to bottom without padding: pixel (x, y) starts y * w + x pixels
            // in, at three bytes each.
            const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
            return std::array<unsigned char, 3>{p[0], p[1], p[2]};
        };
        const std::array<unsigned char, 3> white{255, 255, 255};
        EXPECT_EQ(at(0, 0), white);
        EXPECT_EQ(at(w - 1, h / 2), white);
        // Row h - kBorder is the first row of the bottom border, so this and the check at
        // (kBorder, kBorder) pin the border's thickness from both sides.
        EXPECT_EQ(at(w / 2, h - studio::HouseAd::kBorder), white);
        const auto centre = at(w / 2, h / 2);
        EXPECT_NE(centre, white);
        EXPECT_EQ(at(studio::HouseAd::kBorder, studio::HouseAd::kBorder), centre);  // one colour inside
        centres.push_back(centre);
        // at() reads this buffer and must not be called after this; the colours kept in centres
        // are copies.
        stbi_image_free(pixels);
    }
    EXPECT_NE(centres[0], centres[1]);

    // The quotes in the address would break the JSON if they were pasted in unescaped, so parsing
    // it back to the same text covers the escaping.
    Running clickElsewhere(with([](StudioOptions& o) { o.adClick = "https://play.example.com/store?id=\"x\""; }));
    const auto other = nlohmann::json::parse(clickElsewhere.client().Get("/ads/p1")->body);
    EXPECT_EQ(other["click"], "https://play.example.com/store?id=\"x\"");

    const std::string tooLong(studio::HouseAd::kLongestPlacement + 1, 'a');
    // Names that must be refused once decoded: a space, a slash, quotes, a dot, one character over
    // the longest allowed, and the picture route with the same kind of fault, so both routes are
    // held to the rule.
    for (const std::string& bad : std::vector<std::string>{"bad%20name", "a%2Fb", "%22quoted%22", "dot.ted", tooLong, tooLong + ".png", "%3C.png"}) {
        auto refused = client.Get("/ads/" + bad);
        ASSERT_TRUE(refused) << bad;
        EXPECT_EQ(refused->status, 404) << bad;
    }
}

TEST(StudioServer, OversizedBodiesArePaddedAndStillRead) {
    // Twice what the engine's document accepts, so the padded body is certain to be over its
    // limit.
    constexpr size_t kSize = 2 * engine::XmlDocument::kMaxBytes;
    Running s(with([](StudioOptions& o) { o.oversizeBytes = kSize; }));
    auto client = s.client();
    auto doc = client.Get(StudioServer::kConfigPath);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->body.size(), kSize);
    // Finding the sample at position 0 means the body begins with it; the next check finds nothing
    // but spaces after it, so the padding leaves the XML itself intact.
    EXPECT_EQ(doc->body.rfind(StudioServer::sampleConfigDocument(), 0), 0u);
    EXPECT_EQ(doc->body.find_first_not_of(' ', StudioServer::sampleConfigDocument().size()), std::string::npos);
    // Too much for the engine's document, which refuses it without parsing.
    engine::XmlDocument xml;
    EXPECT_FALSE(xml.parse(doc->body));

    auto png = client.Get("/ads/p.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->body.size(), kSize);
    int w = 0, h = 0, channels = 0;
    // The PNG is padded too, yet must still decode: its own end chunk comes before the padding,
    // and the decoder stops there.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png->body.data()),
                                                  static_cast<int>(png->body.size()), &w, &h, &channels, 3);
    EXPECT_NE(pixels, nullptr);
    stbi_image_free(pixels);
    EXPECT_EQ(client.Get(StudioServer::kCounterPath)->body.size(), kSize);
}

TEST(StudioServer, ClosingMidBodyCutsEveryAnswerShort) {
    Running s(with([](StudioOptions& o) { o.closeMidBody = true; }));
    auto client = s.client();
    for (const char* path : {StudioServer::kConfigPath, StudioServer::kCounterPath, "/ads/p", "/ads/p.png"}) {
        auto res = client.Get(path);
        EXPECT_FALSE(res) << path;
        // The connection itself succeeds and the answer begins, so the error has to be a read
        // error and not a failed connect.
        EXPECT_EQ(res.error(), httplib::Error::Read) << path;
    }
    // A raw read sees the whole length announced and half of it arrive.
    Running big(with([](StudioOptions& o) {
        // A round size makes the cut easy to check: of 100000 bytes announced, 50000 must arrive.
        o.oversizeBytes = 100000;
        o.closeMidBody = true;
    }));
    std::string received;
    // The receiver is handed the bytes as they come in, so the half that arrived can be counted
    // even though the request as a whole fails.
    auto res = big.client().Get(StudioServer::kConfigPath, [&](const char* data, size_t length) {
        received.append(data, length);
        return true;
    });
    EXPECT_FALSE(res);
    EXPECT_EQ(received.size(), 50000u);
    EXPECT_EQ(received.rfind("<?xml", 0), 0u);
}

TEST(StudioServer, ADelayOutlastsAShortClientTimeout) {
    Running slow(with([](StudioOptions& o) { o.delayMs = 1500; }));
    Running quick;
    for (Running* s : {&slow, &quick}) {
        httplib::Client client("127.0.0.1", s->port);
        // Seconds and microseconds: 200 * 1000 is 0.2 s, far below the slow server's 1.5 s. The
        // quick server is tried with the same limit, to show that the delay alone makes the
        // difference.
        client.set_read_timeout(0, 200 * 1000);
        auto res = client.Get(StudioServer::kConfigPath);
        EXPECT_EQ(static_cast<bool>(res), s == &quick);
    }
}

// A raw connection to the server, for clients that send too little or too slowly.
struct RawSocket {
    explicit RawSocket(int port) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() { ::close(fd); }
    // The destructor closes the descriptor, so a copy would close it twice; the test with many
    // sockets holds them by unique_ptr instead.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;
    // The server may already have hung up; without MSG_NOSIGNAL, writing to it then could raise
    // SIGPIPE and end the whole test run.
    bool send(const std::string& text) const { return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) > 0; }
    // True once the server has closed its side, waiting at most `seconds`.
    bool closedWithin(double seconds) const {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
        char byte;
        // poll also wakes for data, so a one-byte read tells the cases apart: 0 is an orderly
        // close and a negative result a reset, both counted as closed, while a byte received means
        // the server is still talking. That byte is consumed.
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    int fd;
    bool connected = false;
};

// Idle clients, and clients that never finish their request, hold no part of
// the server that a real request needs: hundreds of them leave a GET
// answered, and past the limit for one client its oldest idle ones are closed.
TEST(StudioServer, HundredsOfIdleOrHalfSentClientsLeaveARequestAnswered) {
    Running s;
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 400; ++i) {
        idle.push_back(std::make_unique<RawSocket>(s.port));
        ASSERT_TRUE(idle.back()->connected) << i;
        // Odd clients send a head without the blank line that ends it, so their request never
        // completes; even ones, the first included, stay silent.
        if (i % 2) idle.back()->send("GET /orvane/orvane.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    auto res = s.client().Get(StudioServer::kConfigPath);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, StudioServer::sampleConfigDocument());
    EXPECT_TRUE(idle.front()->closedWithin(10)) << "the oldest idle connection is let go";
}

// A request head that trickles in a byte at a time must still arrive whole
// within the read timeout, or the connection is closed.
TEST(StudioServer, ARequestHeadTricklingInIsCutOff) {
    Running s;
    RawSocket slow(s.port);
    ASSERT_TRUE(slow.connected);
    const std::string head = "GET /orvane/orvane.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 'a');
    bool closed = false;
    for (size_t i = 0; i < head.size() && !closed; ++i) {
        slow.send(head.substr(i, 1));
        // The wait doubles as the pacing: 258 bytes at up to 0.2 s each make over 50 s, and the
        // head has no closing blank line, so it cannot end by being answered.
        closed = slow.closedWithin(0.2);
    }
    EXPECT_TRUE(closed) << "50 s of trickling and the server still waits";
}

// Many byte ranges of one document come back as one range, not a part each.
TEST(StudioServer, ManyByteRangesAreAnsweredAsOneRange) {
    Running s;
    std::string ranges = "bytes=";
    // Builds "0-0,1-1,...,9-9,0-0,...": 2000 one-byte ranges that keep overlapping within the
    // first ten bytes.
    for (int i = 0; i < 2000; ++i) ranges += (i ? "," : "") + std::to_string(i % 10) + "-" + std::to_string(i % 10);
    auto res = s.client().Get(StudioServer::kConfigPath, {{"Range", ranges}});
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    const std::string document = StudioServer::sampleConfigDocument();
    EXPECT_EQ(res->status, 206);
    EXPECT_LE(res->body.size(), document.size());
    // The size of the merged range is left open; what counts is that the body is one plain stretch
    // from the start of the document, with no multipart separators in it.
    EXPECT_EQ(res->body, document.substr(0, res->body.size()));
    EXPECT_EQ(res->get_header_value("Content-Range").rfind("bytes 0-", 0), 0u) << res->get_header_value("Content-Range");
    // One range is answered as asked.
    auto one = s.client().Get(StudioServer::kConfigPath, {{"Range", "bytes=5-9"}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    // Both ends of a byte range are inclusive, so 5-9 is five bytes.
    EXPECT_EQ(one->body, document.substr(5, 5));
}

// The program itself: started on a free port, it prints the port on its first
// line, answers, and leaves with 0 on SIGTERM; bad options exit 2.
struct Program {
    explicit Program(std::vector<std::string> args) {
        int out[2];
        int err[2];
        // Leaves pid at -1, which the tests check before they use the program.
        if (pipe(out) != 0 || pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child writes its output and errors into the pipes, and closes the read ends, which
        // belong to the test.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        // Inserted before the pointers are taken, since argv points into these strings and an
        // insert may move them. posix_spawn does not search PATH, so this has to be a path to the
        // executable.
        args.insert(args.begin(), KELVADRA_STUDIO_SERVER);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The test must drop its own copies of the write ends: while one is open, the pipe never
        // reaches its end, and errors() would wait for ever after the child is gone.
        close(out[1]);
        close(err[1]);
        stdoutFile = fdopen(out[0], "r");
        stderrFd = err[0];
    }
    ~Program() {
        // Ends a child that a failed assertion left running. Once it has been waited for, its pid
        // may belong to another process, so it must not be signalled again.
        if (pid > 0 && !waited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (stdoutFile) fclose(stdoutFile);
        if (stderrFd >= 0) close(stderrFd);
    }
    std::string firstLine() {
        char line[512] = {};
        // Blocks until a whole line is there or the child closes its output; the newline stays in
        // the text, and a child that prints nothing gives an empty string.
        return stdoutFile && fgets(line, sizeof line, stdoutFile) ? std::string(line) : std::string();
    }
    std::string errors() {
        std::string all;
        char buffer[512];
        // Reads until the pipe ends, which is when the child exits, so call it only for a program
        // that is expected to stop by itself.
        for (ssize_t n; (n = read(stderrFd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
        return all;
    }
    int exitStatus() {
        int status = 0;
        waitpid(pid, &status, 0);
        waited = true;
        // Waits for the child and reaps it, so it works once per program. Death by a signal gives
        // -1, which cannot be mistaken for an exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid = -1;
    bool waited = false;
    FILE* stdoutFile = nullptr;
    int stderrFd = -1;
};

TEST(StudioServerProgram, PrintsThePortItBoundAndServesTheGivenDocument) {
    // The process id in the name keeps test runs going on side by side from overwriting each
    // other's document.
    const std::string file = testing::TempDir() + "studio-config-" + std::to_string(getpid()) + ".xml";
    { std::ofstream(file) << "<orvane><rateme_id>7</rateme_id></orvane>"; }
    Program program({"--port", "0", "--config", file});
    ASSERT_GT(program.pid, 0);
    const std::string line = program.firstLine();
    const std::string prefix = "kelvadra_studio_server listening on http://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    // stoi stops at the first character that is not a digit, so the rest of the line does no harm.
    const int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto res = client.Get(StudioServer::kConfigPath);
    ASSERT_TRUE(res);
    EXPECT_EQ(engine::XmlDocument::fromString(res->body).textOf("rateme_id"), "7");
    EXPECT_EQ(client.Get(StudioServer::kCounterPath)->body, "1");
    kill(program.pid, SIGTERM);
    EXPECT_EQ(program.exitStatus(), 0);
    std::remove(file.c_str());
}

TEST(StudioServerProgram, ABadOptionOrAMissingDocumentExitsTwoSayingWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--port", "70000"}, "--port: '70000' is not a port number"},
        {{"--port"}, "--port needs a value"},
        {{"--delay-ms", "-5"}, "--delay-ms: '-5' is not a number of milliseconds"},
        {{"--oversize", "0"}, "--oversize: '0' is not a size in bytes"},
        {{"--listen", "0.0.0.0"}, "unknown option '--listen'"},
        {{"--config", "/nonexistent/orvane.xml"}, "--config: cannot read '/nonexistent/orvane.xml'"},
        {{"--config", "/"}, "--config: cannot read '/'"},
    };
    for (const Case& c : cases) {
        Program program(c.args);
        ASSERT_GT(program.pid, 0);
        // Errors are drained before the exit status is asked for: a child with more to say than
        // the pipe holds would otherwise block on writing while the test waits for it.
        const std::string errors = program.errors();
        EXPECT_EQ(program.exitStatus(), 2) << c.args[0];
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST(StudioServerProgram, APortInUseExitsOne) {
    // Holds the port within the test process for as long as the program tries to bind it.
    Running taken;
    Program program({"--port", std::to_string(taken.port)});
    // Nothing on the first line: a program that did bind would print its
    // port here and be killed by the fixture rather than hang the test.
    ASSERT_EQ(program.firstLine(), "");
    EXPECT_NE(program.errors().find("cannot bind 127.0.0.1:" + std::to_string(taken.port)), std::string::npos);
    EXPECT_EQ(program.exitStatus(), 1);
}

}  // namespace
