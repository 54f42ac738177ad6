#pragma once
// One HTTP request as the game sees it: a shared handle that the HTTP client
// fills in during its poll, once a frame on the main thread. Copies of a
// handle see the same request; the request lives as long as any handle does.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"

namespace engine {

// Pending until the transfer ends; then Done (a response came: any HTTP status,
// 404 included) or Failed (no complete response: the reason is in error()).
enum class HttpState { Pending, Done, Failed };

// Limits of one request. Timeouts in seconds of real time; the total timeout
// covers every redirect hop together.
struct HttpOptions {
    double connectTimeout = 5.0;
    double totalTimeout = 10.0;
    // A longer body fails the request ("body over N bytes"); counted after
    // decompression.
    size_t maxBodyBytes = 1024 * 1024;
    // Redirects are followed only to the same scheme, host and port.
    int maxRedirects = 5;
};

class HttpRequest {
public:
    struct State {
        std::string url;
        HttpState state = HttpState::Pending;
        long statusCode = 0;
        std::string body;
        std::string error;
        std::string finalUrl;  // the address the response came from, after redirects
    };

    // An empty handle: no request was made, it reads as failed.
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool valid() const { return static_cast<bool>(state_); }
    HttpState state() const { return state_ ? state_->state : HttpState::Failed; }
    bool pending() const { return state() == HttpState::Pending; }
    // Done or failed: nothing more will change.
    bool finished() const { return !pending(); }
    bool succeeded() const { return state() == HttpState::Done; }
    // Done with a good answer: a status under 400. A 404 page is a response
    // (succeeded) but not what was asked for (not ok).
    bool ok() const { return succeeded() && statusCode() < 400; }
    // Why a finished request is not ok, the way a page loader reports it:
    // the failure's reason, or "HTTP 404" for an error status; empty when ok
    // or still pending.
    std::string problem() const;

    const std::string& url() const;
    // The HTTP status of a done request (200, 404...), else 0.
    long statusCode() const { return state_ ? state_->statusCode : 0; }
    // The response body of a done request, at most the options' cap.
    const std::string& body() const;
    // Why a failed request failed (the library's text, or ours for a refused
    // address or redirect); empty otherwise.
    const std::string& error() const;
    const std::string& finalUrl() const;

    // For a routine: `co_await request.untilFinished();`. Await it on a named
    // request that outlives the wait, not on a temporary.
    UntilAwaiter untilFinished() const {
        return until([this] { return finished(); });
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
