// libFuzzer harness for the main menu's configuration reader: any bytes as the
// body the studio's server sent. The reader either takes them as its new
// document, saying so in the log, or logs the parser's error and keeps an
// empty document; either way the remote texts the garage reads stay without
// a value, since the game never fills them from the network. A crash, a hang,
// an exception or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "game/services/ReadXML.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto log = [] {
        auto sink = std::make_shared<engine::MemoryLogSink>();
        engine::Log::addSink(sink);
        return sink;
    }();
    log->clear();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const bool taken = ReadXML::takeDocument(body);

    require(taken == !ReadXML::xmlDoc.empty());
    require(log->lines().size() == 1);
    if (taken) {
        require(log->contains(engine::LogLevel::Debug, "Loading Successful from server"));
    } else {
        require(log->contains(engine::LogLevel::Error, "configuration document: "));
        require(!ReadXML::xmlDoc.root());
    }
    require(!ReadXML::rateme_text && !ReadXML::rateme_id && !ReadXML::downloadNow_gotolink &&
            !ReadXML::crossPromoLink);
    return 0;
}
