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
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/services/SoundManager.h"

engine::Ref<TrainSelectionHandler> TrainSelectionHandler::_instance;

namespace {

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

template <class T>
void setShown(const engine::Ref<T>& ref, bool shown) {
    if (T* c = ref.get()) {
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

SoundManager* sound() { return SoundManager::instance.get(); }

void click() {
    if (SoundManager* s = sound()) s->playButtonClick();
}

}  // namespace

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
                                                .field("NEC", &TrainSelectionHandler::NEC);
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
            .method("SetCameraToCurrentlySelectedTrain", &TrainSelectionHandler::SetCameraToCurrentlySelectedTrain);
    return table;
}

void TrainSelectionHandler::onEnable() {
    ResetData();
    isCamRotation = false;
}

void TrainSelectionHandler::start() {
    engine::Engine::current().time().setTimeScale(1.0f);
    if (SoundManager* s = sound()) {
        s->playBlastSound();
        s->startBackGoundMusic(4);
    }
}

void TrainSelectionHandler::update() {
    TotalCoinInfo();
    const int i = GameEnums::i_CurrentTrainSelected;
    if (engine::GameObject* coin = CoinObj.get()) {
        const GameManager* store = GameManager::instance.get();
        coin->setActive(i != 0 && !(store && store->owns(i)));
    }
    // The back key leaves at once, without the click.
    if (engine::Engine::current().input().backKeyDown()) engine::Engine::current().loadScene(SceneNames::Scene::Menu);
}

void TrainSelectionHandler::onDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void TrainSelectionHandler::OnClick(std::string _click) { startCoroutine(ieOnClick(std::move(_click))); }

engine::Coroutine TrainSelectionHandler::ieOnClick(std::string _click) {
    co_await engine::seconds(kClickDelay);
    OnClickComplete(_click);
}

void TrainSelectionHandler::OnClickComplete(std::string _click) {
    using Action = void (TrainSelectionHandler::*)();
    static const std::map<std::string, Action, std::less<>> actions = {
        {"buyBtn", &TrainSelectionHandler::buy},
        {"BTN_BACK", &TrainSelectionHandler::back},
        {"leftArrow", &TrainSelectionHandler::stepLeft},
        {"rightArrow", &TrainSelectionHandler::stepRight},
        {"playBtn", &TrainSelectionHandler::play},
        {"TEX_COINS_PLUS", &TrainSelectionHandler::coinsPlus},
    };
    auto it = actions.find(_click);
    if (it == actions.end()) return;
    (this->*(it->second))();
}

void TrainSelectionHandler::buy() {
    const int i = GameEnums::i_CurrentTrainSelected;
    if (GameManager* store = GameManager::instance.get()) {
        if (i < 0 || static_cast<size_t>(i) >= trainPrice.size()) {
            engine::Log::error("TrainSelectionHandler: no price for submarine " + std::to_string(i));
        } else {
            store->RequestToBuyTrain(trainPrice[static_cast<size_t>(i)], i, GAME_STATE::TRAIN_SELECTION);
        }
    }
    click();
}

void TrainSelectionHandler::back() {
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
}

void TrainSelectionHandler::TotalCoinInfo() {
    const GameManager* store = GameManager::instance.get();
    if (!store || store->totalCoins == tempTotalCoins) return;
    tempTotalCoins = store->totalCoins;
    if (engine::Text* label = totalCoins.get()) label->text = std::to_string(tempTotalCoins);
    engine::Engine::current().settings().setInt(GameEnums::TotalCoins, tempTotalCoins);
}

void TrainSelectionHandler::ResetData() {
    const int i = GameEnums::i_CurrentTrainSelected;
    const GameManager* store = GameManager::instance.get();
    if (store)
        if (engine::Text* label = totalCoins.get()) label->text = std::to_string(store->totalCoins);
    isPlayBtnEnable = store && store->owns(i);
    startCoroutine(ieRequestToLockTexture());
    setShown(playBtn, isPlayBtnEnable);
    setShown(buyBtn, !isPlayBtnEnable);
    setShown(entry(tankPrice, i), !isPlayBtnEnable);
    setShown(CoinObj, !isPlayBtnEnable);
    setShown(entry(tanks, previousLevel), false);
    setShown(entry(tankDetails, previousLevel), false);
    if (!particleEffect.empty()) engine::Engine::current().instantiateAsBuilt(particleEffect);
    setShown(entry(tanks, i), true);
    setShown(entry(tankDetails, i), true);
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
    GameEnums::sSceneToBeLoaded = std::move(nextLevelLoad);
    co_await engine::seconds(levelTime);
    // Straight to the scene: the menus are light enough to need no loading page.
    engine::Engine::current().loadScene(GameEnums::sSceneToBeLoaded);
}

engine::Coroutine TrainSelectionHandler::ieRequestToLockTexture() {
    setShown(lockTexture, false);
    co_await engine::seconds(kLockBlink);
    if (!isPlayBtnEnable) setShown(lockTexture, true);
}
