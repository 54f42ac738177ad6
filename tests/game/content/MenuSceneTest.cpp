/*
 * Plays the menu scene in a headless engine and checks what a player would see, hear and trigger
 * there. The base fixture stores settings, registers the content, loads the scene and runs one
 * frame; tests then queue input steps and run frames, so nothing queued takes effect until the
 * engine ticks. Clicks are aimed by laying out the UI and turning an element's rectangle into
 * screen pixels. The online fixture puts that setup off until the test calls for it, because the
 * server address and network modules must be in place before the scene loads. Static game values
 * outlive a fixture and are reset by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string_view>
#include <thread>

#include "content/GameContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/InputBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameEnums.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuTankScript.h"
#include "game/menus/RSubmarine.h"
#include "game/menus/TankSelectionCameraScript.h"
#include "game/services/ReadXML.h"
#include "tools/studio-server/StudioServer.h"

namespace {

// Input the test queues, one step a frame: keys, the mouse moving and its button.
struct Hand : engine::InputBackend {
    std::deque<std::function<void(engine::Input&)>> steps;
    // Takes one step off the front per call and leaves the input alone when the queue is empty, so
    // a button pressed by one step stays down until a later step lets it go.
    void poll(engine::Input& input, double) override {
        if (steps.empty()) return;
        steps.front()(input);
        steps.pop_front();
    }
};

// The menu as the program builds it, with sound and a headless display.
class MenuScene : public ::testing::Test {
protected:
    // Declaration order matters: members are destroyed in reverse, so the audio system, handed to
    // the engine as a module, outlives it, and the display goes before the engine it was built on.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    // Not owned: the engine takes the backend over in SetUp, and this pointer is good only while
    // the engine keeps it. It stays null until SetUp has run.
    Hand* hand = nullptr;

    void SetUp() override {
        // GoogleTest makes a new fixture for each test, but these values are static and would
        // carry over from the test before.
        GameEnums::resetRunValues();
        MenuTankScript::stopTank = false;
        engine.addModule(audio);
        auto input = std::make_unique<Hand>();
        // Taken before the move, which leaves the unique_ptr null.
        hand = input.get();
        engine.setInputBackend(std::move(input));
        engine.input().setScreenSize(1280, 800);
        // Stored before the scene loads, so that the menu's coin label can show it; the first test
        // expects the text "4321".
        engine.settings().setInt(StoredKeys::AvailableCoins, 4321);
        content::registerAll(engine);
        // The garage is built elsewhere; a bare scene stands in when it is missing.
        if (!engine.hasScene(SceneNames::Scene::TrainSelection))
            engine.registerScene(SceneNames::Scene::TrainSelection, [](engine::Engine&) {});
        ASSERT_TRUE(engine.hasScene(SceneNames::Scene::Menu));
        engine.loadSceneNow(SceneNames::Scene::Menu);
        engine.tick();
    }

    // Key down and key up share one step, so both reach the engine in a single poll. With an empty
    // queue the first frame delivers them and the second lets the scene follow up.
    void backKey() {
        hand->steps.push_back([](engine::Input& in) {
            in.keyEvent(engine::Key::Escape, true);
            in.keyEvent(engine::Key::Escape, false);
        });
        engine.runFrames(2);
    }

    // An object by its path from a root, shown or hidden (the world's lookup sees shown ones only).
    engine::GameObject* object(std::string_view path) {
        // "MenuCanvas/Menu/PlayButton" splits into the root "MenuCanvas" and the rest
        // "Menu/PlayButton". Without a slash substr(0, npos) is the whole path, and the root
        // itself is the answer. The root must be shown; what lies below it may be hidden.
        const size_t slash = path.find('/');
        engine::GameObject* root = engine.world().find(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        engine::Transform* below = root->transform().find(path.substr(slash + 1));
        return below ? &below->gameObject() : nullptr;
    }

    // The middle of an element on the screen, in pixels from the bottom-left.
    glm::vec2 centre(const char* path) {
        // Brings the rectangles up to date first, since the scene may have changed since the last
        // layout.
        display.ui().layout();
        engine::GameObject* element = object(path);
        // EXPECT and an early return, because ASSERT macros work only in functions that return
        // void. The failure is recorded and the caller carries on with an empty position.
        EXPECT_NE(element, nullptr) << path;
        if (!element) return {};
        const engine::Transform& t = element->transform();
        const glm::vec2 middle = element->getComponent<engine::RectTransform>()->rect().center();
        // The rectangle is in the element's own units, so its centre is scaled before the position
        // is added: position (640, 400), centre (10, 0) and scale 0.5 give (645, 400). Rotation is
        // not taken into account.
        return glm::vec2(t.position()) + middle * glm::vec2(t.lossyScale());
    }

    // Queues two steps, so the pointer is in place a frame before the button goes down. The button
    // then stays held until release() is queued and its frame has run.
    void press(glm::vec2 at) {
        hand->steps.push_back([at](engine::Input& in) { in.pointerMove(at); });
        hand->steps.push_back([](engine::Input& in) { in.pointerButton(0, true); });
    }
    void release() {
        hand->steps.push_back([](engine::Input& in) { in.pointerButton(0, false); });
    }
    // Move, down and up take three frames; the other two let the scene react. The aim is fixed
    // when this is called, so an element still moving or growing should be given time to settle
    // first.
    void click(const char* path) {
        press(centre(path));
        release();
        engine.runFrames(5);
    }
};

TEST_F(MenuScene, TheIntroEndsOnTheMenuAndPlayOpensTheGarage) {
    MenuManager* menu = MenuManager::instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->totalCoins->text, "4321");
    engine::GameObject* shown = object("MenuCanvas/Menu");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->activeSelf()) << "hidden while the boat comes in";
    // Guards the index 9 used below, which needs at least ten entries.
    ASSERT_GE(menu->menuUI.size(), 10u);
    auto* band = menu->menuUI[9]->getComponent<engine::Image>();
    EXPECT_EQ(band->color.a, 0.0f);

    // Well past the intro, which the next test expects to be over within 3 seconds.
    engine.runFor(8.0);
    EXPECT_TRUE(MenuTankScript::stopTank);
    EXPECT_TRUE(menu->menuUI[9]->getComponent<FadeEffectHandler>()->enabled());
    // The fade ends at the handler's own fadeAmount, which need not be fully opaque.
    EXPECT_NEAR(band->color.a, menu->menuUI[9]->getComponent<FadeEffectHandler>()->fadeAmount, 1e-4f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(audio.headless()->played("blast")) << "the deck gun fired";
    EXPECT_TRUE(object("MenuSubmarine/Model/DeckGun/MuzzleFlash")->activeSelf());
    EXPECT_TRUE(audio.headless()->played("music_menu"));

    // The boat on its turntable: a drag over it spins it.
    auto* turntable = engine.world().find("MenuSubmarine/Model")->getComponent<RSubmarine>();
    press(centre("MenuCanvas/ModelGrip") + glm::vec2(200, 0));
    // Two frames bring the pointer and the button; the third passes with the button held.
    engine.runFrames(3);
    EXPECT_TRUE(turntable->isRotating());
    release();
    engine.runFrames(2);
    EXPECT_FALSE(turntable->isRotating());

    click("MenuCanvas/Menu/PlayButton");
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::TrainSelection);
    EXPECT_TRUE(audio.headless()->played("click"));
}

TEST_F(MenuScene, TheIntroIsShortAndATapOrAKeyCutsItShort) {
    // How the player meets the intro: waits for it, presses a key, or clicks
    // in the water while the boat comes in.
    struct Case {
        const char* name;
        std::function<void(engine::Input&)> press;  // at 0.2 s; none: wait
        double menuBy;                              // seconds from the start: the menu is up
    };
    // The key and click cases act at 0.2 s and must have the menu up by 0.3 s, so the skip has a
    // tenth of a second to put the boat and the camera in place.
    const Case cases[] = {
        {"wait", nullptr, 3.0},
        {"key", [](engine::Input& in) { in.keyEvent(engine::Key::Space, true); }, 0.3},
        {"click",
         [](engine::Input& in) {
             in.pointerMove({900, 700});
             in.pointerButton(0, true);
         },
         0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ended with this set to true; left so, the check below would pass
        // without the boat having stopped. The scene is loaded anew too, as that round ended in
        // the garage.
        MenuTankScript::stopTank = false;
        engine.loadSceneNow(SceneNames::Scene::Menu);
        engine.tick();
        // Looked up again in every round, because the reload replaces the scene's objects.
        engine::GameObject* shown = object("MenuCanvas/Menu");
        ASSERT_NE(shown, nullptr);
        ASSERT_GE(MenuManager::instance->menuUI.size(), 10u);
        auto* band = MenuManager::instance->menuUI[9]->getComponent<engine::Image>();
        ASSERT_NE(band, nullptr);
        bool emptyBand = false;
        // Latches: a single sighting of the band visible while the menu is hidden keeps emptyBand
        // true for the check at the end.
        auto watch = [&] { emptyBand = emptyBand || (band->color.a > 0.0f && !shown->activeInHierarchy()); };
        // Engine time runs on from round to round, so the marks are measured from here. After the
        // first stretch the waiting case has about 3.0 - 0.2 = 2.8 s left to run.
        const double start = engine.time().time();
        engine.runFor(0.2 - (engine.time().time() - start), watch);
        if (c.press) {
            hand->steps.push_back(c.press);
            // Lets go of both the key and the button, whichever was pressed, so that nothing is
            // still held in the next round.
            hand->steps.push_back([](engine::Input& in) {
                in.keyEvent(engine::Key::Space, false);
                in.pointerButton(0, false);
            });
        }
        engine.runFor(c.menuBy - (engine.time().time() - start), watch);
        EXPECT_TRUE(shown->activeSelf()) << "the menu is up";
        EXPECT_TRUE(MenuTankScript::stopTank) << "the boat has stopped";
        const glm::vec3 boat = engine.world().find("MenuSubmarine")->transform().position();
        EXPECT_NEAR(glm::length(boat - glm::vec3(4.5f, -0.6f, 1.5f)), 0.0f, 0.05f) << "on its mark";
        const glm::vec3 eye = engine::Camera::main()->transform().position();
        EXPECT_NEAR(glm::length(eye - TankSelectionCameraScript::kFinalPosition), 0.0f, 1e-3f) << "on the menu's view";
        engine.runFor(0.5, watch);  // Play pops in
        EXPECT_FALSE(emptyBand) << "the band down the left never stands empty";
        click("MenuCanvas/Menu/PlayButton");
        EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::TrainSelection) << "Play answers";
    }
}

TEST_F(MenuScene, TheBoatsHullDoesNotShowThroughTheSeaUnderIt) {
    // The boat lies deep; sea that lets the view through shows its hull as a
    // pale disc under it.
    engine::GameObject* sea = object("Scenery/WaterSurface");
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->getComponent<engine::MeshRenderer>()->sharedMaterial()->color().a, 1.0f);
}

TEST_F(MenuScene, TheBackKeyOpensAndClosesTheExitPromptAndYesQuits) {
    // Gets the intro out of the way first, since a key pressed during it may cut it short.
    engine.runFor(8.0);
    engine::GameObject* prompt = object("MenuCanvas/ExitPanel");
    // Fetched while it is on: the world's lookup would not find a root that has been switched off,
    // and the prompt switches this one off.
    engine::GameObject* sound = object(SceneNames::Object::SoundManager);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(prompt->activeSelf());

    backKey();
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(sound->activeSelf());
    backKey();
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(sound->activeSelf());

    backKey();
    engine.runFrames(30);  // the card pops in while time stands still
    click("MenuCanvas/ExitPanel/ExitCard/NoButton");
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);

    backKey();
    // centre() uses the scale of the moment, so the card needs to have finished popping in before
    // its button is aimed at.
    engine.runFrames(30);
    click("MenuCanvas/ExitPanel/ExitCard/YesButton");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuScene, ShareAndRateFromTheMenu) {
    // Set after the scene has loaded, so the test relies on the name being read later than that;
    // it ends both the shared link and the market link below.
    engine.settings().setString("AppPackageName", "x.y.z");
    engine.runFor(8.0);
    click("MenuCanvas/Menu/ShareButton");
    // A cast to a reference throws std::bad_cast if the engine has some other share sheet, instead
    // of yielding null.
    const auto& shared = dynamic_cast<engine::RecordingShareSheet&>(engine.shareSheet()).requests();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].text, "https://play.google.com/store/apps/details?id=x.y.z");

    engine::GameObject* panel = object("MenuCanvas/RateUsPanel");
    engine::GameObject* sound = object(SceneNames::Object::SoundManager);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    click("MenuCanvas/Menu/RateButton");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(sound->activeSelf());
    engine.runFrames(30);  // the card pops in while time stands still
    click("MenuCanvas/RateUsPanel/RateCard/LaterButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(sound->activeSelf());

    click("MenuCanvas/Menu/RateButton");
    engine.runFrames(30);
    click("MenuCanvas/RateUsPanel/RateCard/RateButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine.settings().getInt(StoredKeys::IsRateUs), 1);
    // Comparing the whole list also shows that neither sharing nor the Later button opened a link.
    EXPECT_EQ(dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened(),
              std::vector<std::string>{"market://details?id=x.y.z"});

    click("MenuCanvas/Menu/RateButton");
    // No wait for the card here: a key needs no position on the screen.
    backKey();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(object("MenuCanvas/ExitPanel")->activeSelf()) << "back closed the panel, not opened the prompt";
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// The menu with the program's network modules, the network forced on or off,
// and the studio server on a loopback port when a test starts one.
class MenuOnline : public MenuScene {
protected:
    std::unique_ptr<studio::StudioServer> server;  // before the client, which hangs up first
    engine::HttpClient http;
    engine::NetworkReachability reachability;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();

    // Order matters: the log sink goes in first to catch lines written during loading, then the
    // modules and the forced network state, and last the base setup, which loads the scene and
    // runs its first frame.
    void open(const char* network) {
        engine::Log::addSink(log);
        engine.addModule(http);
        engine.addModule(reachability);
        engine.settings().setString(engine::NetworkReachability::kForceSetting, network);
        MenuScene::SetUp();
    }
    // GoogleTest calls this before the test body. Left empty, it gives the test room to start a
    // server and store its address; each test must then call open() itself, or there is no scene
    // and hand is null.
    void SetUp() override {}
    // The log is shared by the whole process, so a sink left in it would go on collecting lines
    // from later tests.
    void TearDown() override { engine::Log::removeSink(log); }

    engine::GameObject* popUp() { return object("MenuCanvas/LoadingPopUp"); }
    bool revealed() { return MenuManager::instance->menuUI[9]->getComponent<FadeEffectHandler>()->enabled(); }
    // Matches a whole line, not a part of one.
    bool logged(const std::string& text) const {
        for (const auto& line : log->lines())
            if (line.text == text) return true;
        return false;
    }
};

TEST_F(MenuOnline, WithoutANetworkThePopUpGoesInTheFirstFramesAndTheMenuReveals) {
    open("off");
    ASSERT_NE(popUp(), nullptr);
    EXPECT_TRUE(popUp()->activeSelf()) << "up over the menu as it opens";
    EXPECT_EQ(ReadXML::instance->LoadingPopUp.get(), popUp());
    // With the frame run in setup this makes three, so the reveal cannot come from the intro's
    // end; the stopTank check confirms it.
    engine.runFrames(2);
    EXPECT_FALSE(popUp()->activeSelf());
    EXPECT_TRUE(revealed());
    EXPECT_FALSE(MenuTankScript::stopTank) << "long before the intro is over";
}

TEST_F(MenuOnline, WithTheStudioServerThePopUpStaysUntilTheTenSecondMark) {
    server = std::make_unique<studio::StudioServer>(studio::StudioOptions{},
                                                    studio::StudioServer::sampleConfigDocument());
    ASSERT_NE(server->start(), 0);
    // The origin is read once the server has started, and stored before open() loads the scene.
    engine.settings().setString(ReadXML::kServerSetting, server->origin());
    open("on");
    // The transfer runs in real time: each frame waits a little for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!logged("Loading Successful from server") && std::chrono::steady_clock::now() < end) {
        engine.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(logged("Loading Successful from server"));
    // Leaves room before the ten-second mark. If loading ends at 4.0 s of engine time, the next
    // run lasts 5.5 s and stops at 9.5 with the pop-up still up; one more second reaches 10.5,
    // when it must be gone.
    ASSERT_LT(engine.time().time(), 9.0);
    engine.runFor(9.5 - engine.time().time());
    EXPECT_TRUE(popUp()->activeSelf());
    engine.runFor(1.0);
    EXPECT_FALSE(popUp()->activeSelf());
    EXPECT_TRUE(revealed());
}

}  // namespace
