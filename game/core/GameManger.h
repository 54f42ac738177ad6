#pragma once
// The level controller, the hub of every level scene: it activates the
// chosen submarine, collects the enemies, runs the countdown, pauses and
// resumes on the back key and the pause buttons (and pauses when the window
// loses focus), opens the won and failed
// pages with their music, and leaves for the next scene. Not to be confused
// with the progress store, GameManager.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

enum class GameState { ingameState = 0, levelFailedState = 1, levelWinState = 2, gameWinState = 3, pauseState = 4 };

class GameManger : public engine::Component {
public:
    static engine::Ref<GameManger> instance;

    // Scene inputs.
    std::vector<engine::Ref<engine::GameObject>> tankList = std::vector<engine::Ref<engine::GameObject>>(10);
    int LevelTime = 150;  // seconds on the countdown
    bool isTutorialFinish = true;
    engine::Ref<engine::Text> timmerText;
    engine::Ref<engine::GameObject> levelCompletePage;
    engine::Ref<engine::GameObject> levelFailedPage;
    engine::Ref<engine::GameObject> pausePage;
    engine::Ref<engine::GameObject> allMusicsStagepieces;
    engine::Ref<engine::GameObject> enemyGroupStagepiece;
    std::string airForceBlastEffect;  // template name
    engine::Ref<engine::GameObject> airSupportTxt;
    engine::Ref<engine::GameObject> Bino;
    engine::Ref<engine::GameObject> cam2;
    engine::Ref<engine::Image> playerHealthBar;  // its fill, 0 to 1, is the submarine's health; the level is lost below 0.1
    std::string missileHitEffect;                // template spawned on the submarine at each hit by enemy fire
    engine::Ref<engine::GameObject> playerBulletHitEffectFadeIn;   // the screen flash's first half
    engine::Ref<engine::GameObject> playerBulletHitEffectFadeOut;  // the screen flash's second half
    // Tutorial dummy controls that the missile button switches; each may be absent.
    engine::Ref<engine::Image> JoystickButtonDummy;
    engine::Ref<engine::GameObject> jOYsTICKiMAGE;
    engine::Ref<engine::GameObject> JoyTExt;
    engine::Ref<engine::GameObject> DummyAttackoff;
    engine::Ref<engine::GameObject> DummyAttacktextoff;

    // Run-time state.
    GameState buttonClick = GameState::ingameState;
    int tankNo = 0;
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<engine::GameObject> BinoCamActive;
    std::vector<engine::Ref<engine::GameObject>> enemiesObj;
    int start_time = 0;
    int temp_time = 0;
    int min = 0;
    int sec = 0;
    int enemiesKilledInCurrentLevel = 0;
    int coinsInCurrentLevel = 0;
    int BonusCoins = 0;
    int count = -1;
    // Shield points per submarine index, filled at start from kShieldPoints:
    // enemy fire's damage is divided by the active submarine's entry.
    std::map<int, int> playerSheild;
    // Submarines 0 to 5, from the lightest hull to the heaviest.
    static constexpr std::array<int, GameManager::kSubmarineCount> kShieldPoints = {60, 90, 120, 150, 180, 210};
    static constexpr double kFailBelow = 0.1;           // health bar fill under which the level is lost
    static constexpr double kHitFlashHalf = 0.8;        // seconds of game time of each half of the hit flash
    static constexpr double kBodyHold = 0.1;            // seconds of game time a struck body is held still
    // The air-strike sweep: running, the next entry of enemiesObj it visits,
    // and the game time (seconds) of its last step. The time is kept in double
    // like the game clock: rounded to float, late in a level a step would
    // often wait a frame longer than 0.7 s.
    bool showAirForceBlastEffect = false;
    int enemyIndex = 0;
    double tempTime = 0.0;
    static constexpr double kSweepStep = 0.7;  // seconds of game time between two strikes

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void showLevelWinPopUp();
    void showLevelFailPopUp();
    void showGameWinPopUp();
    void showLevelFailPopUpAfterUpgradePopUp();
    void showPausePage();
    void resumeLevel();
    void startNextLevel();
    void restartLevel();
    void homePage();
    void upgradePopUpgradeBtn();
    void upgradePopUpNextBtn();
    // Credits the reward the level earned when its result page opened (the
    // figure the page leaves in CollectedCoins), once; with none owed, the
    // plain refresh of the progress store.
    void late();
    void BinoCularOnClick();
    void Get3xCoins();
    void Get3xCoinsOnClick() {}
    void Get3xclosebtn() {}
    void Bonus();
    void timmerFunctionality();
    // The air strike's lead-in, started by name by the gun controller.
    engine::Coroutine showBlastEffect();
    // One strike of the sweep (or its end), at least kSweepStep after the last.
    void airForceSweepStep();
    // The missile button's switch of the tutorial dummies, and its blast sound.
    void HeadAttack();
    // Relays of the weapon buttons to the active submarine's gun and turret.
    void gunFire();
    void smallGunFireDown();
    void smallGunFireUp();
    void callAirForce();
    void requestToTurnGunLeft();
    void requestToTurnGunRight();
    void requestToTurnGunStop();
    // Enemy fire on the submarine, called by name by the enemies' bullets and
    // missiles. One hit of damage `healthValue` lowers the health bar by
    // healthValue / shield; this ignores the level's state, so a late hit can
    // still open the failed page.
    void playerHealthBarStatus(float healthValue);
    // The hit flash: the hit effect on the submarine, then the two halves of
    // the screen flash, kHitFlashHalf each. Every hit runs its own copy.
    engine::Coroutine showPlayerHitEffect();
    // Releases a body that enemy fire made kinematic and froze, kBodyHold
    // after: it moves and turns about the vertical again, but never rolls or pitches.
    engine::Coroutine Close(engine::Ref<engine::GameObject> xyz);

    // Leaving the level by any way (Next, Restart, Home, the upgrade pop-up,
    // the game closing or the system ending it): credits the reward now if
    // `late` has not run yet, and `late` then never comes.
    void creditBeforeLeaving();

    // Whether the level-complete or the level-failed page is open.
    bool resultPageOpen() const;

    // The countdown label for a remaining time: "02 : 30".
    static std::string formatTimer(int minutes, int seconds);

private:
    int engineSeconds() const;
    void muteMusic(bool mute);
    // A result page opened: the boat's part in the level is over, and a
    // machine gun still held stops firing (its button must be pressed again).
    void endPlayForPage();
    // A result page opened with this reward due: `late` credits it
    // kLateCredit seconds on, unless the player leaves first. A won level's
    // reward still owed is kept when a failed page opens over it.
    void oweReward(int coins, bool won);
    static constexpr double kLateCredit = 5.0;
    std::optional<int> owedReward_;
    bool owedForWin_ = false;
};
