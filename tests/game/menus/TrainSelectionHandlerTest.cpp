/*
 * Drives the submarine garage, TrainSelectionHandler, through its public handlers and checks the
 * page, the coins, the stored progress and the scene it leaves for. The Garage fixture builds the
 * page from bare objects in open(), which starts the progress store but stops short of the
 * garage's own first frame, so a case can still change things before ticking. Clicks go through
 * OnClick, take effect five fixed frames later and end in OnClickComplete, which some cases call
 * directly to skip the delay. Tables of parameters cover the looks, arrow steps, taps, exits,
 * links and ratings. Settings that must exist when the garage starts have to be written before
 * that first tick, and the static run values and remote values are put back between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/InputBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/Coins.h"
#include "game/core/StoredKeys.h"
#include "tests/game/core/TransactionNotingStore.h"
#include "game/menus/SelectionTrainScript.h"
#include "game/menus/TrainSelectionHandler.h"
#include "game/services/ReadXML.h"
#include "game/services/SoundManager.h"
#include "game/services/StoreLinks.h"

namespace {

using engine::GameObject;

// The back key, pressed by the test and seen in the next frame.
struct BackKey : engine::InputBackend {
    bool pressed = false;
    void poll(engine::Input& input, double) override {
        if (!pressed) return;
        input.keyEvent(engine::Key::Escape, true);
        input.keyEvent(engine::Key::Escape, false);
        // Cleared after one press, so a request lasts a single frame.
        pressed = false;
    }
};

constexpr double kFrame = 0.05;  // seconds: the click delay is five frames, the lock blink two
// Indexed by submarine. The first costs nothing, and the purchase cases take their exact and
// one-short balances from here.
const int kPrices[6] = {0, 3000, 6000, 12000, 20000, 30000};

// A garage of six submarines on bare objects, with a started progress store
// and a sound manager whose plays the headless audio counts.
class Garage : public ::testing::Test {
protected:
    // Comes before the engine so that it is destroyed after it; the engine's audio sources need
    // the module until they are gone.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    // A fixed clock makes every frame exactly kFrame long, so frame counts turn into times:
    // runFrames(2) is 0.1 s and runFrames(5) is 0.25 s, whatever the speed of the machine.
    engine::Engine engine{std::make_unique<engine::FixedClock>(kFrame)};
    engine::HeadlessAudioBackend& recorder = *audio.headless();
    BackKey* back = nullptr;
    GameManager* store = nullptr;
    TrainSelectionHandler* garage = nullptr;
    // Raised by the "Sparkle" template each time the garage spawns it, which makes it a count of
    // page refreshes.
    int sparkles = 0;
    std::map<std::string, engine::Ref<GameObject>> made;  // found while hidden too

    // The clip's name also names the object, and the same name is what plays() counts by.
    engine::AudioSource& source(GameObject& root, const char* clip, bool loop = false) {
        auto& s = engine.world().createObject(clip, &root.transform()).addComponent<engine::AudioSource>();
        s.setClip(audio.clips().get(clip));
        s.setLoop(loop);
        return s;
    }
    // Registers the object under its name for shown(). A second object with the same name would
    // replace the first in the map, so names have to be distinct.
    GameObject& object(const std::string& name, bool active = true) {
        GameObject& o = engine.world().createObject(name);
        o.addComponent<engine::RectTransform>();
        o.setActive(active);
        made[name] = &o;
        return o;
    }

    // Opens the garage on submarine `index`; `trains` and `coins` seed the
    // stored progress when given.
    ~Garage() override { TrainSelectionHandler::remoteValues = TrainSelectionHandler::fromRemoteConfiguration; }

    // Call once per case, before anything that uses the garage. It returns without ticking the
    // garage, so the case's next tick is the garage's first. An empty string or a negative number
    // leaves the matching key unwritten, while 0 coins is a real balance and is stored.
    void open(int index = 0, const std::string& trains = "", int coins = -1) {
        GameEnums::resetRunValues();
        // A static count of garage starts that would otherwise carry over from the case before.
        TrainSelectionHandler::clickIndex = 0;
        // Has to follow resetRunValues, which puts the run values back and would undo the choice.
        GameEnums::i_CurrentTrainSelected = index;
        engine.addModule(audio);
        auto keys = std::make_unique<BackKey>();
        back = keys.get();
        engine.setInputBackend(std::move(keys));
        // One flag per submarine, parted by '#': "1#0#1#0#0#0" owns submarines 0 and 2. It is
        // written before the store's first tick, which is when the progress is read.
        if (!trains.empty()) engine.settings().setString(StoredKeys::Trains, trains);
        if (coins >= 0) engine.settings().setInt(StoredKeys::AvailableCoins, coins);
        for (const char* scene : {SceneNames::Scene::Menu, SceneNames::Scene::LevelSelection})
            engine.registerScene(scene, [](engine::Engine& e) { e.world().createObject("Empty"); });
        // The template spawns nothing visible; its builder only counts how often it is asked for.
        engine.templates().add("Sparkle", [this](GameObject&) { ++sparkles; });
        {
            auto scope = engine.world().construct();
            GameObject& root = engine.world().createObject(SceneNames::Object::SoundManager);
            auto& sound = root.addComponent<SoundManager>();
            // Five slots are needed because the garage's track is at index 4; the other four stay
            // empty.
            sound.Bg.resize(5);
            sound.Bg[4] = audio.clips().get("music_garage");
            sound.BackGroundSource = &source(root, "music_menu", true);
            sound.BlastSoundSource = &source(root, "blast");
            sound.ButtonClickSource = &source(root, "click");
            sound.ImpactSource = &source(root, "impact");
            store = &engine.world().createObject("GameManager").addComponent<GameManager>();
        }
        engine.tick();  // the store reads the progress

        auto scope = engine.world().construct();
        GameObject& controller = engine.world().createObject("TrainSelectionHandler");
        garage = &controller.addComponent<TrainSelectionHandler>();
        // The lists run in parallel: entry i of each belongs to submarine i. Models, details and
        // prices start hidden, so whatever a case finds shown was turned on by the garage.
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            GameObject& model = object("Model" + n, false);
            garage->tanks.emplace_back(&model);
            garage->tankDetails.emplace_back(&object("Details" + n, false));
            garage->tankPrice.emplace_back(&object("Price" + n, false));
            garage->trainPrice.push_back(kPrices[i]);
            garage->trainSelectRef.emplace_back(&model.addComponent<SelectionTrainScript>());
        }
        // The arrows and the buy and play buttons carry the same names that OnClick takes, so a
        // case can press and look up a control by one string.
        garage->leftArrow = &object("leftArrow").addComponent<engine::Button>();
        garage->rightArrow = &object("rightArrow").addComponent<engine::Button>();
        garage->buyBtn = &object("buyBtn").addComponent<engine::Button>();
        garage->playBtn = &object("playBtn").addComponent<engine::Button>();
        garage->lockTexture = &object("Lock").addComponent<engine::Image>();
        garage->totalCoins = &object("Coins").addComponent<engine::Text>("");
        garage->CoinObj = &object("Coin");
        garage->NEC = &object("NEC", false);
        // The name of the template registered above, which ties the garage's effect to the
        // sparkles count.
        garage->particleEffect = "Sparkle";
        garage->youTubeBtn = &object("youTubeBtn");
        garage->otherGameAdvt = &object("otherGameAdvt");
        garage->OfferButton = &object("OfferButton");
        garage->RateUsPopUp = &object("RateUsPopUp", false);
        garage->rateme_text = &object("RateMeText").addComponent<engine::Text>("");
        garage->crossImageSprite = &object("Advert").addComponent<engine::Image>();
    }

    const std::vector<std::string>& opened() {
        // The cast to a reference throws if the engine has another kind of opener, so a wrong
        // setup fails loudly instead of reading rubbish.
        return dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened();
    }
    int stored(std::string_view key) { return engine.settings().getInt(key); }

    bool shown(const char* name) {
        // A misspelt name makes operator[] insert an empty reference. The check reports it by
        // name, and the return below yields false instead of following the null pointer.
        const GameObject* o = made[name].get();
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeSelf();
    }
    bool shown(const engine::Ref<GameObject>& o) const { return o->activeSelf(); }
    size_t plays(const char* clip) const { return recorder.playCount(clip); }
    void wait(double seconds) { engine.runFor(seconds); }
};

// The page's look for the submarine on show, once the lock has come back.
struct LookCase {
    const char* what;
    int index;
    // Empty means nothing stored, as on a fresh install, where the first submarine is expected to
    // be owned.
    const char* trains;
    bool owned;
    // Not simply the opposite of owned: submarine 0, when not owned, shows its price and the buy
    // button but no coin.
    bool coin;
    bool left;
    bool right;
};

class GarageLook : public Garage, public ::testing::WithParamInterface<LookCase> {};

TEST_P(GarageLook, FollowsTheIndexOnShowAndWhetherItIsOwned) {
    const LookCase& c = GetParam();
    open(c.index, c.trains);
    // A single frame is the garage's start and its first refresh, which catches the lock in the
    // off half of its blink.
    engine.tick();
    EXPECT_EQ(garage->isPlayBtnEnable, c.owned);
    EXPECT_FALSE(shown("Lock")) << "the lock blinks off on every refresh";
    // Three frames, one more than the blink lasts, so the lock has settled into the state that
    // ownership calls for.
    wait(0.15);
    EXPECT_EQ(shown("playBtn"), c.owned);
    EXPECT_EQ(shown("buyBtn"), !c.owned);
    EXPECT_EQ(shown(garage->tankPrice[static_cast<size_t>(c.index)]), !c.owned);
    EXPECT_EQ(shown("Coin"), c.coin);
    EXPECT_EQ(shown("Lock"), !c.owned);
    EXPECT_EQ(shown("leftArrow"), c.left);
    EXPECT_EQ(shown("rightArrow"), c.right);
    for (int i = 0; i < 6; ++i) {
        // Each model and its details must match the index exactly, which also catches a second
        // submarine left showing.
        EXPECT_EQ(shown(garage->tanks[static_cast<size_t>(i)]), i == c.index) << "model " << i;
        EXPECT_EQ(shown(garage->tankDetails[static_cast<size_t>(i)]), i == c.index) << "details " << i;
    }
    EXPECT_EQ(sparkles, 1) << "one refresh, one sparkle";
}

// The leading string of each row becomes the test's name, so it must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageLook,
    ::testing::Values(LookCase{"FreshInstall", 0, "", true, false, false, true},
                      LookCase{"FirstNotOwned", 0, "0#0#0#0#0#0", false, false, false, true},
                      LookCase{"MiddleNotOwned", 3, "1#0#0#0#0#0", false, true, true, true},
                      LookCase{"LastOwned", 5, "1#0#0#0#0#1", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

struct StepCase {
    const char* what;
    int from;
    const char* button;
    int to;
    // How many blast sounds the step adds: 1 when the submarine changes, 0 when the arrow is
    // already at its end.
    size_t blasts;
};

class GarageStep : public Garage, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GarageStep, AnArrowStepsWithinTheRangeAndAlwaysRefreshesAndClicks) {
    const StepCase& c = GetParam();
    open(c.from);
    // Starting the garage plays a blast and sparkles as well. This wait lets that pass before the
    // counts below are taken.
    wait(0.5);
    const size_t blasts = plays("blast"), clicks = plays("click");
    const int sparklesBefore = sparkles;
    garage->OnClick(c.button);
    // Six frames, one past the click delay, so the step has been carried out.
    wait(0.3);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, c.to);
    EXPECT_EQ(plays("blast") - blasts, c.blasts);
    EXPECT_EQ(plays("click") - clicks, 1u);
    // The refresh happens even when the index cannot move: from 5 with the right arrow the page is
    // redrawn on 5 and no blast is heard.
    EXPECT_EQ(sparkles - sparklesBefore, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown(garage->tanks[static_cast<size_t>(i)]), i == c.to) << "model " << i;
    EXPECT_EQ(shown("leftArrow"), c.to > 0);
    EXPECT_EQ(shown("rightArrow"), c.to < 5);
    EXPECT_FALSE(garage->isCamRotation);
}

// Two rows move and two press against an end. The index is held there and does not wrap: right at
// 5 stays at 5, and left at 0 stays at 0.
INSTANTIATE_TEST_SUITE_P(Cases, GarageStep,
                         ::testing::Values(StepCase{"RightToTheLast", 4, "rightArrow", 5, 1},
                                           StepCase{"RightAtTheLast", 5, "rightArrow", 5, 0},
                                           StepCase{"LeftAtTheFirst", 0, "leftArrow", 0, 0},
                                           StepCase{"LeftFromTheMiddle", 3, "leftArrow", 2, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Garage, TwoQuickTapsEachTakeEffectAQuarterSecondAfterTheirOwn) {
    open(0);
    engine.tick();
    // With the first tap at 0 s and the second at 0.1 s, the steps fall due at about 0.25 s and
    // 0.35 s. The index is therefore 0 at 0.2 s, 1 at 0.3 s and 2 at 0.4 s. A second tap that
    // restarted or replaced the first one's delay would fail at 0.3 s.
    garage->OnClick("rightArrow");
    engine.runFrames(2);
    garage->OnClick("rightArrow");  // 0.1 s after the first
    engine.runFrames(2);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 0) << "0.2 s after the first tap";
    engine.runFrames(2);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 1) << "0.3 s after the first, 0.2 s after the second";
    engine.runFrames(2);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 2);
    // Holds the index shown before the latest step, from 1 to 2, not the one the case opened on.
    EXPECT_EQ(garage->previousLevel, 1);
}

TEST_F(Garage, BuyingWithExactlyThePriceTurnsThePageToTheOwnedLook) {
    // The balance equals the price, 6000, which must be enough; 6000 less 6000 leaves 0.
    open(2, "1#0#0#0#0#0", kPrices[2]);
    wait(0.2);
    EXPECT_EQ(garage->totalCoins->text, "6000");
    garage->OnClick("buyBtn");
    wait(0.3);
    EXPECT_EQ(store->totalCoins, 0);
    // Only the third flag turns, the one at index 2; the other submarines keep theirs.
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), "1#0#1#0#0#0");
    EXPECT_TRUE(shown("playBtn")) << "no arrow press needed";
    EXPECT_FALSE(shown("buyBtn"));
    EXPECT_FALSE(shown(garage->tankPrice[2]));
    EXPECT_FALSE(shown("Coin"));
    EXPECT_FALSE(shown("Lock"));
    EXPECT_EQ(garage->totalCoins->text, "0");
    EXPECT_FALSE(shown("NEC"));

    // A balance changed elsewhere reaches the label and the stored total in a frame.
    store->totalCoins = 4321;
    // No handler is called here: the garage's own frame has to notice the new balance, and it must
    // write it to the settings as well as the label.
    engine.tick();
    EXPECT_EQ(garage->totalCoins->text, "4321");
    EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), 4321);
}

// Taps on the garage's buttons, 0.1 s apart, with 6000 coins and submarine 1 on show: one
// purchase at a time, and never one of a submarine already owned.
struct TapCase {
    const char* name;
    const char* trains;
    std::vector<const char*> taps;
    // The balance expected at the end, from the 6000 each row starts with.
    int balance;
    const char* owned;
    size_t clicks;
};

class GarageTaps : public Garage, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GarageTaps, PayOnceForOneSubmarine) {
    const TapCase& c = GetParam();
    open(1, c.trains, 6000);
    // Lets the garage start and settle, so the count below holds none of its opening sounds.
    wait(0.2);
    const size_t clicks = plays("click");
    for (const char* tap : c.taps) {
        garage->OnClick(tap);
        // Two frames, less than the five of the click delay, so each tap after the first arrives
        // while the one before it is still pending.
        engine.runFrames(2);
    }
    // Long enough for every pending tap to finish, so a late second payment would show up in the
    // checks.
    wait(1.0);
    // The live balance and both stored copies must agree, or the next start would read back a
    // different sum.
    EXPECT_EQ(store->totalCoins, c.balance);
    EXPECT_EQ(stored(StoredKeys::AvailableCoins), c.balance);
    EXPECT_EQ(stored(StoredKeys::TotalCoins), c.balance);
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), c.owned);
    EXPECT_EQ(plays("click") - clicks, c.clicks);
    EXPECT_FALSE(shown("NEC"));
}

// In BuyTwice, submarine 1 costs 3000 and the first tap takes the balance from 6000 to 3000. That
// would still cover the price again, so only the refusal of the second tap keeps it there, and
// that tap does not click either.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageTaps,
    ::testing::Values(TapCase{"BuyTwice", "1#0#0#0#0#0", {"buyBtn", "buyBtn"}, 3000, "1#1#0#0#0#0", 1},
                      // The arrow's step comes first; the purchase after it is not taken.
                      TapCase{"BuyArrowBuy", "1#0#0#0#0#0", {"buyBtn", "rightArrow", "buyBtn"}, 3000, "1#1#0#0#0#0", 2},
                      // Buy tapped while the arrow moves to an owned submarine: only a click.
                      TapCase{"ArrowToAnOwnedOneThenBuy", "1#0#1#0#0#0", {"rightArrow", "buyBtn"}, 6000, "1#0#1#0#0#0", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Garage, BuyOnAnOwnedSubmarineOnlyClicks) {
    open(1, "1#1#0#0#0#0", 6000);
    wait(0.2);
    const size_t clicks = plays("click");
    // Called directly, without the click delay, so the effect on coins and sound can be checked on
    // the next line.
    garage->OnClickComplete("buyBtn");
    EXPECT_EQ(store->totalCoins, 6000);
    EXPECT_EQ(stored(StoredKeys::AvailableCoins), 6000);
    EXPECT_EQ(plays("click") - clicks, 1u);
    wait(1.0);
    EXPECT_FALSE(shown("NEC"));
    // The impact sound goes with the notice for too few coins, so its absence shows that the
    // purchase was not even tried.
    EXPECT_FALSE(recorder.played("impact"));
}

TEST_F(Garage, OneCoinShortShowsTheNoticeAndMovesNoCoins) {
    // 5999 coins against a price of 6000, the nearest balance that must be refused.
    open(2, "1#0#0#0#0#0", kPrices[2] - 1);
    wait(0.2);
    garage->OnClick("buyBtn");
    // Well past the delay, so the notice has to be still showing some time after it came up, not
    // only for a moment.
    wait(1.0);
    EXPECT_TRUE(shown("NEC"));
    EXPECT_EQ(store->totalCoins, kPrices[2] - 1);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::AvailableCoins), kPrices[2] - 1);
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), "1#0#0#0#0#0");
    EXPECT_TRUE(recorder.played("impact"));
    EXPECT_TRUE(shown("buyBtn"));
}

TEST_F(Garage, StartingPlaysTheGarageMusicAndSetsTimeGoing) {
    // Stands for a game left paused. It is set before the garage exists, so only the garage's
    // start can bring the scale back to 1.
    engine.time().setTimeScale(0.0f);
    open(0);
    engine.tick();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(recorder.played("music_garage"));
    EXPECT_TRUE(recorder.played("blast"));
}

struct LeaveCase {
    const char* what;
    const char* button;
    const char* scene;
    // The value expected in iMenuEnableIndex, or -1 for an exit that is not checked for it.
    int menuIndex;
};

class GarageLeave : public Garage, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GarageLeave, AButtonLeavesAQuarterSecondAndAFrameAfterItsClick) {
    const LeaveCase& c = GetParam();
    open(1, "1#1#0#0#0#0");
    engine.tick();
    // No row expects 7, so finding 0 or 2 later proves that the exit wrote the index itself.
    GameEnums::iMenuEnableIndex = 7;
    const size_t clicks = plays("click");
    garage->OnClick(c.button);
    engine.runFrames(5);  // 0.25 s: the click's effect, the load asked for the frame after
    // open() registers scenes but loads none, so the active name is empty until the exit loads the
    // first one.
    EXPECT_EQ(engine.activeSceneName(), "");
    // The target is already chosen on the fifth frame although the scene changes on the sixth,
    // which tells the click's effect apart from the load.
    EXPECT_EQ(GameEnums::sSceneToBeLoaded, c.scene);
    engine.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_EQ(plays("click") - clicks, 1u);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 1) << "leaving keeps the submarine on show";
    if (c.menuIndex >= 0) {
        EXPECT_EQ(GameEnums::iMenuEnableIndex, c.menuIndex);
    }
    // The garage goes with its scene, and the shared pointer must go with it, or later callers
    // would reach a destroyed object.
    EXPECT_EQ(TrainSelectionHandler::Instance(), nullptr) << "no garage outside the garage";
}

INSTANTIATE_TEST_SUITE_P(Cases, GarageLeave,
                         ::testing::Values(LeaveCase{"Back", "BTN_BACK", SceneNames::Scene::Menu, 0},
                                           LeaveCase{"CoinsPlus", "TEX_COINS_PLUS", SceneNames::Scene::Menu, 2},
                                           LeaveCase{"Play", "playBtn", SceneNames::Scene::LevelSelection, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Garage, TheBackKeyLeavesForTheMenuAtOnceWithoutAClick) {
    open(0);
    engine.tick();
    // Checked before leaving so that the instance is known to be registered while the garage is
    // open.
    EXPECT_EQ(TrainSelectionHandler::Instance(), garage);
    const size_t clicks = plays("click");
    back->pressed = true;
    // One frame is enough for the key, where a button needs six: the key skips the click delay and
    // the sound with it.
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::Menu);
    EXPECT_EQ(plays("click"), clicks);
}

TEST_F(Garage, AnUnknownOrEmptyNameDoesNothing) {
    open(0);
    wait(0.2);
    const size_t clicks = plays("click");
    const int sparklesBefore = sparkles;
    // Names must match exactly: this is close to the pop-up's and the rating button's names but
    // equals neither.
    garage->OnClick("rateUsPopUp");
    garage->OnClick("");
    // Goes past OnClick to show that the second half of the path ignores unknown names too.
    garage->OnClickComplete("nothing");
    wait(0.5);
    EXPECT_EQ(plays("click"), clicks);
    EXPECT_EQ(sparkles, sparklesBefore);
    EXPECT_EQ(engine.activeSceneName(), "");
}

TEST_F(Garage, TheFirstVisitAfterInstallingStoresTheRewardKeysAndShowsEveryOffer) {
    open(0);
    engine.tick();
    for (std::string_view key : {StoredKeys::OtherGameLinkHit, StoredKeys::RateDone, StoredKeys::ShareDone,
                                 StoredKeys::DownloadOtherGames}) {
        // The key has to exist, not just read as 0, because a missing key could give the same
        // number.
        EXPECT_TRUE(engine.settings().hasKey(key)) << key;
        EXPECT_EQ(stored(key), 0) << key;
    }
    // The strings in GameEnums are themselves the settings keys, so the array points at the keys
    // and the values are looked up through stored().
    const std::string* counts[] = {&GameEnums::Train1_video_count, &GameEnums::Train2_video_count,
                                   &GameEnums::Train3_video_count, &GameEnums::Train4_video_count,
                                   &GameEnums::Train5_video_count, &GameEnums::Train6_video_count};
    // By submarine: none for the first, then 3 rising by 2 up to 11 for the sixth.
    const int expected[] = {0, 3, 5, 7, 9, 11};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(stored(*counts[i]), expected[i]) << *counts[i];
    EXPECT_TRUE(shown("youTubeBtn"));
    EXPECT_TRUE(shown("otherGameAdvt"));
    EXPECT_TRUE(shown("OfferButton"));
    EXPECT_EQ(garage->rateme_text->text, TrainSelectionHandler::kRateMeText);
    // open() sets it to 0 and the garage's start adds one.
    EXPECT_EQ(TrainSelectionHandler::clickIndex, 1);
}

TEST_F(Garage, ASecondStartInARunLeavesTheRatingPopUpToTheOffer) {
    open(0);
    TrainSelectionHandler::clickIndex = 1;  // a garage started earlier in this run
    // Taken before the garage's first frame, so any click made by the start itself would be seen.
    const size_t clicks = plays("click");
    engine.tick();
    wait(0.5);
    // Goes from 1 to 2: the start is counted although no pop-up is shown and no page opened.
    EXPECT_EQ(TrainSelectionHandler::clickIndex, 2);
    EXPECT_FALSE(shown("RateUsPopUp"));
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(stored(StoredKeys::RateDone), 0);
    EXPECT_EQ(plays("click"), clicks);
}

TEST_F(Garage, AKeptRatingCountIsNotSetBackOnALaterVisit) {
    engine.settings().setInt(StoredKeys::RateDone, 0);
    // A first visit would store 3 here, so reading back 1 shows that the visit left the used-up
    // count alone. Both keys are written before open() so that the garage's start finds them.
    engine.settings().setInt(GameEnums::Train2_video_count, 1);
    open(0);
    engine.tick();
    EXPECT_EQ(stored(GameEnums::Train2_video_count), 1);
}

// A link used once pays its reward, opens its address and hides its button.
struct LinkCase {
    const char* what;
    // Calls the link's handler on the garage, so one test body can serve links with different
    // methods.
    std::function<void(TrainSelectionHandler&)> use;
    const char* button;
    // The settings key that records the link as used.
    std::string_view key;
    int afterOnce;   // the balance from 1000
    int afterTwice;  // the balance had the link been reached again
};

class GarageLink : public Garage, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(GarageLink, PaysOnceOpensTheAddressAndHidesTheButton) {
    const LinkCase& c = GetParam();
    open(0, "", 1000);
    engine.tick();
    // The link handlers act within the call, with no click delay, so the balance and the mark can
    // be checked without a wait.
    c.use(*garage);
    EXPECT_EQ(store->totalCoins, c.afterOnce);
    EXPECT_EQ(stored(StoredKeys::AvailableCoins), c.afterOnce);
    EXPECT_EQ(stored(StoredKeys::TotalCoins), c.afterOnce);
    EXPECT_EQ(stored(c.key), 1);
    EXPECT_FALSE(shown(c.button));
    // Must hold exactly one entry before going on, since the second use is measured against it.
    ASSERT_EQ(opened().size(), 1u);
    engine.tick();
    EXPECT_EQ(garage->totalCoins->text, std::to_string(c.afterOnce)) << "the label within a frame";

    // Called straight through the handler, as the button is hidden by now. The other game's link
    // finds its mark and stays at 6000, while the channel's goes from 4000 to 7000.
    c.use(*garage);
    EXPECT_EQ(store->totalCoins, c.afterTwice);
    EXPECT_EQ(opened().size(), 2u) << "the address opens every time";
}

// The reward and the mark that it was paid are saved together: a kill
// between them would lose the coins or pay them again at the next visit.
TEST_P(GarageLink, TheRewardAndItsMarkAreSavedInOneTransaction) {
    const LinkCase& c = GetParam();
    auto noting = std::make_unique<TransactionNotingStore>();
    TransactionNotingStore& settings = *noting;
    // Swapped in before open(), so the seeded balance, the progress store and the garage all use
    // the store that takes notes.
    engine.setSettings(std::move(noting));
    open(0, "", 1000);
    engine.tick();
    // Forgets the writes made while starting, leaving only those the link is about to make.
    settings.grouped.clear();
    c.use(*garage);
    for (std::string_view key : {StoredKeys::AvailableCoins, StoredKeys::TotalCoins, c.key}) {
        // Looks for the key before reading it, because operator[] would create a missing one as
        // false and blur "not written" with "written alone".
        ASSERT_TRUE(settings.grouped.count(std::string(key))) << key;
        EXPECT_TRUE(settings.grouped[std::string(key)]) << key;
    }
    EXPECT_EQ(settings.depth, 0);
}

// From a balance of 1000 the other game pays 5000 and the channel 3000, which gives the first sums
// of 6000 and 4000.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageLink,
    ::testing::Values(LinkCase{"OtherGame", [](TrainSelectionHandler& g) { g.requestOtherGameLink(); }, "otherGameAdvt",
                               StoredKeys::OtherGameLinkHit, 6000, 6000},
                      // Guarded only by its button, which is gone after the first use.
                      LinkCase{"VideoChannel", [](TrainSelectionHandler& g) { g.goToYouTubeChannel(); }, "youTubeBtn",
                               StoredKeys::YoutubeSubscribed, 4000, 7000}),
    [](const auto& info) { return std::string(info.param.what); });

// A link's reward fills the balance up to the ceiling and no further.
TEST_F(Garage, ALinksRewardStopsAtTheCeiling) {
    // Leaves room for 1000 of the 3000 coins, so the remaining 2000 must be dropped from the live
    // balance and from both stored copies.
    open(0, "", Coins::kCeiling - 1000);
    engine.tick();
    garage->goToYouTubeChannel();
    EXPECT_EQ(store->totalCoins, Coins::kCeiling);
    EXPECT_EQ(stored(StoredKeys::AvailableCoins), Coins::kCeiling);
    EXPECT_EQ(stored(StoredKeys::TotalCoins), Coins::kCeiling);
}

TEST_F(Garage, TheLinksOpenTheConfiguredOrTheBuiltInAddresses) {
    open(0);
    engine.tick();
    garage->goToYouTubeChannel();
    garage->requestOtherGameLink();
    // Replaced after one link has already been used: the values are asked for at each use, so the
    // next call sees the new address without a restart. The fixture's destructor puts the default
    // source back.
    TrainSelectionHandler::remoteValues = [] {
        TrainSelectionHandler::RemoteValues v;
        v.downloadNow_gotolink = "https://example.org/next-game";
        return v;
    };
    garage->requestOtherGameLink();
    // The list is in the order of the calls: the channel, the built-in page for the other game,
    // then the configured address.
    EXPECT_EQ(opened(), (std::vector<std::string>{StoreLinks::videoChannelPage(), StoreLinks::developerPage(),
                                                  "https://example.org/next-game"}));
    // Pins the address itself; the comparison above uses the same function as the garage and would
    // follow a change to it.
    EXPECT_EQ(opened()[0], "https://www.youtube.com/@KelvadraStudio/featured");
}

// What a later visit hides, by what earlier visits stored.
struct LaterVisitCase {
    const char* what;
    // Written to the settings before the garage starts, as if left by earlier visits.
    std::vector<std::pair<std::string_view, int>> keys;
    bool video;
    bool advert;
    bool offer;
};

class GarageLaterVisit : public Garage, public ::testing::WithParamInterface<LaterVisitCase> {};

TEST_P(GarageLaterVisit, HidesTheOffersAlreadyTaken) {
    const LaterVisitCase& c = GetParam();
    for (const auto& [key, value] : c.keys) engine.settings().setInt(key, value);
    open(0);
    engine.tick();
    EXPECT_EQ(shown("youTubeBtn"), c.video);
    EXPECT_EQ(shown("otherGameAdvt"), c.advert);
    EXPECT_EQ(shown("OfferButton"), c.offer);
}

// The offer button needs both marks to go: rated alone keeps it, rated and shared hides it. Each
// of the other two buttons depends on its own key.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageLaterVisit,
    ::testing::Values(LaterVisitCase{"VideoWatched", {{StoredKeys::YoutubeSubscribed, 1}}, false, true, true},
                      LaterVisitCase{"OtherGameOpened", {{StoredKeys::OtherGameLinkHit, 1}}, true, false, true},
                      LaterVisitCase{"RatedOnly", {{StoredKeys::RateDone, 1}}, true, true, true},
                      LaterVisitCase{"RatedAndShared", {{StoredKeys::RateDone, 1}, {StoredKeys::ShareDone, 1}}, true,
                                     true, false}),
    [](const auto& info) { return std::string(info.param.what); });

// "RateUs" by the configuration's rating switch.
struct RateCase {
    const char* what;
    // Optional so that a value that was not given stays distinct from one given as an empty text.
    std::optional<std::string> rateme_id;
    bool unlocks;
};

class GarageRate : public Garage, public ::testing::WithParamInterface<RateCase> {};

TEST_P(GarageRate, OpensTheStorePageClosesThePopUpAndUnlocksOnlyOnZero) {
    const RateCase& c = GetParam();
    TrainSelectionHandler::remoteValues = [id = c.rateme_id] {
        TrainSelectionHandler::RemoteValues v;
        v.rateme_id = id;
        return v;
    };
    open(3, "1#0#0#0#0#0");
    wait(0.2);
    // Submarine 3 is not owned at first, so a play button seen later can only come from the
    // unlock. The case stops here if that does not hold.
    ASSERT_FALSE(shown("playBtn"));
    const size_t clicks = plays("click");
    garage->OnClick("RateUs");
    // Four frames are 0.2 s, one frame short of the click delay, so nothing may have opened yet.
    engine.runFrames(4);
    EXPECT_TRUE(opened().empty()) << "a quarter second after the press";
    wait(0.3);
    EXPECT_EQ(opened(), std::vector<std::string>{StoreLinks::appDetailsPage()});
    EXPECT_EQ(stored(StoredKeys::RateDone), 1);
    EXPECT_FALSE(shown("RateUsPopUp"));
    EXPECT_EQ(plays("click") - clicks, 1u);
    // A configured "0" sets all six flags at once, not only that of the submarine on show.
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), c.unlocks ? "1#1#1#1#1#1" : "1#0#0#0#0#0");
    EXPECT_EQ(shown("playBtn"), c.unlocks) << "the owned look at once";
    // No coins were seeded, so 1000 is the balance the progress store starts with, and it must be
    // unchanged.
    EXPECT_EQ(store->totalCoins, 1000) << "rating costs and pays no coins";
}

// Only the exact text "0" unlocks. An empty text and a missing value are not read as zero, though
// all rows open the store page and mark the rating as done.
INSTANTIATE_TEST_SUITE_P(Cases, GarageRate,
                         ::testing::Values(RateCase{"Zero", "0", true}, RateCase{"Empty", "", false},
                                           RateCase{"One", "1", false}, RateCase{"NotGiven", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.what); });

struct RateTextCase {
    const char* what;
    std::optional<std::string> given;
    std::string shown;
};

class GarageRateText : public Garage, public ::testing::WithParamInterface<RateTextCase> {};

// Nothing given falls back to the built-in text, but an empty text counts as given and leaves the
// pop-up blank.
TEST_P(GarageRateText, ThePopUpShowsTheConfiguredTextOrTheBuiltInOne) {
    const RateTextCase& c = GetParam();
    TrainSelectionHandler::remoteValues = [t = c.given] {
        TrainSelectionHandler::RemoteValues v;
        v.rateme_text = t;
        return v;
    };
    open(0);
    engine.tick();
    EXPECT_EQ(garage->rateme_text->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarageRateText,
    ::testing::Values(RateTextCase{"NotGiven", std::nullopt, "If you like our game, Please Rate Us! Thank You!"},
                      RateTextCase{"Empty", "", ""}, RateTextCase{"Given", "Five stars?", "Five stars?"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Garage, TheConfiguredPictureTakesTheAdvertsPlaceAtItsFullSize) {
    // Its size, 300 by 150, differs from the old sprite's 64 by 64 in both directions, so a size
    // kept from the old sprite would be noticed.
    auto picture = engine::Texture::solid("Promo", engine::Color(1, 0, 0, 1), 300, 150);
    TrainSelectionHandler::remoteValues = [picture] {
        TrainSelectionHandler::RemoteValues v;
        v.imgdownloadnow = picture;
        return v;
    };
    open(0);
    auto before = std::make_shared<engine::Sprite>();
    before->texture = engine::Texture::solid("Atlas", engine::Color(0, 0, 1, 1), 128, 128);
    before->pixels = engine::Rect(10, 20, 64, 64);
    // Set between open() and the first tick, because the picture is swapped when the garage
    // starts.
    garage->crossImageSprite->sprite = before;
    engine.tick();
    ASSERT_NE(garage->crossImageSprite->sprite, before);
    EXPECT_EQ(garage->crossImageSprite->sprite->texture, picture);
    // The corner 10,20 comes from the sprite being replaced and the size from the new picture, so
    // the result mixes the two.
    EXPECT_EQ(garage->crossImageSprite->sprite->pixels, engine::Rect(10, 20, 300, 150));
    EXPECT_EQ(garage->myRect, engine::Rect(10, 20, 300, 150));
}

// The game never fills the reader's texts; when something does, they reach the garage.
TEST_F(Garage, TheRemoteConfigurationsTextsAndPictureReachTheGarage) {
    // The reader's texts are static. Clearing them in a destructor also covers the early return of
    // a failed ASSERT, which would otherwise leave them set for later cases.
    struct Unset {
        ~Unset() {
            ReadXML::rateme_text.reset();
            ReadXML::downloadNow_gotolink.reset();
        }
    } unset;
    ReadXML::rateme_text = "Rate us from the server";
    ReadXML::downloadNow_gotolink = "https://example.org/other";
    auto picture = engine::Texture::solid("Promo", engine::Color(1, 0, 0, 1), 300, 150);
    // Created before the garage so that it is there to be found when the garage starts; its
    // picture is a member, unlike the two static texts.
    auto& reader = engine.world().createObject("ReadXML").addComponent<ReadXML>();
    reader.imgdownloadnow = engine::Sprite::fromTexture(picture);
    open(0);
    engine.tick();
    EXPECT_EQ(garage->rateme_text->text, "Rate us from the server");
    ASSERT_NE(garage->crossImageSprite->sprite, nullptr);
    EXPECT_EQ(garage->crossImageSprite->sprite->texture, picture);
    garage->requestOtherGameLink();
    EXPECT_EQ(opened().back(), "https://example.org/other");
}

TEST_F(Garage, WithoutAConfiguredPictureTheAdvertKeepsItsOwn) {
    open(0);
    auto own = std::make_shared<engine::Sprite>();
    garage->crossImageSprite->sprite = own;
    engine.tick();
    // Compared by address: the same sprite object must still be in place, not an equal copy.
    EXPECT_EQ(garage->crossImageSprite->sprite, own);
}

TEST_F(Garage, FreeingTheCameraLastsUntilThePageIsDrawnAgain) {
    open(0);
    engine.tick();
    garage->enableCameraTouched();
    EXPECT_TRUE(garage->isCamRotation);
    // Redraws the page directly, with no click or delay. The arrow press further down reaches the
    // same result through the delayed path.
    garage->OnButtonClickForTrainChange();
    EXPECT_FALSE(garage->isCamRotation);
    garage->enableCameraTouched();
    garage->OnClick("rightArrow");
    wait(0.3);
    EXPECT_FALSE(garage->isCamRotation);
}

TEST_F(Garage, OnlyAFinishedVideoLogsItsSuccessAndAsksForTheReward) {
    auto log = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(log);
    open(0);
    engine.tick();
    const size_t coins = static_cast<size_t>(store->totalCoins);
    // Both unfinished outcomes are tried before the finished one, so the two absence checks cover
    // them together.
    garage->HandleShowResult(TrainSelectionHandler::ShowResult::Failed);
    garage->HandleShowResult(TrainSelectionHandler::ShowResult::Skipped);
    EXPECT_FALSE(log->contains("The ad was successfully shown."));
    EXPECT_FALSE(log->contains("rewarded video pays nothing"));
    garage->HandleShowResult(TrainSelectionHandler::ShowResult::Finished);
    EXPECT_EQ(log->count("The ad was successfully shown."), 1u);
    // The reward is asked for exactly once, and the answer is a log line instead of coins, which
    // is why the balance below stays the same.
    EXPECT_EQ(log->count("rewarded video pays nothing"), 1u);
    EXPECT_EQ(static_cast<size_t>(store->totalCoins), coins);
    // The sink list is global, so the sink is taken out again once the case is done with it.
    engine::Log::removeSink(log);
}

}  // namespace
