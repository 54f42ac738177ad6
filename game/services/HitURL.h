#pragma once
// The install counter: the first time it starts on a device it sends one GET
// to the studio's counter and stores "UniqueUser" at once, before the answer,
// so that the install is never counted twice, even when that request fails.
// The server's address is ReadXML's setting ("ConfigServer").

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/net/HttpRequest.h"

class HitURL : public engine::Component {
public:
    static constexpr const char* kCounterPath = "/counterapp/api/api/clickcount/orvane21";
    static constexpr const char* kCountedKey = "UniqueUser";

    void start() override;
    // Waits for the request and writes its outcome to the debug log.
    engine::Coroutine WaitForRequest(engine::HttpRequest request);

    static std::string counterUrl();

    // A server's text as the log shows it: its first line only, at most
    // kLoggedChars characters (the last one an ellipsis when anything was
    // cut), control characters as spaces and broken UTF-8 as '?'.
    static constexpr size_t kLoggedChars = 200;
    static std::string logLine(std::string_view text);
};
