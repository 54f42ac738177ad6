/*
 * Drives a HouseAdNetwork inside a headless engine against real HTTP servers on the local machine,
 * and checks how ads load, fail, show, take clicks and close. The fixture wires the client, the
 * network, the display and a scripted input into one engine; a test then starts a server, writes
 * its address into the engine's settings and asks for an ad. Loading moves on only while frames
 * tick, so the helpers tick the engine and sleep a little in real time between frames. Callbacks
 * append to one shared list, whose order and length the tests compare. Clients must be torn down
 * before servers.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/input/InputBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "tools/studio-server/HouseAd.h"
#include "tools/studio-server/StudioServer.h"

namespace {

using engine::Ad;
using engine::AdState;
using engine::HouseAdNetwork;
using engine::HouseAdScreen;

// Events the test hands to the next frame's input.
struct NextFrameInput : engine::InputBackend {
    // Filled by the fixture's click and back-key helpers before they tick.
    std::vector<std::function<void(engine::Input&)>> events;
    void poll(engine::Input& input, double) override {
        for (auto& e : events) e(input);
        // Cleared after running, so a queued press reaches one frame only and isn't repeated on
        // the next.
        events.clear();
    }
};

// Counts the back key and mouse presses that reach game code.
struct GameBelow : engine::Component {
    int backKeys = 0;
    int presses = 0;
    void update() override {
        const engine::Input& in = engine::Engine::current().input();
        if (in.backKeyDown()) ++backKeys;
        // A frame counts once at most, even when the mouse button and "Fire1" both report the same
        // press.
        if (in.getMouseButtonDown(0) || in.getButtonDown("Fire1")) ++presses;
    }
};

// A server answering the description with whatever body the test sets.
class OddServer {
public:
    // The handlers read the two strings when a request arrives, so a test may fill them after
    // construction, as long as it does so before the ad loads. The pattern takes any placement
    // name without a slash.
    OddServer() {
        server_.Get(R"(/ads/([^/]+))", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
        server_.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        // Binding comes before the thread starts, so the port the system picked is already known
        // to origin(). The wait below keeps a test from connecting before the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OddServer() {
        // stop() makes listen_after_bind() return, which lets the join finish; destroying a thread
        // that is still joinable would end the whole process.
        server_.stop();
        thread_.join();
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string body;
    std::string picture;  // served at /picture

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Lowest byte first: littleEndian(70, 4) gives 46 00 00 00 in hex, and littleEndian(24, 2) gives
// 18 00.
std::string littleEndian(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

// A 2 x 2 BMP of 24-bit pixels, which the picture library could decode.
std::string bmp() {
    std::string pixels(16, '\x7f');  // two rows of 6 bytes, each padded to 8
    // The pixels start at 54, after a 14-byte file header and a 40-byte info header, so the file
    // is 54 + 16 = 70 bytes. The 16 zero bytes fill the info header's last four fields.
    return "BM" + littleEndian(54 + 16, 4) + littleEndian(0, 4) + littleEndian(54, 4) + littleEndian(40, 4) +
           littleEndian(2, 4) + littleEndian(2, 4) + littleEndian(1, 2) + littleEndian(24, 2) + littleEndian(0, 4) +
           littleEndian(16, 4) + std::string(16, '\0') + pixels;
}

// The start of a PNG of the given size: its signature and header, no pixels.
std::string pngHeader(uint32_t width, uint32_t height) {
    // PNG numbers go highest byte first: 2048 becomes 00 00 08 00.
    auto big = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The 13 is the header chunk's length: 4 bytes of width, 4 of height and the 5 that follow.
    // Those 5 need their explicit length, since the zeros among them would otherwise end the
    // string early. The checksum is left at zero.
    return std::string("\x89PNG\r\n\x1a\n", 8) + big(13) + "IHDR" + big(width) + big(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + big(0);
}

class HouseAdNetworkTest : public ::testing::Test {
protected:
    // Servers first, so the client hangs up before they stop.
    std::unique_ptr<studio::StudioServer> server;
    // Set only by the cases that need a malformed answer; the others use the studio server.
    std::unique_ptr<OddServer> odd;
    std::unique_ptr<HouseAdNetwork> ads;
    std::unique_ptr<engine::HttpClient> http;
    engine::Engine engine;
    std::unique_ptr<engine::Display> display;
    // Borrowed: the engine owns the backend, and each start() replaces it and this pointer
    // together.
    NextFrameInput* input = nullptr;
    // Callback names in the order they came, from every ad made through interstitial(), so two ads
    // in one test share the list.
    std::vector<std::string> heard;
    static constexpr glm::ivec2 kScreen{1280, 800};

    void SetUp() override { start(); }
    // The client goes first: a server stopping while a client keeps its
    // connection open waits for the connection to time out.
    void TearDown() override { stopAll(); }
    void stopAll() {
        display.reset();
        ads.reset();
        http.reset();
        server.reset();
        odd.reset();
    }

    // A fresh client and network with these limits, the network added before
    // the display as the game does.
    void start(HouseAdNetwork::Limits limits = {}) {
        // Also runs in the middle of a test, when a case needs other limits. The engine itself is
        // kept, and its settings with it, so a server address from an earlier case stays until the
        // next one writes its own.
        display.reset();
        ads = std::make_unique<HouseAdNetwork>(limits);
        http = std::make_unique<engine::HttpClient>();
        engine.addModule(*http);
        engine.addModule(*ads);
        display = std::make_unique<engine::Display>(engine, std::make_unique<engine::HeadlessRenderBackend>());
        auto backend = std::make_unique<NextFrameInput>();
        // Taken before the move, which leaves the unique_ptr empty.
        input = backend.get();
        engine.setInputBackend(std::move(backend));
        engine.input().setScreenSize(kScreen.x, kScreen.y);
    }

    std::string serve(studio::StudioOptions options = {}) {
        server = std::make_unique<studio::StudioServer>(std::move(options), "<orvane/>");
        server->start();
        // Written after the server has started and before any ad loads. Resetting the server later
        // leaves this address in place with nobody listening, which is how the "no server" case is
        // made.
        engine.settings().setString(HouseAdNetwork::kServerSetting, server->origin());
        return server->origin();
    }

    // Only creates the ad and hooks up its callbacks; the caller starts the load, so no event can
    // come before its callback is set.
    std::shared_ptr<Ad> interstitial(const std::string& placement) {
        auto ad = ads->createInterstitial(placement);
        ad->callbacks.loaded = [this] { heard.push_back("loaded"); };
        ad->callbacks.failed = [this](const std::string& error) { heard.push_back("failed: " + error); };
        ad->callbacks.impression = [this] { heard.push_back("impression"); };
        ad->callbacks.clicked = [this] { heard.push_back("clicked"); };
        ad->callbacks.closed = [this] { heard.push_back("closed"); };
        return ad;
    }

    // Frames until the ad has loaded or failed, in real time for the transfers.
    bool settle(const std::shared_ptr<Ad>& ad, double wallSeconds = 8.0) {
        // The limit is wall-clock time, because the transfers run against a real server however
        // many frames pass. False means the time ran out; true covers a failure as well as a
        // success, so callers check the state themselves.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.tick();
            if (ad->state() != AdState::Loading && ad->state() != AdState::Created) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Uses EXPECT because GoogleTest's ASSERT macros can't be used in a function that returns a
    // value. The ad comes back even when its load failed, and the last callback heard is printed
    // as the reason.
    std::shared_ptr<Ad> loadedInterstitial(const std::string& placement) {
        auto ad = interstitial(placement);
        ad->load();
        EXPECT_TRUE(settle(ad));
        EXPECT_TRUE(ad->isLoaded()) << (heard.empty() ? "" : heard.back());
        return ad;
    }

    // A press and release at a point given from the top-left, as the screen lays it out.
    void click(glm::vec2 topLeft) {
        // Input counts y from the bottom, so the top-left point (4, 796) on the 800-pixel-high
        // screen becomes (4, 4).
        const glm::vec2 at(topLeft.x, static_cast<float>(kScreen.y) - topLeft.y);
        // Press and release go into the same frame, so one tick carries the whole click.
        input->events.push_back([at](engine::Input& in) {
            in.pointerMove(at);
            in.pointerButton(0, true);
            in.pointerButton(0, false);
        });
        engine.tick();
    }
    void pressBack() {
        input->events.push_back([](engine::Input& in) {
            in.keyEvent(engine::Key::Escape, true);
            in.keyEvent(engine::Key::Escape, false);
        });
        engine.tick();
    }
    std::string lastHeard() const { return heard.empty() ? "" : heard.back(); }
};

TEST_F(HouseAdNetworkTest, AnAdLoadsWithItsPictureDecoded) {
    serve();
    auto ad = loadedInterstitial("kelvadra_interstitial");
    auto picture = ads->pictureOf(*ad);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), studio::HouseAd::kWidth);
    EXPECT_EQ(picture->height(), studio::HouseAd::kHeight);
    unsigned char fill[3];
    studio::HouseAd::fillColour("kelvadra_interstitial", fill);
    const engine::Color middle = picture->pixel(studio::HouseAd::kWidth / 2, studio::HouseAd::kHeight / 2);
    // The picture's channels run from 0 to 1; scaled to 255 they may differ from the server's byte
    // by one step of rounding.
    EXPECT_NEAR(middle.r * 255.0f, fill[0], 1.0f);
    EXPECT_NEAR(middle.g * 255.0f, fill[1], 1.0f);
    EXPECT_NEAR(middle.b * 255.0f, fill[2], 1.0f);
    // One entry also shows that loading alone reports no impression.
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
}

// Sent raw, '#' would start the address's fragment and the server would
// answer for the part before it, a placement of another colour.
TEST_F(HouseAdNetworkTest, APlacementWithAHashReachesTheServerWhole) {
    // The base address ends in a slash, and the result must not double it.
    EXPECT_EQ(HouseAdNetwork::descriptionAddress("http://h:1/", "IMG_16_9_APP_INSTALL#7"),
              "http://h:1/ads/IMG_16_9_APP_INSTALL%237");
    serve();
    const std::string placement = "IMG_16_9_APP_INSTALL#kelvadra";
    auto ad = loadedInterstitial(placement);
    ASSERT_TRUE(ads->pictureOf(*ad));
    unsigned char whole[3], cut[3];
    studio::HouseAd::fillColour(placement, whole);
    studio::HouseAd::fillColour("IMG_16_9_APP_INSTALL", cut);
    // Guards the test itself: if both names had the same colour, a shortened placement would pass
    // unnoticed. The three bytes are packed into one number because comparing the arrays would
    // compare their addresses.
    ASSERT_NE(whole[0] * 65536 + whole[1] * 256 + whole[2], cut[0] * 65536 + cut[1] * 256 + cut[2]);
    const engine::Color middle = ads->pictureOf(*ad)->pixel(100, 90);
    EXPECT_NEAR(middle.r * 255.0f, whole[0], 1.0f);
    EXPECT_NEAR(middle.g * 255.0f, whole[1], 1.0f);
}

TEST_F(HouseAdNetworkTest, EachBadAnswerFailsTheLoadSayingWhy) {
    // arrange runs on a freshly started client and must leave a server address in the settings;
    // says needs to be only a part of the failure message.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* placement;
        const char* says;
    };
    const Case cases[] = {
        {"an unknown placement", [this] { serve(); }, "no.such", "HTTP 404"},
        {"no server", [this] {
             serve();
             server.reset();
         }, "kelvadra_interstitial", "onnect"},  // curl's "Couldn't connect to server"
        {"a picture over the byte bound", [this] {
             // Limits are given to the network when it is built, so a new one is started before
             // the server is.
             HouseAdNetwork::Limits limits;
             limits.pictureBytes = 1000;
             start(limits);
             serve();
         }, "kelvadra_interstitial", "picture: body over 1000 bytes"},
        {"a picture over the pixel bound", [this] {
             HouseAdNetwork::Limits limits;
             limits.pictureSide = 200;
             start(limits);
             serve();
         }, "kelvadra_interstitial", "320 x 180 pixels, over 200"},
        // The same machine under another name is another origin.
        {"a picture on another origin", [this] {
             serve();
             engine.settings().setString(HouseAdNetwork::kServerSetting,
                                         "http://localhost:" + std::to_string(server->port()));
         }, "kelvadra_interstitial", "is not on the ad server (http://localhost:"},
        {"text where a picture address belongs", [this] {
             odd = std::make_unique<OddServer>();
             odd->body = R"({"placement": "p", "image": 7, "click": "http://x/", "width": 1, "height": 1})";
             engine.settings().setString(HouseAdNetwork::kServerSetting, odd->origin());
         }, "p", "\"image\" is a number, not text"},
        {"a size in words", [this] {
             odd = std::make_unique<OddServer>();
             odd->body = R"({"placement": "p", "image": "/p.png", "click": "", "width": "wide", "height": 1})";
             engine.settings().setString(HouseAdNetwork::kServerSetting, odd->origin());
         }, "p", "\"width\" is not a positive whole number"},
        {"a list, not an object", [this] {
             odd = std::make_unique<OddServer>();
             odd->body = "[1, 2]";
             engine.settings().setString(HouseAdNetwork::kServerSetting, odd->origin());
         }, "p", "is a JSON array, not an object"},
        // Only PNG and JPEG are decoded, and a picture's size is checked
        // from its header before any pixel is.
        {"a BMP for a picture", [this] {
             odd = std::make_unique<OddServer>();
             odd->body = R"({"placement": "p", "image": "/picture", "click": "", "width": 2, "height": 2})";
             odd->picture = bmp();
             engine.settings().setString(HouseAdNetwork::kServerSetting, odd->origin());
         }, "p", "picture: not a PNG or JPEG picture"},
        {"a picture of 2048 x 2048", [this] {
             odd = std::make_unique<OddServer>();
             odd->body = R"({"placement": "p", "image": "/picture", "click": "", "width": 2048, "height": 2048})";
             // Only 33 bytes with no pixel data, so the size in the message can come only from the
             // header.
             odd->picture = pngHeader(2048, 2048);
             engine.settings().setString(HouseAdNetwork::kServerSetting, odd->origin());
         }, "p", "picture: 2048 x 2048 pixels, over"},
        {"not JSON at all", [this] {
             odd = std::make_unique<OddServer>();
             odd->body = "<html>";
             engine.settings().setString(HouseAdNetwork::kServerSetting, odd->origin());
         }, "p", "the description is not JSON"},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.arrange();
        auto ad = interstitial(c.placement);
        ad->load();
        ASSERT_TRUE(settle(ad)) << c.name;
        EXPECT_EQ(ad->state(), AdState::Failed) << c.name;
        // Exactly one callback per failed load; the check also protects the index below.
        ASSERT_EQ(heard.size(), 1u) << c.name;
        EXPECT_NE(heard[0].find(c.says), std::string::npos) << c.name << ": " << heard[0];
        EXPECT_FALSE(ad->show()) << c.name;
        // Each case leaves a new client and no server behind, so no open connection or changed
        // limit reaches the next one.
        stopAll();
        start();
    }
}

TEST_F(HouseAdNetworkTest, AnAdDisposedWhileItLoadsNeverCallsBack) {
    studio::StudioOptions slow;
    // Keeps the first answer back, so the ad is disposed while its request is still under way.
    slow.delayMs = 150;
    serve(slow);
    auto ad = interstitial("kelvadra_interstitial");
    ad->load();
    engine.tick();
    ad->dispose();
    auto other = loadedInterstitial("other");  // long enough for the first to have come back
    // Both ads write to the same list, so a late callback from the disposed one would show up as a
    // second entry.
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"}) << "only the second ad's";
    EXPECT_TRUE(ad->isDisposed());
}

TEST_F(HouseAdNetworkTest, AShownInterstitialCoversTheGameUntilClosed) {
    serve();
    // Stands in for the game under the ad; its counters show whether input leaked through.
    auto& below = engine.world().createObject("Game").addComponent<GameBelow>();
    auto ad = loadedInterstitial("kelvadra_interstitial");
    ASSERT_TRUE(ad->show());
    engine.tick();
    EXPECT_EQ(lastHeard(), "loaded") << "not drawn yet when the frame's callbacks ran";
    engine.tick();
    EXPECT_EQ(lastHeard(), "impression") << "reported once it was drawn";
    const engine::RenderFrame& frame = display->render().lastFrame();
    EXPECT_FALSE(frame.overlayVertices.empty());

    // A press on the backdrop does nothing; one on the picture is a click that
    // opens the ad's address; none reaches the game.
    const engine::Rect picture = HouseAdScreen::pictureRect(kScreen, {studio::HouseAd::kWidth, studio::HouseAd::kHeight});
    click({4.0f, static_cast<float>(kScreen.y) - 4.0f});
    EXPECT_EQ(lastHeard(), "impression");
    click(picture.center());
    EXPECT_EQ(lastHeard(), "clicked");
    // The cast to a reference throws if the engine holds another kind of opener. The recording one
    // keeps the addresses for the test to read.
    auto& opened = dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], server->origin() + "/ads/kelvadra_interstitial/click");
    EXPECT_EQ(ad->state(), AdState::Showing) << "a click leaves the ad up";

    // The back key closes it, and the game does not see the key.
    pressBack();
    EXPECT_EQ(lastHeard(), "closed");
    EXPECT_EQ(ad->state(), AdState::Closed);
    EXPECT_FALSE(ads->screen().fullScreenUp());
    // Covers the backdrop press, the click on the picture and the back key together.
    EXPECT_EQ(below.backKeys, 0);
    EXPECT_EQ(below.presses, 0);
    pressBack();
    EXPECT_EQ(below.backKeys, 1) << "with the ad gone the key is the game's again";
}

TEST_F(HouseAdNetworkTest, TheCloseButtonClosesAndABannerSitsAtTheBottom) {
    serve();
    auto ad = loadedInterstitial("kelvadra_interstitial");
    ASSERT_TRUE(ad->show());
    // Loading is allowed while another ad is up; only show() is refused.
    auto second = loadedInterstitial("other");
    EXPECT_FALSE(second->show()) << "one full-screen ad at a time";
    click(HouseAdScreen::closeButtonRect(kScreen).center());
    EXPECT_EQ(lastHeard(), "closed");

    const engine::Rect banner = HouseAdScreen::bannerRect(kScreen);
    EXPECT_FLOAT_EQ(banner.height, 50.0f);
    // The rectangle is measured from the top, so a lower edge of 800 touches the bottom of the
    // screen, and 640 is half of its 1280 width.
    EXPECT_FLOAT_EQ(banner.yMax(), 800.0f);
    EXPECT_FLOAT_EQ(banner.center().x, 640.0f);
    EXPECT_FLOAT_EQ(HouseAdScreen::bannerRect({2560, 1600}).height, 100.0f) << "scaled with the UI";
}

TEST(HouseAdOrigin, SchemeHostAndPortDecideTheOrigin) {
    struct Case {
        const char* url;
        const char* origin;
    };
    // Scheme and host come out in lower case, and a missing port becomes the scheme's default, 80
    // or 443. A user name, another scheme, a bare path or a malformed port gives an empty origin.
    for (const Case& c : {Case{"http://127.0.0.1:8765/ads/x.png", "http://127.0.0.1:8765"},
                          Case{"HTTP://Studio.Example/a", "http://studio.example:80"},
                          Case{"https://studio.example", "https://studio.example:443"},
                          Case{"http://[::1]:81/x", "http://[::1]:81"},
                          Case{"http://user@evil.example/x", ""}, Case{"ftp://h/x", ""}, Case{"/ads/x.png", ""},
                          Case{"http://h:8x/", ""}})
        EXPECT_EQ(HouseAdNetwork::originOf(c.url), c.origin) << c.url;
}

}  // namespace
