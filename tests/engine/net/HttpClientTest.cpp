/*
 * Runs the HTTP client against a small web server on the loopback address, so that good answers,
 * oversized bodies, dropped connections and odd redirects can be produced at will. The server
 * answers from its own thread, while the client makes progress as the test ticks the engine or
 * polls it directly. A request handle starts out pending and is read once it has settled as done
 * or failed. The coroutine tests wait for a request from inside a component instead.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Engine.h"

using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpState;

namespace {

// A web server on a free loopback port, in its own thread, for one test.
class LocalServer {
public:
    // The order matters: all routes are registered before the listening thread starts, so none is
    // added while requests are being served.
    LocalServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("depth charge", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap, 'x'), "text/plain");
        });
        // Sent as it is, with its length declared.
        server_.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5 * kCap, 'x'), "application/octet-stream");
        });
        // Text goes compressed: a few dozen bytes on the wire, 5000 unpacked.
        server_.Get("/large-packed", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5 * kCap, 'x'), "text/plain");
        });
        // No length given: the cap has to hold while the body streams in.
        server_.Get("/large-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again and again with the number of bytes sent so far. Each
            // call adds 1000 / 4 = 250 bytes, so 20 calls make the 5000; the cap of 1000 is first
            // exceeded by the fifth chunk.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 5 * kCap) {
                    sink.done();
                    return true;
                }
                std::string chunk(kCap / 4, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Declares 1000 bytes, sends 100 and drops the connection.
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                // The second call comes with offset 100. Returning false gives up the transfer
                // there, with 900 of the declared 1000 bytes still owed.
                if (offset > 0) return false;
                std::string part(100, 'y');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits up to 300 * 10 ms = 3 s, ten times the timeout in fastOptions(). It sleeps in
            // short steps so that a server being torn down need not sit out the rest.
            for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Captures the object rather than the port, because the port is not known until the bind
        // further down.
        server_.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
            // The same machine under another name is another host.
            res.set_redirect("http://localhost:" + std::to_string(port_) + "/ok");
        });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        // Binding is separate from listening so that the port the system picked is known before
        // any URL is built.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing to a server not yet listening, so wait for it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Raised first, so that a handler still inside /slow returns soon and the join below is
        // not held up. The join is required: destroying a std::thread that is still joinable ends
        // the program.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    // The path must begin with a slash, since it follows the port number directly.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // The body limit that fastOptions() hands to the client. /exact sends precisely this much and
    // must pass, while the /large routes send five times as much.
    static constexpr size_t kCap = 1000;

private:
    httplib::Server server_;
    std::thread thread_;
    // Atomic because the test's thread sets it while a handler reads it on one of the server's
    // threads.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

class HttpClientFixture : public ::testing::Test {
protected:
    // The constructor body runs after all members are built, so http is ready here although it is
    // declared below. As a module of the engine, it is driven by engine.tick().
    HttpClientFixture() { engine.addModule(http); }

    // Frames until the request finishes, a millisecond apart; bounded so a
    // request that never ends fails the test instead of hanging it.
    long framesUntilFinished(const HttpRequest& request) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        long frames = 0;
        // Returns 0 for a request that has already finished. Giving up is not reported here, so
        // callers have to check the state afterwards.
        while (request.pending() && std::chrono::steady_clock::now() < giveUp) {
            engine.tick();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    static HttpOptions fastOptions() {
        HttpOptions options;
        // Well below the 3 s that /slow takes, so that route times out quickly.
        options.connectTimeout = 0.3;
        options.totalTimeout = 0.3;
        options.maxBodyBytes = LocalServer::kCap;
        options.maxRedirects = 3;
        return options;
    }

    LocalServer server;  // outlives the client, which may still hold connections to it
    engine::Engine engine;
    engine::HttpClient http;
};

// An HTTP error status still counts as a completed transfer: the 404 ends as Done with its body
// and an empty error(), and it is problem() and ok() that tell it from a good answer.
TEST_F(HttpClientFixture, AResponseOfAnyStatusIsDone) {
    struct Case {
        const char* path;
        long status;
        std::string body;
        // Where the answer finally came from; for /moved this is the redirect's target, /ok.
        const char* finalPath;
        const char* problem;  // "" for a good answer
    };
    const Case cases[] = {
        {"/ok", 200, "depth charge", "/ok", ""},
        {"/missing", 404, "no such page", "/missing", "HTTP 404"},
        {"/exact", 200, std::string(LocalServer::kCap, 'x'), "/exact", ""},
        {"/moved", 200, "depth charge", "/ok", ""},
    };
    for (const Case& c : cases) {
        HttpRequest request = http.get(server.url(c.path), fastOptions());
        // Checked before any tick: get() returns at once with the request still under way.
        EXPECT_TRUE(request.pending()) << c.path;
        framesUntilFinished(request);
        EXPECT_EQ(request.state(), HttpState::Done) << c.path << ": " << request.error();
        EXPECT_EQ(request.statusCode(), c.status) << c.path;
        EXPECT_EQ(request.body(), c.body) << c.path;
        EXPECT_EQ(request.finalUrl(), server.url(c.finalPath)) << c.path;
        EXPECT_TRUE(request.error().empty()) << c.path;
        EXPECT_EQ(request.problem(), c.problem) << c.path;
        EXPECT_EQ(request.ok(), std::string(c.problem).empty()) << c.path;
    }
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpClientFixture, TransfersThatGoWrongFailSayingWhy) {
    struct Case {
        const char* path;
        // A fragment of the expected error, since the full text may say more.
        const char* error;
    };
    const Case cases[] = {
        {"/slow", "timed out"},
        {"/large", "body over 1000 bytes"},
        {"/large-packed", "body over 1000 bytes"},
        {"/large-chunked", "body over 1000 bytes"},
        {"/cut", "transfer closed with 900 bytes remaining"},
        {"/elsewhere", "redirect to another host refused"},
        {"/loop", "more than 3 redirects"},
        {"/to-ftp", "only http and https"},
    };
    auto log = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(log);
    for (const Case& c : cases) {
        HttpRequest request = http.get(server.url(c.path), fastOptions());
        framesUntilFinished(request);
        EXPECT_EQ(request.state(), HttpState::Failed) << c.path;
        EXPECT_NE(request.error().find(c.error), std::string::npos) << c.path << ": " << request.error();
        // A failed request exposes nothing half-finished: /cut did deliver 100 bytes and the
        // redirects did carry a status, yet both read as empty.
        EXPECT_EQ(request.statusCode(), 0) << c.path;
        EXPECT_TRUE(request.body().empty()) << c.path;
        EXPECT_EQ(request.problem(), request.error()) << c.path;
        EXPECT_TRUE(log->contains(engine::LogLevel::Debug, server.url(c.path))) << c.path;
    }
    // The log is shared by the whole program, so the sink has to come out again or it would go on
    // collecting during later tests.
    engine::Log::removeSink(log);
}

// No tick is made here, so the refusal has to happen within get() itself, and nothing may be left
// pending.
TEST_F(HttpClientFixture, AddressesOtherThanWebOnesFailAtOnce) {
    for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "javascript:alert(1)", "gopher://host/",
                            "not an address", "", "http://"}) {
        HttpRequest request = http.get(url);
        EXPECT_EQ(request.state(), HttpState::Failed) << url;
        EXPECT_FALSE(request.error().empty()) << url;
    }
    EXPECT_NE(http.get("ftp://127.0.0.1/file").error().find("'ftp' addresses are not fetched: only http and https"),
              std::string::npos);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpClientFixture, FramesGoOnWhileAServerIsSlow) {
    HttpRequest request = http.get(server.url("/slow"), fastOptions());
    long frames = framesUntilFinished(request);
    // Every poll returns at once, so the 0.3 s wait spans many frames (about
    // 300 here, a millisecond apart); a poll that waited for the server
    // would see the request end within a frame or two.
    EXPECT_GT(frames, 20);
    EXPECT_EQ(request.state(), HttpState::Failed);
}

// Fetches one address in a routine and keeps what came back.
class Fetcher : public engine::Component {
public:
    std::string url;
    std::string received;
    // Set apart from the received text so that a routine which came back with an empty body can be
    // told from one still waiting.
    bool resumed = false;

    void start() override { startCoroutine(fetch()); }

private:
    engine::Coroutine fetch() {
        HttpRequest request = engine::Engine::current().require<engine::HttpClient>().get(url);
        // Suspends the routine until the request settles, whether done or failed. The handle is a
        // local of the coroutine, so it lasts across the wait.
        co_await request.untilFinished();
        resumed = true;
        received = request.body();
    }
};

TEST_F(HttpClientFixture, ARoutineWaitsForItsRequest) {
    Fetcher& fetcher = engine.world().createObject("fetcher").addComponent<Fetcher>();
    // Set after addComponent but before the first tick, which is when start() runs and reads the
    // address.
    fetcher.url = server.url("/ok");
    engine.tick();
    EXPECT_FALSE(fetcher.resumed) << "no answer can have come in the frame the request went out";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The request handle lives inside the routine, out of reach of framesUntilFinished(), so the
    // wait is written out here with the same 10 s bound.
    while (!fetcher.resumed && std::chrono::steady_clock::now() < giveUp) {
        engine.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher.received, "depth charge");
}

TEST_F(HttpClientFixture, ARoutineWaitingForARequestCanBeStopped) {
    Fetcher& fetcher = engine.world().createObject("fetcher").addComponent<Fetcher>();
    fetcher.url = server.url("/slow");
    // This tick starts the routine and sends the request; without it there would be nothing
    // waiting to stop.
    engine.tick();
    engine.world().destroy(fetcher.gameObject());
    engine.tick();
    EXPECT_EQ(http.pendingCount(), 1u) << "the transfer itself runs on to its timeout";
}

// Uses no fixture, because the client has to end before the request handle and the server do. The
// handle is declared outside the block and must stay readable after the client is gone.
TEST(HttpClient, RequestsStillPendingFailWhenTheClientEnds) {
    LocalServer server;
    HttpRequest request;
    {
        engine::HttpClient http;
        request = http.get(server.url("/slow"));
        // There is no engine here to tick, so the client is polled by hand.
        http.poll();
    }
    EXPECT_EQ(request.state(), HttpState::Failed);
    EXPECT_EQ(request.error(), "the HTTP client closed");
}

}  // namespace
