/*
 * Makes one request and logs how it ended. start decides by the stored key and sends; the
 * coroutine only reports, so the answer changes no stored state.
 */
#include "game/services/HitURL.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Engine.h"
#include "game/services/ReadXML.h"

std::string HitURL::counterUrl() {
    return engine::Engine::current().settings().getString(ReadXML::kServerSetting, ReadXML::kDefaultServer) +
           kCounterPath;
}

void HitURL::start() {
    engine::Engine& engine = engine::Engine::current();
    if (engine.settings().hasKey(kCountedKey)) return;
    // Without the HTTP module the request reads as failed, and is logged so.
    engine::HttpRequest request;
    if (auto* http = engine.module<engine::HttpClient>()) request = http->get(counterUrl());
    startCoroutine(WaitForRequest(request));
    // Written without waiting for the coroutine, so a later start returns at the key test above.
    engine.settings().setInt(kCountedKey, 1);
}

// The request is taken by value, so the suspended coroutine keeps its own handle after start has
// returned.
engine::Coroutine HitURL::WaitForRequest(engine::HttpRequest request) {
    co_await request.untilFinished();
    if (!request.succeeded()) {
        engine::Log::debug("WWW Error: " + (request.error().empty() ? std::string("no request") : request.error()));
    } else {
        engine::Log::debug("WWW Ok!: " + request.body());
    }
}
