#pragma once
// The garage: shows one submarine at a time with its detail panel, steps
// through them with the arrows, buys the one on show with coins and starts
// play with an owned one. The index on show is the run-wide selection
// (GameEnums::i_CurrentTrainSelected) that the level uses. It also pays the
// one-time rewards for opening the studio's video channel (3000 coins) and
// the other-game link (5000 coins), and runs the rating pop-up. One per
// garage scene; the progress store reaches it through Instance().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SelectionTrainScript.h"

class TrainSelectionHandler : public engine::Component {
public:
    // The garage of the loaded scene, or null outside the garage. Looked up
    // again once the scene that held the last one is gone.
    static TrainSelectionHandler* Instance();

    static constexpr double kClickDelay = 0.25;  // seconds from a button press to its effect
    static constexpr double kLockBlink = 0.1;    // seconds the lock stays off on each refresh
    static constexpr int kVideoChannelReward = 3000;  // coins, once per install
    static constexpr int kOtherGameReward = 5000;     // coins, once per install
    // The rating pop-up's text when the remote configuration gives none.
    static constexpr const char* kRateMeText = "If you like our game, Please Rate Us! Thank You!";

    // What the studio's remote configuration tells the garage. An empty value
    // is one the configuration does not give.
    struct RemoteValues {
        std::optional<std::string> rateme_text;           // the rating pop-up's text
        std::optional<std::string> rateme_id;             // "0": rating the game unlocks every submarine
        std::optional<std::string> downloadNow_gotolink;  // the address of the other game
        std::shared_ptr<engine::Texture> imgdownloadnow;  // the promotional picture for the advert
    };
    // Where the garage asks for them: the remote configuration's reader
    // (fromRemoteConfiguration) unless something else is put here. Empty, or
    // values without a value, mean the garage uses its own text and picture.
    static std::function<RemoteValues()> remoteValues;
    // The reader's remote texts, and the picture of the reader in the scene, if any.
    static RemoteValues fromRemoteConfiguration();

    // How a rewarded video ended, as the video-ad service reports it.
    enum class ShowResult { Failed, Skipped, Finished };

    // Garage starts in this run (0 at launch).
    static int32_t clickIndex;

    // One entry per submarine index; an entry may be empty.
    std::vector<engine::Ref<engine::GameObject>> tanks;        // the model on the stage
    std::vector<engine::Ref<engine::GameObject>> tankDetails;  // its name and figures
    std::vector<engine::Ref<engine::GameObject>> tankPrice;    // its price, shown while not owned
    std::vector<int> trainPrice;                               // coins, per index
    // One marker per submarine the garage steps through: their count is the
    // number of submarines, indices 0 to count - 1.
    std::vector<engine::Ref<SelectionTrainScript>> trainSelectRef;
    engine::Ref<engine::Button> leftArrow;
    engine::Ref<engine::Button> rightArrow;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Image> lockTexture;  // over a submarine not owned
    engine::Ref<engine::Text> totalCoins;    // the coin balance
    engine::Ref<engine::GameObject> CoinObj;  // the coin beside the price
    std::string particleEffect;               // template spawned on every refresh
    engine::Ref<engine::GameObject> NEC;      // the not-enough-coins notice
    engine::Ref<engine::Text> rateme_text;             // the rating pop-up's text
    engine::Ref<engine::GameObject> RateUsPopUp;       // the rating pop-up; "RateUs" closes it
    engine::Ref<engine::GameObject> OfferButton;       // opens the pop-up; gone once rated and shared
    engine::Ref<engine::GameObject> otherGameAdvt;     // the other-game advert, gone once used
    engine::Ref<engine::Image> crossImageSprite;       // the advert's picture
    engine::Ref<engine::GameObject> youTubeBtn;        // the video-channel button, gone once used
    engine::Rect myRect;                               // pixels: the last promotional sprite made

    bool isPlayBtnEnable = false;  // the submarine on show is owned
    int previousLevel = 0;         // the submarine index shown before the last step
    int tempTotalCoins = 0;        // the balance last written to the label
    bool isCamRotation = false;    // whether the garage camera follows swipes

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Every garage button calls this with its own name; the effect follows
    // kClickDelay later, each press on its own.
    void OnClick(std::string _click);
    void OnClickComplete(std::string _click);
    void TotalCoinInfo();
    void ResetData();
    void OnButtonClickForTrainChange();
    void SetCameraToCurrentlySelectedTrain();
    // Pays the other-game reward the first time, then opens the game's address.
    void requestOtherGameLink();
    // Pays the video-channel reward and opens the channel.
    void goToYouTubeChannel();
    // Lets the camera follow swipes until the page is next drawn again.
    void enableCameraTouched();
    // Rewarded-video hooks: the garage offers no video, so these only log.
    void CheckVideoAdCount();
    void GetRewardAd();
    // The video-ad service's completion callback (nothing registers it yet).
    void HandleShowResult(ShowResult result);
    engine::Coroutine RequestToLoadNextScene(float levelTime, std::string levelName, std::string nextLevelLoad);
    engine::Coroutine ieRequestToLockTexture();

private:
    static engine::Ref<TrainSelectionHandler> _instance;

    engine::Coroutine ieOnClick(std::string _click);
    bool purchasePending_ = false;  // a Buy tap waits for its effect
    int submarineCount() const { return static_cast<int>(trainSelectRef.size()); }
    void buy();
    void back();
    void stepLeft();
    void stepRight();
    void play();
    void coinsPlus();
    void rateUs();
    void payCoins(int coins);
    RemoteValues remote() const;
    void showPromotionalPicture(const RemoteValues& values);
    void prepareRewards(const RemoteValues& values);
    void afterStep();
};
