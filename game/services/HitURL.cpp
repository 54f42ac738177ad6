#include "game/services/HitURL.h"

#include <algorithm>
#include <vector>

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

engine::Coroutine HitURL::WaitForRequest(engine::HttpRequest request) {
    co_await request.untilFinished();
    // An error page (404, 500...) is an error, not a count; only its status is logged.
    if (!request.ok()) {
        const std::string problem = request.problem();
        engine::Log::debug("WWW Error: " + logLine(problem.empty() ? std::string("no request") : problem));
    } else {
        engine::Log::debug("WWW Ok!: " + logLine(request.body()));
    }
}

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one.
size_t sequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string HitURL::logLine(std::string_view text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    std::vector<std::string> chars;
    for (size_t at = 0; at < line.size();) {
        const size_t length = sequenceLength(line, at);
        const auto byte = static_cast<unsigned char>(line[at]);
        if (length == 0) {
            chars.emplace_back("?");
            ++at;
        } else if (length == 1) {
            chars.emplace_back(1, byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte));
            ++at;
        } else {
            chars.emplace_back(line.substr(at, length));
            at += length;
        }
    }
    // Lines after the first count as cut; a line end at the very end does not.
    const bool moreLines = text.find_first_not_of(" \t\r\n", line.size()) != std::string_view::npos;
    const bool cut = moreLines || chars.size() > kLoggedChars;
    if (cut) chars.resize(std::min(chars.size(), kLoggedChars - 1));
    std::string out;
    for (const std::string& c : chars) out += c;
    if (cut) out += "\u2026";
    return out;
}
