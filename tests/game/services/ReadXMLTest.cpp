#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/menus/MenuManager.h"
#include "game/services/HitURL.h"
#include "game/services/ReadXML.h"
#include "tests/game/menus/MenuFixture.h"
#include "tools/studio-server/StudioServer.h"

namespace {

// The menu scene with its reader, the HTTP and reachability modules, and a
// studio server on a free loopback port.
class ReadXMLTest : public ::testing::Test, protected menutest::MenuFixture {
protected:
    // Declared before the client, so the client hangs up first and the
    // server does not wait out its kept-alive connections when it stops.
    std::unique_ptr<studio::StudioServer> server;
    engine::HttpClient http;
    engine::NetworkReachability reachability;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    FadeEffectHandler* fade = nullptr;
    engine::GameObject* popUp = nullptr;

    void SetUp() override {
        engine::Log::addSink(log);
        engine.addModule(http);
        engine.addModule(reachability);
        engine.settings().setString(engine::NetworkReachability::kForceSetting, "on");
        engine::World& world = engine.world();
        auto* menu = &world.createObject("MenuManager").addComponent<MenuManager>();
        menu->exitPanel = &world.createObject("ExitPanel");
        menu->totalCoins = &world.createObject("Coins").addComponent<engine::Text>();
        menu->menuUI.resize(10);
        auto& band = world.createObject("Band");
        band.addComponent<engine::RectTransform>();
        band.addComponent<engine::Image>().color.a = 0.0f;
        fade = &band.addComponent<FadeEffectHandler>();
        fade->fadeTime = 1.0f;
        fade->setEnabled(false);
        menu->menuUI[9] = &band;
        popUp = &world.createObject("LoadingPopUp");
        ReadXML::xmlDoc = engine::XmlDocument();
    }
    void TearDown() override { engine::Log::removeSink(log); }

    // A studio server serving `document` on a free port; its address.
    std::string serve(std::string document = studio::StudioServer::sampleConfigDocument()) {
        server = std::make_unique<studio::StudioServer>(studio::StudioOptions{}, std::move(document));
        server->start();
        return server->origin();
    }

    ReadXML& addReader(const std::string& server) {
        engine.settings().setString(ReadXML::kServerSetting, server);
        auto& reader = engine.world().createObject("ReadXML").addComponent<ReadXML>();
        reader.LoadingPopUp = popUp;
        return reader;
    }

    // Frames until `done` holds or `wallSeconds` of real time pass; the
    // transfers run in real time, so each frame also waits a little.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 8.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool logged(const std::string& start) const {
        for (const auto& line : log->lines())
            if (line.text.rfind(start, 0) == 0) return true;
        return false;
    }
    bool revealed() const { return fade->enabled(); }
};

TEST_F(ReadXMLTest, WithoutANetworkThePopUpGoesAtOnceAndNothingIsRequested) {
    std::string origin = serve();
    engine.settings().setString(engine::NetworkReachability::kForceSetting, "off");
    ReadXML& reader = addReader(origin);
    engine.runFrames(5);
    EXPECT_EQ(ReadXML::instance.get(), &reader);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_TRUE(revealed());
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_FALSE(logged("Loading Successful"));
}

TEST_F(ReadXMLTest, AValidDocumentIsParsedAndThePopUpStaysUntilTheTenSecondMark) {
    addReader(serve());
    ASSERT_TRUE(runUntil([&] { return logged("Loading Successful from server"); }));
    ASSERT_FALSE(ReadXML::xmlDoc.empty());
    for (const char* tag : {"rateme_text", "rateme_id", "downloadNow_gotolink", "crossPromoLink"})
        EXPECT_TRUE(ReadXML::xmlDoc.textOf(tag).has_value()) << tag;
    // The game reads no value from the document: the remote texts stay unset.
    EXPECT_FALSE(ReadXML::rateme_text.has_value());
    EXPECT_FALSE(ReadXML::downloadNow_gotolink.has_value());
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_FALSE(revealed());
    engine.runFor(ReadXML::kFallbackSeconds + 0.5);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_TRUE(revealed());
}

// With a picture set in the scene the reader leaves the reveal to the menu's own intro.
TEST_F(ReadXMLTest, WithAPictureSetTheTenSecondMarkOnlyTakesThePopUpAway) {
    addReader(serve()).img = std::make_shared<engine::Sprite>();
    ASSERT_TRUE(runUntil([&] { return logged("Loading Successful from server"); }));
    engine.runFor(ReadXML::kFallbackSeconds + 0.5);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(revealed());
}

TEST_F(ReadXMLTest, AFailedDownloadRevealsTheMenuWhenTheErrorArrives) {
    // A port where a server was and nothing listens any more.
    std::string origin = serve("<orvane/>");
    server.reset();
    addReader(origin);
    ASSERT_TRUE(runUntil([&] { return revealed(); }));
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(logged("Loading Successful"));
}

// An error page is a failed download: the menu shows when it arrives.
TEST_F(ReadXMLTest, AnErrorStatusRevealsTheMenuAtOnce) {
    addReader(serve() + "/gone");  // the document is not there: 404
    ASSERT_TRUE(runUntil([&] { return revealed(); }, 3.0)) << "not held until the 10 s mark";
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(logged("Loading Successful"));
    EXPECT_TRUE(logged("configuration document not loaded: HTTP 404"));
    EXPECT_TRUE(ReadXML::xmlDoc.empty());
}

// A server slower than the download's time limit counts as a failed download.
TEST_F(ReadXMLTest, AServerThatOutlastsTheTimeLimitRevealsTheMenuWhenTheRequestGivesUp) {
    struct Restore {
        ~Restore() { ReadXML::requestOptions = engine::HttpOptions{}; }
    } restore;
    EXPECT_EQ(ReadXML::requestOptions.totalTimeout, 10.0) << "the game's own limit";
    ReadXML::requestOptions.totalTimeout = 0.3;
    studio::StudioOptions slow;
    slow.delayMs = 1500;
    server = std::make_unique<studio::StudioServer>(slow, studio::StudioServer::sampleConfigDocument());
    server->start();
    addReader(server->origin());
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(runUntil([&] { return revealed(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(1400)) << "before the answer";
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(logged("Loading Successful"));
    EXPECT_TRUE(ReadXML::xmlDoc.empty());
}

TEST_F(ReadXMLTest, ABodyThatIsNotXmlLeavesAnEmptyDocumentAndLogsTheParserError) {
    ReadXML::xmlDoc = engine::XmlDocument::fromString("<old/>");
    addReader(serve("<orvane><rateme_text>open"));
    ASSERT_TRUE(runUntil([&] { return logged("configuration document: "); }));
    EXPECT_TRUE(ReadXML::xmlDoc.empty());
    EXPECT_FALSE(ReadXML::xmlDoc.error().empty());
    EXPECT_FALSE(logged("Loading Successful"));
    EXPECT_TRUE(popUp->activeSelf());
    engine.runFor(ReadXML::kFallbackSeconds + 0.5);
    EXPECT_TRUE(revealed());
}

TEST_F(ReadXMLTest, TheInstallIsCountedOnceAndAFailedCountIsNotRepeated) {
    engine.settings().setString(ReadXML::kServerSetting, serve());
    engine.world().createObject("HitURL").addComponent<HitURL>();
    ASSERT_TRUE(runUntil([&] { return logged("WWW Ok!: 1"); }));
    EXPECT_EQ(engine.settings().getInt(HitURL::kCountedKey), 1);
    engine.world().createObject("HitURL again").addComponent<HitURL>();
    engine.runFrames(5);
    EXPECT_EQ(server->installCount(), 1);
    EXPECT_EQ(http.pendingCount(), 0u);

    // A first start with nothing listening: stored all the same, the error logged.
    engine.settings().deleteKey(HitURL::kCountedKey);
    engine.settings().setString(ReadXML::kServerSetting, "http://127.0.0.1:1");
    engine.world().createObject("HitURL offline").addComponent<HitURL>();
    EXPECT_TRUE(runUntil([&] { return logged("WWW Error: "); }));
    EXPECT_TRUE(engine.settings().hasKey(HitURL::kCountedKey));
}

TEST_F(ReadXMLTest, TheCountersAnswerIsLoggedOnOneShortLineAndAnErrorPageAsItsStatus) {
    // A counter that pads its answer to 5000 bytes: the line is cut.
    studio::StudioOptions padded;
    padded.oversizeBytes = 5000;
    server = std::make_unique<studio::StudioServer>(padded, studio::StudioServer::sampleConfigDocument());
    server->start();
    engine.settings().setString(ReadXML::kServerSetting, server->origin());
    engine.world().createObject("HitURL").addComponent<HitURL>();
    ASSERT_TRUE(runUntil([&] { return logged("WWW Ok!: "); }));
    EXPECT_TRUE(log->contains(engine::LogLevel::Debug, "WWW Ok!: 1" + std::string(198, ' ') + "\u2026"));

    // No counter at this address: the server's 404 page is an error.
    engine.settings().deleteKey(HitURL::kCountedKey);
    engine.settings().setString(ReadXML::kServerSetting, server->origin() + "/gone");
    engine.world().createObject("HitURL again").addComponent<HitURL>();
    ASSERT_TRUE(runUntil([&] { return logged("WWW Error: "); }));
    EXPECT_EQ(log->count("WWW Error: HTTP 404"), 1u);
}

TEST(HitURLLogLine, KeepsOneLineOfAtMost200Characters) {
    struct Case {
        const char* name;
        std::string text, logged;
    };
    const Case cases[] = {
        {"short", "42", "42"},
        {"exactly 200", std::string(200, 'x'), std::string(200, 'x')},
        {"201 characters", std::string(201, 'x'), std::string(199, 'x') + "\u2026"},
        {"the first line only", "<html>\r\n<body>Not Found</body>", "<html>\u2026"},
        {"a trailing newline", "7\r\n", "7"},
        {"an empty body", "", ""},
        {"tabs and other controls", "a\tb\x01" "c", "a b c"},
        {"broken UTF-8", "ok \xff and \xc3(", "ok ? and ?("},
    };
    for (const Case& c : cases) EXPECT_EQ(HitURL::logLine(c.text), c.logged) << c.name;
    // 250 two-byte characters: cut after 199 of them, never inside one.
    std::string umlauts;
    for (int i = 0; i < 250; ++i) umlauts += "\u00e4";
    std::string kept;
    for (int i = 0; i < 199; ++i) kept += "\u00e4";
    EXPECT_EQ(HitURL::logLine(umlauts), kept + "\u2026");
}

}  // namespace
