#pragma once
// The main menu's remote-configuration reader. On the menu's first frame it
// checks for a network, downloads the studio's configuration document and
// parses it, while the loading pop-up covers the menu; then it takes the
// pop-up away and asks the menu to reveal itself: at once when there is no
// network or the download fails, otherwise after 10 s of game time.
// The server's address is the setting kServerSetting (text), default
// kDefaultServer; the document's path is fixed. One per menu scene.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Sprite.h"
#include "engine/xml/XmlDocument.h"

class ReadXML : public engine::Component {
public:
    static constexpr const char* kServerSetting = "ConfigServer";
    static constexpr const char* kDefaultServer = "http://127.0.0.1:8765";
    static constexpr const char* kDocumentPath = "/orvane/orvane.xml";
    // Seconds of game time the pop-up stays after a successful download.
    static constexpr double kFallbackSeconds = 10.0;

    // Timeouts and body cap of the document's download (10 s in all by
    // default); tests shorten them to see a slow server give up.
    static engine::HttpOptions requestOptions;

    static engine::Ref<ReadXML> instance;
    // The last document downloaded; a body that failed to parse leaves it empty.
    static engine::XmlDocument xmlDoc;
    // Remote texts the garage reads. The game never fills them: they stay
    // without a value (not even empty) for the whole run.
    static std::optional<std::string> rateme_text;
    static std::optional<std::string> rateme_id;
    static std::optional<std::string> downloadNow_gotolink;
    static std::optional<std::string> crossPromoLink;

    engine::Ref<engine::GameObject> LoadingPopUp;
    // When set, the menu's own intro reveals it after the 10 s wait.
    std::shared_ptr<engine::Sprite> img;
    // When set, the garage shows it on its other-game panel.
    std::shared_ptr<engine::Sprite> imgdownloadnow;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The platform's answer (or the forced one); false when the engine has no
    // reachability module.
    bool IsInternetAvailable() const;
    engine::Coroutine LoadXMLData();
    engine::Coroutine SkipCrossAd();

    // The full address of the configuration document.
    static std::string documentUrl();
    // Takes a downloaded body as the new document: `xmlDoc` is replaced by a
    // fresh one and filled from the body. False (the parser's error logged,
    // `xmlDoc` left empty) when the body is not a well-formed document.
    static bool takeDocument(std::string_view body);

    const engine::MethodTable& methods() const override;
    // The scene's pop-up; the pictures are set by code.
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    void hidePopUp();
    static void revealMenu();
};
