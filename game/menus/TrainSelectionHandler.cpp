/*
 * Runs the garage page: shows one submarine at a time with its details and price, sells it, pays
 * the one-off rewards and leads on to the menu or the level selection. A tap arrives by name in
 * OnClick, waits in a coroutine, and OnClickComplete looks the name up and runs the matching step.
 * The submarine on show is GameEnums::i_CurrentTrainSelected, which the arrow steps change before
 * ResetData redraws the page from it. Balance and ownership come from GameManager; while there is
 * none, submarines count as not owned. Since update polls the balance, code that pays coins need
 * not touch the label.
 */
#include "game/menus/TrainSelectionHandler.h"

#include <map>
#include <type_traits>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/settings/SettingsTransaction.h"
#include "engine/ui/Sprite.h"
#include "game/core/Coins.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/services/ReadXML.h"
#include "game/services/SoundManager.h"
#include "game/services/StoreLinks.h"

engine::Ref<TrainSelectionHandler> TrainSelectionHandler::_instance;
// A replaceable source for the configured values. It starts as the reader of the remote
// configuration, and remote() copes with it being emptied.
std::function<TrainSelectionHandler::RemoteValues()> TrainSelectionHandler::remoteValues =
    TrainSelectionHandler::fromRemoteConfiguration;

// The texts are static members of ReadXML and are read with or without a live reader. The picture
// belongs to the instance, so it stays unset when no reader exists or the reader holds no picture.
TrainSelectionHandler::RemoteValues TrainSelectionHandler::fromRemoteConfiguration() {
    RemoteValues values;
    values.rateme_text = ReadXML::rateme_text;
    values.rateme_id = ReadXML::rateme_id;
    values.downloadNow_gotolink = ReadXML::downloadNow_gotolink;
    if (ReadXML* reader = ReadXML::instance.get(); reader && reader->imgdownloadnow)
        values.imgdownloadnow = reader->imgdownloadnow->texture;
    return values;
}
// Counts garage visits in this run of the game, not across runs. start raises it after testing it,
// so the first visit sees 0 and the second sees 1.
int32_t TrainSelectionHandler::clickIndex = 0;

namespace {

// Takes the raw pointers that entry() returns, where null means there is nothing to show or hide.
// The overload below does the same for the handler's own references.
void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

template <class T>
void setShown(const engine::Ref<T>& ref, bool shown) {
    if (T* c = ref.get()) {
        // The choice has to be made at compile time: an object is switched directly, while a
        // component such as a Text or an Image is switched through the object it sits on.
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            c->setActive(shown);
        } else {
            c->gameObject().setActive(shown);
        }
    }
}

// The entry at `index`, or null when the list is shorter or the entry empty.
engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// Null while no sound manager is alive, so callers test the result before playing anything.
SoundManager* sound() { return SoundManager::instance.get(); }

engine::SettingsStore& stored() { return engine::Engine::current().settings(); }

void click() {
    if (SoundManager* s = sound()) s->playButtonClick();
}

}  // namespace

// Finds the handler on first use and keeps it, so nothing has to publish itself at start. The
// result is null when no engine is running or the world holds no handler, and the search is then
// repeated on the next call.
TrainSelectionHandler* TrainSelectionHandler::Instance() {
    if (!_instance) {
        if (auto* e = engine::Engine::currentOrNull()) _instance = e->world().findObjectOfType<TrainSelectionHandler>();
    }
    return _instance.get();
}

const engine::FieldTable& TrainSelectionHandler::fieldTable() {
    // trainPrice and trainSelectRef are set by the scene that builds the
    // garage: a level file has no list of numbers or of components to give.
    static const engine::FieldTable table = engine::FieldTable::of<TrainSelectionHandler>("TrainSelectionHandler")
                                                .field("tanks", &TrainSelectionHandler::tanks)
                                                .field("tankDetails", &TrainSelectionHandler::tankDetails)
                                                .field("tankPrice", &TrainSelectionHandler::tankPrice)
                                                .field("leftArrow", &TrainSelectionHandler::leftArrow)
                                                .field("rightArrow", &TrainSelectionHandler::rightArrow)
                                                .field("buyBtn", &TrainSelectionHandler::buyBtn)
                                                .field("playBtn", &TrainSelectionHandler::playBtn)
                                                .field("lockTexture", &TrainSelectionHandler::lockTexture)
                                                .field("totalCoins", &TrainSelectionHandler::totalCoins)
                                                .field("CoinObj", &TrainSelectionHandler::CoinObj)
                                                .field("particleEffect", &TrainSelectionHandler::particleEffect)
                                                .field("NEC", &TrainSelectionHandler::NEC)
                                                .field("rateme_text", &TrainSelectionHandler::rateme_text)
                                                .field("RateUsPopUp", &TrainSelectionHandler::RateUsPopUp)
                                                .field("OfferButton", &TrainSelectionHandler::OfferButton)
                                                .field("otherGameAdvt", &TrainSelectionHandler::otherGameAdvt)
                                                .field("crossImageSprite", &TrainSelectionHandler::crossImageSprite)
                                                .field("youTubeBtn", &TrainSelectionHandler::youTubeBtn);
    return table;
}

const engine::MethodTable& TrainSelectionHandler::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<TrainSelectionHandler>()
            .method("OnClick", &TrainSelectionHandler::OnClick)
            .method("OnClickComplete", &TrainSelectionHandler::OnClickComplete)
            .method("TotalCoinInfo", &TrainSelectionHandler::TotalCoinInfo)
            .method("ResetData", &TrainSelectionHandler::ResetData)
            .method("OnButtonClickForTrainChange", &TrainSelectionHandler::OnButtonClickForTrainChange)
            .method("SetCameraToCurrentlySelectedTrain", &TrainSelectionHandler::SetCameraToCurrentlySelectedTrain)
            .method("requestOtherGameLink", &TrainSelectionHandler::requestOtherGameLink)
            .method("goToYouTubeChannel", &TrainSelectionHandler::goToYouTubeChannel)
            .method("enableCameraTouched", &TrainSelectionHandler::enableCameraTouched)
            .method("CheckVideoAdCount", &TrainSelectionHandler::CheckVideoAdCount)
            .method("GetRewardAd", &TrainSelectionHandler::GetRewardAd);
    return table;
}

void TrainSelectionHandler::onEnable() {
    // The stored key is what remembers the reward between visits, so the button is hidden again
    // each time the page is enabled.
    if (stored().getInt(StoredKeys::YoutubeSubscribed) == 1) setShown(youTubeBtn, false);
    ResetData();
    isCamRotation = false;
}

void TrainSelectionHandler::start() {
    // Time scale belongs to the engine and not to a scene, so it is set back here in case an
    // earlier scene left time stopped, as the menu's exit prompt does while it is up.
    engine::Engine::current().time().setTimeScale(1.0f);
    // Read once and handed to both users below, so the picture and the label come from the same
    // set of values. The click handlers ask again, and so pick up a configuration that arrived
    // later.
    const RemoteValues values = remote();
    showPromotionalPicture(values);
    if (SoundManager* s = sound()) {
        s->playBlastSound();
        s->startBackGoundMusic(4);
    }
    prepareRewards(values);
}

// With the source emptied, the result has nothing set, and each user falls back to its own default
// or leaves the scene as built.
TrainSelectionHandler::RemoteValues TrainSelectionHandler::remote() const {
    return remoteValues ? remoteValues() : RemoteValues{};
}

// The advert keeps its place in the atlas and takes the picture's whole size.
void TrainSelectionHandler::showPromotionalPicture(const RemoteValues& values) {
    engine::Image* advert = crossImageSprite.get();
    // Without a configured picture, or without an image to put it on, the advert keeps the sprite
    // the scene gave it.
    if (!values.imgdownloadnow || !advert) return;
    const engine::Rect now = advert->sprite ? advert->sprite->pixels : engine::Rect{};
    // A new sprite is made instead of changing the current one, because sprites are held by shared
    // pointer and another image may be drawing the same one.
    auto picture = std::make_shared<engine::Sprite>();
    picture->texture = values.imgdownloadnow;
    picture->pixels = engine::Rect(now.x, now.y, static_cast<float>(values.imgdownloadnow->width()),
                                   static_cast<float>(values.imgdownloadnow->height()));
    advert->sprite = picture;
    myRect = picture->pixels;
}

void TrainSelectionHandler::prepareRewards(const RemoteValues& values) {
    engine::SettingsStore& keys = stored();
    // The key is 0 until the reward for visiting the other game is paid and 1 afterwards; at 1 the
    // advert stays hidden on later visits.
    if (!keys.hasKey(StoredKeys::OtherGameLinkHit)) keys.setInt(StoredKeys::OtherGameLinkHit, 0);
    if (keys.getInt(StoredKeys::OtherGameLinkHit) == 1) setShown(otherGameAdvt, false);

    // The first garage visit after installing.
    if (!keys.hasKey(StoredKeys::RateDone)) {
        // RateDone stands for the whole block: once it exists, none of these keys is set again, so
        // saved progress is not overwritten. A key added here later would not be created for
        // players who already have RateDone, so it needs a test of its own.
        keys.setInt(StoredKeys::RateDone, 0);
        keys.setInt(StoredKeys::ShareDone, 0);
        keys.setInt(StoredKeys::DownloadOtherGames, 0);
        const std::string* counts[] = {&GameEnums::Train1_video_count, &GameEnums::Train2_video_count,
                                       &GameEnums::Train3_video_count, &GameEnums::Train4_video_count,
                                       &GameEnums::Train5_video_count, &GameEnums::Train6_video_count};
        // Paired with the names above by position: Train1 starts at 0, Train2 at 3 and Train6 at
        // 11. Both lists and the loop's bound of 6 have to change together.
        const int firstCounts[] = {0, 3, 5, 7, 9, 11};
        for (size_t i = 0; i < 6; ++i) keys.setInt(*counts[i], firstCounts[i]);
    }
    const bool shared = keys.getInt(StoredKeys::ShareDone) == 1;
    // The offer goes away only when both halves are done; a player who has rated but not shared
    // still sees it.
    if (keys.getInt(StoredKeys::RateDone) == 1 && shared) setShown(OfferButton, false);

    if (engine::Text* label = rateme_text.get()) label->text = values.rateme_text.value_or(kRateMeText);
    // Later visits in a run pass the pop-up's name on; the dispatcher has no
    // entry for it, so the pop-up stays for the offer button to open.
    if (clickIndex > 0 && !shared) OnClickComplete("rateUsPopUp");
    ++clickIndex;
}

// Adds to the balance in memory and writes the result under both stored keys, so the three agree.
// The label follows by itself: at the next update TotalCoinInfo sees a total that differs from the
// one it last showed. Both callers hold a SettingsTransaction around this, so that the coins are
// saved with the mark that they were paid.
void TrainSelectionHandler::payCoins(int coins) {
    GameManager* store = GameManager::instance.get();
    if (!store) {
        engine::Log::error("TrainSelectionHandler: no progress store to pay " + std::to_string(coins) + " coins into");
        return;
    }
    store->totalCoins = Coins::add(store->totalCoins, coins);
    stored().setInt(StoredKeys::AvailableCoins, store->totalCoins);
    stored().setInt(StoredKeys::TotalCoins, store->totalCoins);
}

void TrainSelectionHandler::requestOtherGameLink() {
    {
        // The reward and the mark that it was paid are saved together: a kill
        // between them neither loses the coins nor pays them twice.
        engine::SettingsTransaction saveTogether(stored());
        // Tested before the mark is set on the next line; the other way round the test would fail
        // even the first time and nothing would be paid. A second visit finds 1 and only opens the
        // page.
        if (stored().getInt(StoredKeys::OtherGameLinkHit) == 0) payCoins(kOtherGameReward);
        stored().setInt(StoredKeys::OtherGameLinkHit, 1);
    }
    // Without an address from the configuration the studio's page in the
    // store lists its other games.
    const std::string address = remote().downloadNow_gotolink.value_or(StoreLinks::developerPage());
    // Opened after the block above has closed the transaction, because opening an address can put
    // the game in the background, where the system may end it.
    engine::Engine::current().urlOpener().open(address);
    setShown(otherGameAdvt, false);
}

// Paid on every use: the button that leads here is gone once the key is set.
void TrainSelectionHandler::goToYouTubeChannel() {
    {
        // The mark and the coins are saved together here too, and the block ends before the
        // address is opened.
        engine::SettingsTransaction saveTogether(stored());
        stored().setInt(StoredKeys::YoutubeSubscribed, 1);
        payCoins(kVideoChannelReward);
    }
    engine::Engine::current().urlOpener().open(StoreLinks::videoChannelPage());
    setShown(youTubeBtn, false);
}

// Opens the store page, records the rating as done and closes the pop-up. Tapping the button is
// enough; nothing here learns whether a rating was given.
void TrainSelectionHandler::rateUs() {
    engine::Engine::current().urlOpener().open(StoreLinks::appDetailsPage());
    stored().setInt(StoredKeys::RateDone, 1);
    setShown(RateUsPopUp, false);
    const std::optional<std::string> unlock = remote().rateme_id;
    // Only a configured text of exactly "0" takes this branch; a missing or different value
    // changes no submarine. The loop starts at 1, so submarine 0 is not written.
    if (unlock && *unlock == "0") {
        if (GameManager* store = GameManager::instance.get())
            for (int i = 1; i < GameManager::kSubmarineCount; ++i) store->SetCurrentValueToDB(i, GAME_STATE::TRAIN_SELECTION);
    }
    click();
}

// Lets swipes move the garage camera. It lasts until the page is enabled again, an arrow is tapped
// or OnButtonClickForTrainChange runs, each of which sets the flag back to false.
void TrainSelectionHandler::enableCameraTouched() { isCamRotation = true; }

void TrainSelectionHandler::CheckVideoAdCount() { engine::Log::debug("TrainSelectionHandler: no rewarded video in the garage"); }

void TrainSelectionHandler::GetRewardAd() { engine::Log::debug("TrainSelectionHandler: a rewarded video pays nothing here"); }

// Results other than Finished are dropped. A finished one goes on to GetRewardAd, which only
// writes to the log.
void TrainSelectionHandler::HandleShowResult(ShowResult result) {
    if (result != ShowResult::Finished) return;
    engine::Log::debug("The ad was successfully shown.");
    GetRewardAd();
}

void TrainSelectionHandler::update() {
    // Polled each frame, so a balance changed anywhere, by a purchase or a reward, reaches the
    // label without the payer knowing about this page.
    TotalCoinInfo();
    const int i = GameEnums::i_CurrentTrainSelected;
    if (engine::GameObject* coin = CoinObj.get()) {
        const GameManager* store = GameManager::instance.get();
        // Submarine 0 never keeps the coin, and the others show it until they are owned. Setting
        // it each frame also takes it away soon after a purchase and corrects ResetData, which
        // shows it for any submarine not owned, 0 included.
        coin->setActive(i != 0 && !(store && store->owns(i)));
    }
    // The back key leaves at once, without the click.
    if (engine::Engine::current().input().backKeyDown()) engine::Engine::current().loadScene(SceneNames::Scene::Menu);
}

void TrainSelectionHandler::onDestroy() {
    // Cleared only if it still points here, since by the time this handler is destroyed another
    // one may already have taken its place.
    if (_instance.get() == this) _instance.reset();
}

void TrainSelectionHandler::OnClick(std::string _click) {
    // One purchase at a time: a second tap on Buy before the first has taken effect would buy
    // again, or buy whatever an arrow tapped in between puts on show.
    if (_click == "buyBtn") {
        if (purchasePending_) return;
        purchasePending_ = true;
    }
    startCoroutine(ieOnClick(std::move(_click)));
}

// The name is taken by value so that it lives in the coroutine's own frame; a reference would
// point at a string that is gone once the wait is over.
engine::Coroutine TrainSelectionHandler::ieOnClick(std::string _click) {
    co_await engine::seconds(kClickDelay);
    OnClickComplete(_click);
}

// Can also be called directly, which skips both the delay and the guard on Buy in OnClick. A name
// missing from the map is ignored without a message. A new button needs an entry here and a member
// function without arguments.
void TrainSelectionHandler::OnClickComplete(std::string _click) {
    using Action = void (TrainSelectionHandler::*)();
    static const std::map<std::string, Action, std::less<>> actions = {
        {"buyBtn", &TrainSelectionHandler::buy},
        {"BTN_BACK", &TrainSelectionHandler::back},
        {"leftArrow", &TrainSelectionHandler::stepLeft},
        {"rightArrow", &TrainSelectionHandler::stepRight},
        {"playBtn", &TrainSelectionHandler::play},
        {"TEX_COINS_PLUS", &TrainSelectionHandler::coinsPlus},
        {"RateUs", &TrainSelectionHandler::rateUs},
    };
    auto it = actions.find(_click);
    if (it == actions.end()) return;
    (this->*(it->second))();
}

void TrainSelectionHandler::buy() {
    // Cleared before anything else, so that every way through, including an owned submarine, a
    // missing price or no store, leaves Buy usable again.
    purchasePending_ = false;
    const int i = GameEnums::i_CurrentTrainSelected;
    if (GameManager* store = GameManager::instance.get()) {
        // An owned submarine is not sold again: the tap only clicks.
        if (store->owns(i)) {
            engine::Log::debug("TrainSelectionHandler: submarine " + std::to_string(i) + " is owned already");
        } else if (i < 0 || static_cast<size_t>(i) >= trainPrice.size()) {
            // The scene fills trainPrice, so it can be shorter than the row of submarines: with
            // five prices, submarine 5 stops here instead of reading past the end.
            engine::Log::error("TrainSelectionHandler: no price for submarine " + std::to_string(i));
        } else {
            store->RequestToBuyTrain(trainPrice[static_cast<size_t>(i)], i, GAME_STATE::TRAIN_SELECTION);
        }
    }
    click();
}

void TrainSelectionHandler::back() {
    // Back and coinsPlus load the same menu scene and differ only in this index, 0 here and 2
    // there. It is static, so it outlasts the garage.
    GameEnums::iMenuEnableIndex = 0;
    startCoroutine(RequestToLoadNextScene(0.0f, "", SceneNames::Scene::Menu));
    click();
}

void TrainSelectionHandler::coinsPlus() {
    GameEnums::iMenuEnableIndex = 2;
    startCoroutine(RequestToLoadNextScene(0.0f, "", SceneNames::Scene::Menu));
    click();
}

void TrainSelectionHandler::play() {
    startCoroutine(RequestToLoadNextScene(0.0f, "", SceneNames::Scene::LevelSelection));
    click();
}

// Notes the submarine being left before moving, so that ResetData knows which one to hide: from 3,
// previousLevel becomes 3 and the selection 2. At 0 neither changes and the blast stays silent.
void TrainSelectionHandler::stepLeft() {
    const int i = GameEnums::i_CurrentTrainSelected;
    if (i >= 1) {
        previousLevel = i;
        GameEnums::i_CurrentTrainSelected = i - 1;
        if (SoundManager* s = sound()) s->playBlastSound();
    }
    afterStep();
}

void TrainSelectionHandler::stepRight() {
    const int i = GameEnums::i_CurrentTrainSelected;
    // The last index is one less than the count: with six submarines the final step is from 4 to
    // 5, and at 5 the arrow changes nothing.
    if (i < submarineCount() - 1) {
        previousLevel = i;
        GameEnums::i_CurrentTrainSelected = i + 1;
        if (SoundManager* s = sound()) s->playBlastSound();
    }
    afterStep();
}

// Whether or not the arrow stepped, the page is drawn again and clicks.
void TrainSelectionHandler::afterStep() {
    ResetData();
    isCamRotation = false;
    click();
    CheckVideoAdCount();
}

void TrainSelectionHandler::TotalCoinInfo() {
    const GameManager* store = GameManager::instance.get();
    // Does nothing while the total is the one last shown, so the label is rebuilt and the setting
    // written only on a change, not every frame.
    if (!store || store->totalCoins == tempTotalCoins) return;
    tempTotalCoins = store->totalCoins;
    if (engine::Text* label = totalCoins.get()) label->text = std::to_string(tempTotalCoins);
    engine::Engine::current().settings().setInt(GameEnums::TotalCoins, tempTotalCoins);
}

// Draws the whole page from the current selection and can be repeated freely. A caller that moves
// the selection must set previousLevel first, as the arrow steps do, or the submarine left behind
// stays visible.
void TrainSelectionHandler::ResetData() {
    const int i = GameEnums::i_CurrentTrainSelected;
    const GameManager* store = GameManager::instance.get();
    if (store)
        if (engine::Text* label = totalCoins.get()) label->text = std::to_string(store->totalCoins);
    // Set before the lock's coroutine is started, because that coroutine reads it, as do the
    // buttons below. Without a store it is false, so the page offers Buy and not Play.
    isPlayBtnEnable = store && store->owns(i);
    startCoroutine(ieRequestToLockTexture());
    setShown(playBtn, isPlayBtnEnable);
    setShown(buyBtn, !isPlayBtnEnable);
    setShown(entry(tankPrice, i), !isPlayBtnEnable);
    setShown(CoinObj, !isPlayBtnEnable);
    // Hiding comes before showing because both indices can be the same, for instance 0 and 0; in
    // the opposite order the selected submarine would end up hidden. When an arrow at the end of
    // the row does not step, this hides one that is hidden already.
    setShown(entry(tanks, previousLevel), false);
    setShown(entry(tankDetails, previousLevel), false);
    // Started on every redraw, even when the arrow did not step; leaving particleEffect empty
    // turns the effect off.
    if (!particleEffect.empty()) engine::Engine::current().instantiateAsBuilt(particleEffect);
    setShown(entry(tanks, i), true);
    setShown(entry(tankDetails, i), true);
    // Each arrow shows only where a step is possible. With six submarines the left one is hidden
    // at 0 and the right one at 5, matching the limits in stepLeft and stepRight.
    setShown(leftArrow, i > 0);
    setShown(rightArrow, i <= submarineCount() - 2);
}

void TrainSelectionHandler::OnButtonClickForTrainChange() {
    ResetData();
    isCamRotation = false;
}

// The garage camera frames every submarine the same way; nothing to move.
void TrainSelectionHandler::SetCameraToCurrentlySelectedTrain() {}

engine::Coroutine TrainSelectionHandler::RequestToLoadNextScene(float levelTime, std::string /*levelName*/,
                                                                std::string nextLevelLoad) {
    // The scene's name is kept in shared state and read again after the wait, so if two requests
    // overlap, the later name is the one loaded.
    GameEnums::sSceneToBeLoaded = std::move(nextLevelLoad);
    co_await engine::seconds(levelTime);
    // Straight to the scene: the menus are light enough to need no loading page.
    engine::Engine::current().loadScene(GameEnums::sSceneToBeLoaded);
}

// Makes the lock blink on each redraw: off at first, then back on if the submarine is still not
// owned. The flag is read after the wait, not before, so stepping from a locked submarine to an
// owned one in the meantime leaves the lock off.
engine::Coroutine TrainSelectionHandler::ieRequestToLockTexture() {
    setShown(lockTexture, false);
    co_await engine::seconds(kLockBlink);
    if (!isPlayBtnEnable) setShown(lockTexture, true);
}
