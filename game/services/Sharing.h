#pragma once
// The main menu's sharing and rating: sends the game's store link to the
// platform's share sheet, and runs the small rating panel, which pauses the
// menu (time scale 0, the scene's sound manager off) while it is open and
// hands the player to the store's page of the game. The menu's buttons call
// it by name; the menu's back key reaches the panel through `sharing`.
// One per menu scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class Sharing : public engine::Component {
public:
    static constexpr const char* kChooserTitle = "Share Via";
    // The store's own address scheme, which opens its application on a phone.
    static constexpr const char* kMarketPrefix = "market://details?id=";

    // The component of the menu scene, published when it starts.
    static engine::Ref<Sharing> sharing;

    engine::Ref<engine::GameObject> rateUsPanel;  // the prompt with its rate and later buttons
    std::string subject = "Kelvadra";             // the shared message's subject line
    // The start of the shared message: the store page of an app, which the
    // game's own id completes.
    std::string body;

    Sharing();
    void start() override;
    void onDestroy() override;

    // The share button: at the end of this frame, hands subject and
    // body + the game's id to the share sheet as plain text.
    void OnAndroidTextSharingClick();
    // The menu's rate button: opens the panel and pauses the menu.
    void onRateUsButtonClicked();
    // The panel's rate button: closes it, stores "IsRateUs" and opens the
    // store's page of the game, every time.
    void RateUs();
    // The panel's later button (and the back key): closes it and resumes.
    void OnLaterButtonClicked();

    // Whether the rating panel is open.
    bool panelOpen() const;

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    engine::Coroutine shareAtEndOfFrame();
    void closePanel();
};
