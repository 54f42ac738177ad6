/*
 * Runs one level from scene load to departure. awake and start gather the submarine, the enemies
 * and the clock, then update drives the countdown and the air-strike sweep while buttonClick is
 * ingameState. The level ends through a win, an expired countdown or a health bar that falls too
 * low; the page opened then records a reward through oweReward. That reward reaches the progress
 * store once, either by the delayed late or by creditBeforeLeaving, whichever comes first, so a
 * new way out of the level must credit before it loads a scene.
 */
#include "game/core/GameManger.h"

#include "engine/core/FieldTable.h"
#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/Coins.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/OptionalObject.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/enemies/EnemyScript.h"
#include "game/player/Launcher.h"
#include "game/player/MainGunMovementScript.h"
#include "game/player/VexTankGunController.h"
#include "game/screens/LC_Script.h"
#include "game/screens/LF_Script.h"
#include "game/services/FBAds.h"
#include "game/services/SoundManager.h"
#include "game/services/StoreLinks.h"

// Set by the newest controller in awake and emptied in onDestroy, so it can be empty between
// levels and has to be tested before use.
engine::Ref<GameManger> GameManger::instance;

// A submarine added to the garage without its shield would leave a zero at
// the end of the table and empty the health bar at the first hit.
static_assert(std::ranges::none_of(GameManger::kShieldPoints, [](int points) { return points <= 0; }),
              "every submarine the garage offers needs its shield points");

namespace {
engine::Engine& eng() { return engine::Engine::current(); }

// Pattern "00": at least two digits, a minus sign in front when negative.
std::string twoDigits(int value) {
    // Sixteen characters hold the sign, the ten digits of the largest int and the terminator. The
    // sign is written separately because the width in %02d counts it: -5 gives "-05" here, where a
    // plain %02d would give "-5".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return buffer;
}
}  // namespace

// Binds strings to methods for callers that know only a name. The strings are a contract:
// oweReward schedules "late" by this spelling and the gun controller starts "showBlastEffect" by
// it, so a renamed method must keep its entry or have its callers changed too. The table is built
// on the first call and shared by all instances.
const engine::MethodTable& GameManger::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<GameManger>()
                                                 .method("late", &GameManger::late)
                                                 .method("showLevelWinPopUp", &GameManger::showLevelWinPopUp)
                                                 .method("showLevelFailPopUp", &GameManger::showLevelFailPopUp)
                                                 .method("showPausePage", &GameManger::showPausePage)
                                                 .method("resumeLevel", &GameManger::resumeLevel)
                                                 .method("startNextLevel", &GameManger::startNextLevel)
                                                 .method("restartLevel", &GameManger::restartLevel)
                                                 .method("homePage", &GameManger::homePage)
                                                 .method("upgradePopUpgradeBtn", &GameManger::upgradePopUpgradeBtn)
                                                 .method("upgradePopUpNextBtn", &GameManger::upgradePopUpNextBtn)
                                                 .method("BinoCularOnClick", &GameManger::BinoCularOnClick)
                                                 .method("Get3xCoins", &GameManger::Get3xCoins)
                                                 .method("Get3xCoinsOnClick", &GameManger::Get3xCoinsOnClick)
                                                 .method("Get3xclosebtn", &GameManger::Get3xclosebtn)
                                                 .method("showBlastEffect", &GameManger::showBlastEffect)
                                                 .method("HeadAttack", &GameManger::HeadAttack)
                                                 .method("gunFire", &GameManger::gunFire)
                                                 .method("smallGunFireDown", &GameManger::smallGunFireDown)
                                                 .method("smallGunFireUp", &GameManger::smallGunFireUp)
                                                 .method("callAirForce", &GameManger::callAirForce)
                                                 .method("requestToTurnGunLeft", &GameManger::requestToTurnGunLeft)
                                                 .method("requestToTurnGunRight", &GameManger::requestToTurnGunRight)
                                                 .method("requestToTurnGunStop", &GameManger::requestToTurnGunStop)
                                                 .method("playerHealthBarStatus", &GameManger::playerHealthBarStatus)
                                                 .method("showPlayerHitEffect", &GameManger::showPlayerHitEffect)
                                                 .method("Close", &GameManger::Close);
    return table;
}

std::string GameManger::formatTimer(int minutes, int seconds) {
    return twoDigits(minutes) + " " + ":" + " " + twoDigits(seconds);
}

// Drops the fraction of the game clock, so 12.9 s counts as 12. start_time and the current time
// are both read through here, which keeps the countdown in whole seconds.
int GameManger::engineSeconds() const { return static_cast<int>(world().time().time()); }

void GameManger::awake() {
    instance = this;
    tankNo = GameEnums::i_CurrentTrainSelected;
    // tankList has ten slots by default and any of them may be empty, while the selection comes
    // from outside the level. An index out of range or an empty slot activates nothing, but tankNo
    // keeps its value and playerHealthBarStatus checks it again.
    if (tankNo >= 0 && tankNo < static_cast<int>(tankList.size())) {
        if (engine::GameObject* tank = tankList[static_cast<size_t>(tankNo)].get()) {
            tank->setActive(true);
            engine::Log::info("At sea in " + tank->name());
        }
    }
    // Both lookups are kept as handles for the rest of the level. The camera is fetched here,
    // before start switches it off, and the player after the chosen submarine has been activated.
    BinoCamActive = world().findWithTag(SceneNames::Tag::BinocularCamera);
    playerObj = world().findWithTag(SceneNames::Tag::Player);
}

void GameManger::onDestroy() {
    // The player closed the game on a result page: the coins it showed are
    // theirs, as if they had pressed Next.
    creditBeforeLeaving();
    // With two scenes overlapping, a newer controller may already have taken the slot in its
    // awake; clearing it unconditionally would leave that level without its controller.
    if (instance.get() == this) instance.reset();
}

void GameManger::start() {
    // The enemy group is switched on before the tag searches below, so its members are active when
    // they are collected.
    setActiveIfPresent(enemyGroupStagepiece, true);
    if (auto* bino = BinoCamActive.get()) bino->setActive(false);
    for (size_t i = 0; i < kShieldPoints.size(); ++i) playerSheild[static_cast<int>(i)] = kShieldPoints[i];
    // The sweep visits enemiesObj in this order: first those tagged Enemy, then the standing ones.
    // The list is filled once, so an enemy spawned later is not struck by the sweep.
    for (engine::GameObject* o : world().findAllWithTag(SceneNames::Tag::Enemy)) enemiesObj.emplace_back(o);
    for (engine::GameObject* o : world().findAllWithTag(SceneNames::Tag::StandingEnemy)) enemiesObj.emplace_back(o);
    // Must be above zero before the first update, because timmerFunctionality takes zero or less
    // as time run out. While isTutorialFinish is false it stays at this value and the level cannot
    // time out.
    temp_time = LevelTime;
    if (isTutorialFinish) start_time = engineSeconds();
}

void GameManger::muteMusic(bool mute) {
    // The sound manager has already muted the music this frame when the switch
    // is off; unmuting it here would let it be heard until its next frame.
    if (auto* sound = SoundManager::instance.get())
        if (auto* music = sound->BackGroundSource.get()) music->setMute(mute || !SoundManager::isSoundOn());
}

void GameManger::update() {
    auto isActive = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };
    if (eng().input().backKeyDown()) {
        // The page itself decides between resume and pause, not buttonClick. An absent page counts
        // as closed, so the back key then pauses.
        if (isActive(pausePage)) {
            resumeLevel();
        } else {
            showPausePage();
        }
    } else if (isActive(levelCompletePage) || isActive(levelFailedPage)) {
        muteMusic(true);
        setActiveIfPresent(enemyGroupStagepiece, false);
    }
    // The player switched away: the level waits on the pause page, as a
    // phone game does; coming back leaves it paused until Resume.
    if (eng().input().appFocusLost() && buttonClick == GameState::ingameState) showPausePage();
    // Tested after the back key and the focus loss, so a pause made in this frame already stops
    // the countdown and the sweep. Any other state, a result page's included, holds both as well.
    if (buttonClick != GameState::ingameState) return;
    timmerFunctionality();
    // A hair of slack so that 42 frames of 1/60 s count as the 0.7 s they are,
    // despite the rounding of the clock's running sum.
    if (showAirForceBlastEffect && world().time().time() - tempTime + 1e-9 >= kSweepStep) airForceSweepStep();
}

// Leads in for one second of game time, with the sound at 0.4 s, then hands over to update. The
// first strike comes one kSweepStep later, about 1.7 s after the start.
engine::Coroutine GameManger::showBlastEffect() {
    co_await engine::seconds(0.4);
    if (auto* sound = SoundManager::instance.get()) sound->playAirForceMusic();
    co_await engine::seconds(0.6);
    // The flag and the time are set with no wait between them, so update cannot see the sweep
    // running with the time of an earlier strike.
    showAirForceBlastEffect = true;
    tempTime = world().time().time();
}

void GameManger::airForceSweepStep() {
    // The end takes a step of its own: with three entries the strikes fall 0.7, 1.4 and 2.1 s
    // after the lead-in and the sweep closes at 2.8 s. Resetting the index lets the next air
    // strike begin at the first enemy; an empty list ends at the first step.
    if (enemyIndex >= static_cast<int>(enemiesObj.size())) {
        enemyIndex = 0;
        showAirForceBlastEffect = false;
        return;
    }
    // An enemy already sunk leaves an empty handle. Its entry is skipped but still uses up a step,
    // so the pace does not depend on who is left.
    if (engine::GameObject* enemy = enemiesObj[static_cast<size_t>(enemyIndex)].get()) {
        if (!airForceBlastEffect.empty())
            eng().instantiate(airForceBlastEffect, enemy->transform().position(), transform().rotation());
        if (auto* sound = SoundManager::instance.get()) sound->playBlastSoundAt(enemy->transform().position());
        engine::Log::info("Air strike on " + enemy->name());
        // Ships and emplacements each carry their own damage entry under this name.
        for (const auto& c : enemy->components())
            if (c->hasMethod("enemyHelathBar")) {
                // The string tells the enemy what kind of hit this is. The break after it keeps
                // one strike to one damage call, even if several components offer the method.
                c->call("enemyHelathBar", std::string("airForce"));
                break;
            }
    }
    // Taken from the current frame rather than advanced by 0.7, so a long frame delays the
    // following strikes instead of letting them bunch up.
    tempTime = world().time().time();
    ++enemyIndex;
}

void GameManger::gunFire() {
    if (auto* gun = VexTankGunController::instance.get()) gun->Shooting();
}

void GameManger::smallGunFireDown() {
    if (auto* gun = VexTankGunController::instance.get()) gun->smallGunBtnDown();
}

void GameManger::smallGunFireUp() {
    if (auto* gun = VexTankGunController::instance.get()) gun->smallGunBtnUp();
    // Stops the sound even when there is no gun to release. endPlayForPage relies on this to
    // silence a burst as a result page opens.
    if (auto* sound = SoundManager::instance.get()) sound->stopMachineGun();
}

void GameManger::callAirForce() {
    if (auto* gun = VexTankGunController::instance.get()) gun->callAirForce();
    setActiveIfPresent(airSupportTxt, false);
}

void GameManger::requestToTurnGunLeft() {
    if (auto* turret = MainGunMovementScript::instance.get()) turret->turnLeft();
}

void GameManger::requestToTurnGunRight() {
    if (auto* turret = MainGunMovementScript::instance.get()) turret->turnRight();
}

void GameManger::requestToTurnGunStop() {
    if (auto* turret = MainGunMovementScript::instance.get()) turret->defaultState();
}

// The hit is heard first, even if no bar or shield is found afterwards. The fill then drops by
// damage over shield: 15 points cost submarine 0, with 60, a quarter of the bar, and submarine 5,
// with 210, about 0.07.
void GameManger::playerHealthBarStatus(float healthValue) {
    if (auto* sound = SoundManager::instance.get()) {
        if (engine::GameObject* player = playerObj.get())
            sound->playBlastSoundAt(player->transform().position());
        else
            sound->playBlastSound();
    }
    // Uses find because operator[] would insert a zero entry for an unknown submarine.
    auto shield = playerSheild.find(tankNo);
    if (shield == playerSheild.end() || shield->second <= 0) {
        // The garage offers no such submarine; a division by nothing would
        // empty the bar at the first hit.
        engine::Log::error("GameManger: no shield for submarine " + std::to_string(tankNo));
        return;
    }
    engine::Image* bar = playerHealthBar.get();
    if (!bar) return;
    bar->setFillAmount(bar->fillAmount() - healthValue / static_cast<float>(shield->second));
    // The bound is strict. From a full bar with shield 60, 54 points leave about 0.1 and play goes
    // on, while 55 leave about 0.083 and open the failed page.
    if (static_cast<double>(bar->fillAmount()) < kFailBelow) showLevelFailPopUp();
}

// The effect on the submarine needs both a player and a template, but the screen flash runs
// without them. One hit's flash lasts 1.6 s of game time, its second half switched on as the first
// goes off.
engine::Coroutine GameManger::showPlayerHitEffect() {
    if (engine::GameObject* player = playerObj.get(); player && !missileHitEffect.empty())
        eng().instantiate(missileHitEffect, player->transform().position(), player->transform().rotation());
    setActiveIfPresent(playerBulletHitEffectFadeIn, true);
    co_await engine::seconds(kHitFlashHalf);
    setActiveIfPresent(playerBulletHitEffectFadeIn, false);
    setActiveIfPresent(playerBulletHitEffectFadeOut, true);
    co_await engine::seconds(kHitFlashHalf);
    setActiveIfPresent(playerBulletHitEffectFadeOut, false);
}

// The handle is taken by value so that the coroutine owns a copy across the wait; a reference
// could outlive the caller's variable. The object is looked up only after the wait, since it may
// be destroyed in the meantime.
engine::Coroutine GameManger::Close(engine::Ref<engine::GameObject> xyz) {
    engine::Log::debug("IEMURATOR......................1");
    co_await engine::seconds(kBodyHold);
    engine::Log::debug("IEMURATOR......................2");
    engine::GameObject* body = xyz.get();
    if (!body) co_return;  // sunk or removed while held
    if (auto* rb = body->getComponent<engine::RigidBody>()) {
        rb->setKinematic(false);
        rb->setConstraints(engine::RigidBodyConstraints::None);
        // The constraints are cleared first and then set to just these two axes, so nothing of the
        // earlier freeze remains.
        rb->setConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
    }
}

void GameManger::HeadAttack() {
    if (auto* launcher = Launcher::instance.get()) launcher->FireMissile();
    if (auto* sound = SoundManager::instance.get()) sound->playBlastSound();
    // Runs only while the dummy joystick is still disabled, so the first missile brings the
    // controls up and later ones skip this. The two attack dummies below are hidden at every
    // press.
    if (auto* dummy = JoystickButtonDummy.get(); dummy && !dummy->enabled()) {
        dummy->setEnabled(true);
        setActiveIfPresent(jOYsTICKiMAGE, true);
        setActiveIfPresent(JoyTExt, true);
    }
    setActiveIfPresent(DummyAttackoff, false);
    setActiveIfPresent(DummyAttacktextoff, false);
}

// Recomputes the remaining time from the clock instead of subtracting frame times, so no rounding
// builds up. With LevelTime 150, start_time 12 and the clock at 27, 135 s remain: min is 2 and sec
// is 15.
void GameManger::timmerFunctionality() {
    // Tests the value left by the previous call. When the remainder reaches zero the label still
    // shows it for that frame, and the failure follows at the next call.
    if (temp_time > 0) {
        if (buttonClick != GameState::levelFailedState && isTutorialFinish) {
            int remaining = LevelTime + start_time - engineSeconds();
            temp_time = remaining;
            min = remaining / 60;
            sec = remaining % 60;
            // True from nine seconds down to zero, and the sound is requested at every call in
            // that span, not once a second.
            if (min == 0 && sec <= 9)
                if (auto* sound = SoundManager::instance.get()) sound->playTimmer();
        }
        if (auto* label = timmerText.get()) label->text = formatTimer(min, sec);
        return;
    }
    if (buttonClick == GameState::levelWinState) return;
    // Leaving ingameState makes update return before it gets here again, so an expired countdown
    // opens the failed page once.
    buttonClick = GameState::levelFailedState;
    engine::Log::debug("Timer OFF");
    showLevelFailPopUp();
}

void GameManger::showLevelWinPopUp() {
    engine::Log::debug("Submarine Popup LC");
    // Advances at each call, so a win must be reported once. Winning level 3 makes this 4, and the
    // unlock test below compares that new number.
    GameEnums::iCurrentLevel += 1;
    auto& settings = eng().settings();
    // Before the level selection has been visited the count is still absent;
    // its first value is 1, level 1 being open from the start.
    int unlocked = settings.getInt(StoredKeys::UnlockedLevels, 1);
    // Winning level 3 with three levels unlocked raises the count to 4; replaying level 1 gives 2
    // against 3 and changes nothing. The count grows by one at a time, whatever the gap.
    if (unlocked < GameEnums::iCurrentLevel) {
        settings.setInt(StoredKeys::UnlockedLevels, unlocked + 1);
        engine::Log::debug("Increase Level: " + std::to_string(unlocked + 1));
    }
    // Stops the countdown in update, so min and sec keep the time left at the win. The reward
    // below is computed from them: 1 minute 5 seconds counts as 65.
    buttonClick = GameState::levelWinState;
    if (auto* sound = SoundManager::instance.get()) sound->playLevelWinMusic();
    muteMusic(false);
    setActiveIfPresent(levelCompletePage, true);
    endPlayForPage();
    // The reward is what the level earned as it ended; the page shows the same figure.
    oweReward(LC_Script::reward(enemiesKilledInCurrentLevel, EnemyScript::killReward(eng().activeSceneName()),
                                min * 60 + sec),
              true);
}

void GameManger::showLevelFailPopUp() {
    engine::Log::info("Level failed");
    buttonClick = GameState::levelFailedState;
    if (auto* sound = SoundManager::instance.get()) sound->playLevelFailedMusic();
    muteMusic(false);
    setActiveIfPresent(levelFailedPage, true);
    endPlayForPage();
    // Only in the first two levels does this path owe a reward itself. The path through
    // upgradePopUpNextBtn owes one at any level.
    if (GameEnums::iCurrentLevel == 1 || GameEnums::iCurrentLevel == 2)
        oweReward(LF_Script::reward(enemiesKilledInCurrentLevel), false);
}

bool GameManger::resultPageOpen() const {
    auto isActive = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };
    return isActive(levelCompletePage) || isActive(levelFailedPage);
}

void GameManger::endPlayForPage() {
    // The engine's hum goes quiet by itself while a page is open (SoundManager).
    smallGunFireUp();
}

// Changes only the state: update stops the countdown and the sweep, and no page opens or reward is
// recorded.
void GameManger::showGameWinPopUp() { buttonClick = GameState::gameWinState; }

// Opens the failed page without touching buttonClick, so the state set by whatever opened the
// upgrade pop-up stays in force.
void GameManger::showLevelFailPopUpAfterUpgradePopUp() {
    if (auto* sound = SoundManager::instance.get()) sound->playLevelFailedMusic();
    muteMusic(false);
    setActiveIfPresent(levelFailedPage, true);
    endPlayForPage();
    oweReward(LF_Script::reward(enemiesKilledInCurrentLevel), false);
}

void GameManger::showPausePage() {
    buttonClick = GameState::pauseState;
    // Stops game time, and with it the countdown's clock, so no separate record of the paused time
    // is needed. resumeLevel must set it back to 1.
    world().time().setTimeScale(0.0f);
    setActiveIfPresent(allMusicsStagepieces, false);
    setActiveIfPresent(pausePage, true);
    // The back key opens it over a result page too: it must be the page drawn
    // on top and the one that takes the clicks.
    if (auto* page = pausePage.get()) page->transform().setAsLastSibling();
}

void GameManger::resumeLevel() {
    world().time().setTimeScale(1.0f);
    setActiveIfPresent(allMusicsStagepieces, true);
    buttonClick = GameState::ingameState;
    setActiveIfPresent(pausePage, false);
}

void GameManger::startNextLevel() {
    // Comes before the scene load, while this controller and its reward still exist. onDestroy
    // makes the same call later and finds nothing owed.
    creditBeforeLeaving();
    if (FBAds* ads = FBAds::instance.get()) ads->ShowInterstitial();
    eng().loadScene(SceneNames::Scene::TrainSelection);
}

void GameManger::restartLevel() {
    creditBeforeLeaving();
    // The level may be left from the pause page, which has set the scale to 0.
    world().time().setTimeScale(1.0f);
    if (FBAds* ads = FBAds::instance.get()) ads->ShowInterstitial();
    // After the last level is won the current level is one past it: replay the
    // level just played rather than ask for a scene that is not there.
    std::string scene = SceneNames::Scene::level(GameEnums::iCurrentLevel);
    if (!eng().hasScene(scene)) scene = eng().activeSceneName();
    eng().loadScene(scene);
}

void GameManger::homePage() {
    creditBeforeLeaving();
    world().time().setTimeScale(1.0f);
    if (FBAds* ads = FBAds::instance.get()) ads->ShowInterstitial();
    eng().loadScene(SceneNames::Scene::TrainSelection);
}

void GameManger::upgradePopUpgradeBtn() {
    creditBeforeLeaving();
    eng().loadScene(SceneNames::Scene::TrainSelection);
}
void GameManger::upgradePopUpNextBtn() { showLevelFailPopUpAfterUpgradePopUp(); }

void GameManger::late() {
    GameManager* store = GameManager::instance.get();
    // The store's pending figure may still be an older level's, or not yet
    // written by a page that has not counted that far: the level's own
    // reward is what is credited, and only once.
    const std::optional<int> owed = std::exchange(owedReward_, std::nullopt);
    if (!store) return;
    // Has to precede the refresh, which adds CollectedCoins to the balance. With nothing owed, the
    // refresh uses whatever figure is already there.
    if (owed) store->CollectedCoins = *owed;
    store->GetFromSavekeeps();
}

// Keeps at most one reward and one pending late. A second failure 2 s after the first replaces the
// amount and moves the credit to 7 s, while a failure over a win still owed leaves both amount and
// timing alone. A win replaces an owed failure.
void GameManger::oweReward(int coins, bool won) {
    // A hit after the win can still open the failed page: the level was won,
    // and the won reward stands.
    if (owedReward_ && owedForWin_ && !won) return;
    cancelInvoke("late");
    owedReward_ = coins;
    owedForWin_ = won;
    invoke("late", kLateCredit);
}

void GameManger::creditBeforeLeaving() {
    // Makes repeated calls harmless: with nothing owed, not even the store's plain refresh runs.
    if (!owedReward_) return;
    // The pending call has to go, or late would run a second time and refresh the store again.
    cancelInvoke("late");
    late();
}

void GameManger::BinoCularOnClick() {
    engine::Log::debug("In Bino Click Check");
    toggleBinocularView(count, BinoCamActive, Bino);
}

void GameManger::Get3xCoins() {
    GameManager* store = GameManager::instance.get();
    coinsInCurrentLevel = Coins::times(store ? store->CollectedCoins : 0, 3);
    // Adds to the stored total directly, without oweReward, so a reward still pending is left as
    // it is. Without a store the amount is zero.
    Coins::addStored(eng().settings(), StoredKeys::TotalCoins, coinsInCurrentLevel);
    eng().urlOpener().open(StoreLinks::developerPage());
}

// Two coins for each second left: with min 1 and sec 5, 65 s give 130.
void GameManger::Bonus() { BonusCoins = 2 * (min * 60 + sec); }

// Lists the scene inputs by name; run-time state such as buttonClick or the owed reward is left
// out. LevelTime carries its unit and the bounds 10 to 3600, a range that starts above zero as the
// countdown needs.
const engine::FieldTable& GameManger::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<GameManger>("GameManger")
                                                .field("tankList", &GameManger::tankList)
                                                .field("LevelTime", &GameManger::LevelTime, "s", 10, 3600)
                                                .field("isTutorialFinish", &GameManger::isTutorialFinish)
                                                .field("timmerText", &GameManger::timmerText)
                                                .field("levelCompletePage", &GameManger::levelCompletePage)
                                                .field("levelFailedPage", &GameManger::levelFailedPage)
                                                .field("pausePage", &GameManger::pausePage)
                                                .field("allMusicsStagepieces", &GameManger::allMusicsStagepieces)
                                                .field("enemyGroupStagepiece", &GameManger::enemyGroupStagepiece)
                                                .field("airForceBlastEffect", &GameManger::airForceBlastEffect)
                                                .field("airSupportTxt", &GameManger::airSupportTxt)
                                                .field("Bino", &GameManger::Bino)
                                                .field("cam2", &GameManger::cam2)
                                                .field("playerHealthBar", &GameManger::playerHealthBar)
                                                .field("missileHitEffect", &GameManger::missileHitEffect)
                                                .field("playerBulletHitEffectFadeIn", &GameManger::playerBulletHitEffectFadeIn)
                                                .field("playerBulletHitEffectFadeOut", &GameManger::playerBulletHitEffectFadeOut)
                                                .field("JoystickButtonDummy", &GameManger::JoystickButtonDummy)
                                                .field("jOYsTICKiMAGE", &GameManger::jOYsTICKiMAGE)
                                                .field("JoyTExt", &GameManger::JoyTExt)
                                                .field("DummyAttackoff", &GameManger::DummyAttackoff)
                                                .field("DummyAttacktextoff", &GameManger::DummyAttacktextoff);
    return table;
}
