#pragma once
// The engine's HTTP module: GET requests over libcurl's multi interface,
// advanced once a frame (after input, before update) without blocking and
// without threads of its own. A request's result is read from its handle; a
// routine waits for it with `co_await request.untilFinished()` or by polling
// `finished()` each frame. Only http and https addresses are fetched; a
// redirect is followed only to the same scheme, host and port.
// There are no completion callbacks: a routine dies with its component, a
// callback would outlive it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

class HttpClient : public EngineModule {
public:
    HttpClient();
    // Requests still pending fail ("the HTTP client closed").
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static constexpr const char* kModuleName = "HTTP (HttpClient)";

    // Starts a GET. An address that is not http or https, or not an address
    // at all, gives a request that has already failed, saying why.
    HttpRequest get(std::string_view url, const HttpOptions& options = {});

    // Moves every transfer on as far as it can go without waiting and
    // finishes those that ended. The engine calls it once a frame.
    void poll();
    // Transfers not yet finished.
    size_t pendingCount() const { return transfers_.size(); }

    void afterInput(Engine&) override { poll(); }

private:
    struct Transfer;

    void finish(Transfer& transfer, int code);
    // True when the transfer went on to its redirect's address.
    bool followRedirect(Transfer& transfer);
    void fail(Transfer& transfer, std::string error);

    void* multi_;  // the curl multi handle, opaque so that curl stays inside the module
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
