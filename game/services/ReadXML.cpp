/*
 * Two coroutines run side by side from start(): one fetches the configuration document and parses
 * it into the static xmlDoc, the other waits out a fixed time. The download path uncovers the menu
 * itself only when there is no network, no HTTP module or the request fails. After a successful
 * request it leaves that to the timer, whether or not the body parses.
 */
#include "game/services/ReadXML.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/runtime/Engine.h"
#include "game/menus/MenuManager.h"

engine::HttpOptions ReadXML::requestOptions;
engine::Ref<ReadXML> ReadXML::instance;
engine::XmlDocument ReadXML::xmlDoc;
std::optional<std::string> ReadXML::rateme_text;
std::optional<std::string> ReadXML::rateme_id;
std::optional<std::string> ReadXML::downloadNow_gotolink;
std::optional<std::string> ReadXML::crossPromoLink;

void ReadXML::awake() { instance = this; }

void ReadXML::start() {
    startCoroutine(LoadXMLData());
    startCoroutine(SkipCrossAd());
}

void ReadXML::onDestroy() {
    // A newer component may have taken over `instance` in its awake(); destroying the older one
    // must not clear that.
    if (instance.get() == this) instance = nullptr;
}

bool ReadXML::IsInternetAvailable() const {
    auto* reachability = engine::Engine::currentModule<engine::NetworkReachability>();
    return reachability && reachability->reachable();
}

std::string ReadXML::documentUrl() {
    return engine::Engine::current().settings().getString(kServerSetting, kDefaultServer) + kDocumentPath;
}

engine::Coroutine ReadXML::LoadXMLData() {
    co_await engine::nextFrame();
    auto* http = engine::Engine::currentModule<engine::HttpClient>();
    // Testing `http` here as well is what lets the request below use the pointer unchecked.
    if (!IsInternetAvailable() || !http) {
        hidePopUp();
        revealMenu();
        co_return;
    }
    engine::HttpRequest request = http->get(documentUrl(), requestOptions);
    co_await request.untilFinished();
    // An error page (404, 500...) is a failed download like no answer at all.
    if (!request.ok()) {
        engine::Log::debug("configuration document not loaded: " + request.problem());
        revealMenu();
        hidePopUp();
        co_return;
    }
    // A body that is not a document ends the download here; the 10 s
    // fallback still reveals the menu.
    takeDocument(request.body());
}

bool ReadXML::takeDocument(std::string_view body) {
    xmlDoc = engine::XmlDocument();
    if (!xmlDoc.parse(body)) {
        engine::Log::error("configuration document: " + xmlDoc.error());
        return false;
    }
    engine::Log::debug("Loading Successful from server");
    return true;
}

engine::Coroutine ReadXML::SkipCrossAd() {
    // The wait counts from start(), not from the end of the download: at normal time scale, a
    // request that takes 4 s leaves about 6 s of pop-up.
    co_await engine::seconds(kFallbackSeconds);
    hidePopUp();
    // `img` is read after the wait, so a picture set during those seconds still counts.
    if (!img) revealMenu();
}

void ReadXML::hidePopUp() {
    if (engine::GameObject* popUp = LoadingPopUp.get()) popUp->setActive(false);
}

void ReadXML::revealMenu() {
    // The coroutine is chosen by its text name, so renaming it in MenuManager would still compile;
    // change both together.
    if (MenuManager* menu = MenuManager::instance.get()) menu->startCoroutine("initUI");
}

const engine::MethodTable& ReadXML::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<ReadXML>()
                                                 .method("LoadXMLData", &ReadXML::LoadXMLData)
                                                 .method("SkipCrossAd", &ReadXML::SkipCrossAd);
    return table;
}

const engine::FieldTable& ReadXML::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<ReadXML>("ReadXML").field("LoadingPopUp", &ReadXML::LoadingPopUp);
    return table;
}
