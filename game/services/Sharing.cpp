/*
 * Connects the menu's buttons to the share sheet, the stored settings and the store link. Sharing
 * is a short coroutine, while rating is a pair of opposite steps: onRateUsButtonClicked stops
 * time, silences the menu and shows the panel, and closePanel undoes all three. Both ways out of
 * the panel, RateUs and OnLaterButtonClicked, go through closePanel, so a new way out must do so
 * too or the menu stays frozen.
 */
#include "game/services/Sharing.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/runtime/Engine.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MenuManager.h"
#include "game/services/StoreLinks.h"

engine::Ref<Sharing> Sharing::sharing;

namespace {
// The menu's sound, which the panel silences: the scene's sound manager object.
engine::GameObject* menuSound() {
    // Looked up on each use rather than kept, since the menu belongs to its scene; with no menu
    // there is simply no sound to switch.
    MenuManager* menu = MenuManager::instance.get();
    return menu ? menu->soundStagepiece() : nullptr;
}
}  // namespace

// Only a default: body is also in the field table, so a scene can supply its own text.
Sharing::Sharing() : body(StoreLinks::appDetailsPrefix()) {}

void Sharing::start() { sharing = this; }

void Sharing::onDestroy() {
    // Clears the reference only if it still points here, so a Sharing that started later stays
    // published.
    if (sharing.get() == this) sharing.reset();
}

void Sharing::OnAndroidTextSharingClick() { startCoroutine(shareAtEndOfFrame()); }

engine::Coroutine Sharing::shareAtEndOfFrame() {
    // The sheet is opened once the frame that saw the press is drawn, as the
    // phone's share intent is.
    co_await engine::endOfFrame();
    // The text is joined at this moment, with the package name placed directly after body, so body
    // has to end where the id is to begin.
    engine::Engine::current().shareSheet().share(subject, body + StoreLinks::appPackageName(), kChooserTitle);
}

void Sharing::onRateUsButtonClicked() {
    engine::Engine::current().time().setTimeScale(0.0f);
    if (engine::GameObject* sound = menuSound()) sound->setActive(false);
    if (engine::GameObject* panel = rateUsPanel.get()) panel->setActive(true);
}

void Sharing::closePanel() {
    // Goes back to normal speed, not to whatever scale was in force when the panel opened.
    engine::Engine::current().time().setTimeScale(1.0f);
    if (engine::GameObject* sound = menuSound()) sound->setActive(true);
    if (engine::GameObject* panel = rateUsPanel.get()) panel->setActive(false);
}

void Sharing::OnLaterButtonClicked() { closePanel(); }

void Sharing::RateUs() {
    // Closing comes first, so time and sound are already restored when the player is sent to the
    // store.
    closePanel();
    engine::Engine& e = engine::Engine::current();
    // Records that the button was pressed, not that a rating was given; it is stored before the
    // link is opened and does not depend on the outcome.
    e.settings().setInt(StoredKeys::IsRateUs, 1);
    // Where no application takes the store's scheme the opener's own
    // handling applies; the game shows nothing.
    e.urlOpener().open(kMarketPrefix + StoreLinks::appPackageName());
}

bool Sharing::panelOpen() const {
    // A scene without a panel reads as closed.
    const engine::GameObject* panel = rateUsPanel.get();
    return panel && panel->activeSelf();
}

const engine::MethodTable& Sharing::methods() const {
    // The buttons find these methods by their text names, so the strings must stay in step with
    // the scene. closePanel is left out because it is reached only through the methods above.
    static const engine::MethodTable table =
        engine::MethodTable::of<Sharing>()
            .method("OnAndroidTextSharingClick", &Sharing::OnAndroidTextSharingClick)
            .method("onRateUsButtonClicked", &Sharing::onRateUsButtonClicked)
            .method("RateUs", &Sharing::RateUs)
            .method("OnLaterButtonClicked", &Sharing::OnLaterButtonClicked);
    return table;
}

const engine::FieldTable& Sharing::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Sharing>("Sharing")
                                                .field("rateUsPanel", &Sharing::rateUsPanel)
                                                .field("subject", &Sharing::subject)
                                                .field("body", &Sharing::body);
    return table;
}
