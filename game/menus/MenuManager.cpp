/*
 * Runs the title menu around one shared pause: openExitPanel and closeExitPanel change the time
 * scale, the sound object and the prompt together, so these three stay in step. The back key goes
 * to whichever panel is open and otherwise opens the prompt. The two coroutines are listed in
 * methods() so that other components can start them by name, as the intro's boat does with initUI.
 */
#include "game/menus/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/services/Sharing.h"
#include "game/services/SoundManager.h"

engine::Ref<MenuManager> MenuManager::instance;

namespace {
constexpr char kPlay[] = "Play";
// An index, not a count: menuUI needs at least ten entries for the fade to be reached.
constexpr size_t kRevealedByFade = 9;
}  // namespace

void MenuManager::start() {
    instance = this;
    if (auto* label = totalCoins.get()) {
        GameManager* store = GameManager::Instance();
        // Without a GameManager the label shows 0 instead of keeping the scene's text.
        label->text = std::to_string(store ? store->totalCoins : 0);
    }
    if (auto* sound = SoundManager::instance.get()) sound->startBackGoundMusic(0);
    if (auto* panel = exitPanel.get()) panel->setActive(false);
    // The reference is kept from here on, so closing the prompt switches on the same object that
    // opening it switched off.
    allSoundsStagepiece = world().find(SceneNames::Object::SoundManager);
}

void MenuManager::onDestroy() {
    // Leaves the reference alone if another menu has published itself in the meantime.
    if (instance.get() == this) instance.reset();
}

void MenuManager::update() {
    if (!engine::Engine::current().input().backKeyDown()) return;
    // The prompt is tested before the rating panel, so it closes first if both are open. Each
    // branch returns, which lets one key press do one thing only; falling through would reopen the
    // prompt just closed.
    if (auto* panel = exitPanel.get(); panel && panel->activeSelf()) {
        closeExitPanel();
        return;
    }
    // The rating panel pauses the menu as the prompt does; back closes it as Later does.
    if (Sharing* sharing = Sharing::sharing.get(); sharing && sharing->panelOpen()) {
        sharing->OnLaterButtonClicked();
        return;
    }
    openExitPanel();
}

void MenuManager::openExitPanel() {
    world().time().setTimeScale(0.0f);
    if (auto* sound = allSoundsStagepiece.get()) sound->setActive(false);
    if (auto* panel = exitPanel.get()) panel->setActive(true);
}

void MenuManager::closeExitPanel() {
    // Sets the scale to 1 outright and does not restore an earlier value.
    world().time().setTimeScale(1.0f);
    if (auto* sound = allSoundsStagepiece.get()) sound->setActive(true);
    if (auto* panel = exitPanel.get()) panel->setActive(false);
}

void MenuManager::OnClick(std::string str) {
    if (str != kPlay) return;
    GameEnums::sSceneToBeLoaded = SceneNames::Scene::TrainSelection;
    // The garage opens straight away; the click still sounds as the menu goes.
    engine::Engine::current().loadScene(SceneNames::Scene::TrainSelection);
    // The sound request still runs after loadScene, so the call does not end this method.
    if (auto* sound = SoundManager::instance.get()) sound->playButtonClick();
}

void MenuManager::ExitPanelYesButton() { engine::Engine::current().quit(); }

void MenuManager::ExitPanelNoButton() { closeExitPanel(); }

engine::Coroutine MenuManager::initUI() {
    co_await engine::seconds(0.0);
    // The size is tested before the element, so a short list is reported and never read past its
    // end.
    if (menuUI.size() <= kRevealedByFade || !menuUI[kRevealedByFade]) {
        engine::Log::error("MenuManager: no menu panel with a fade at menuUI[9]");
        co_return;
    }
    if (auto* fade = menuUI[kRevealedByFade]->getComponent<FadeEffectHandler>()) fade->setEnabled(true);
}

// All three delays count from the same frame, so the impacts fall 0.6 s apart instead of adding
// up.
engine::Coroutine MenuManager::onTweenComplete() {
    co_await engine::nextFrame();
    // Three hits in a row; the sound manager waits out each delay itself.
    if (auto* sound = SoundManager::instance.get())
        for (float delay : {0.7f, 1.3f, 1.9f}) sound->startCoroutine("playImpactSound", delay);
}

const engine::MethodTable& MenuManager::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<MenuManager>()
                                                 .method("OnClick", &MenuManager::OnClick)
                                                 .method("ExitPanelYesButton", &MenuManager::ExitPanelYesButton)
                                                 .method("ExitPanelNoButton", &MenuManager::ExitPanelNoButton)
                                                 .method("initUI", &MenuManager::initUI)
                                                 .method("onTweenComplete", &MenuManager::onTweenComplete);
    return table;
}

const engine::FieldTable& MenuManager::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MenuManager>("MenuManager")
                                                .field("menuUI", &MenuManager::menuUI)
                                                .field("totalCoins", &MenuManager::totalCoins)
                                                .field("exitPanel", &MenuManager::exitPanel);
    return table;
}
