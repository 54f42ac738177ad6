/*
 * Reads a request's shared state for its handle; the text accessors return references, so an empty
 * handle gets constants that outlive the call.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

namespace {
const std::string kEmpty;
const std::string kNoRequest = "no request was made";
}  // namespace

const std::string& HttpRequest::url() const { return state_ ? state_->url : kEmpty; }
const std::string& HttpRequest::body() const { return state_ ? state_->body : kEmpty; }
// An empty handle counts as Failed, so problem() passes this text on.
const std::string& HttpRequest::error() const { return state_ ? state_->error : kNoRequest; }
const std::string& HttpRequest::finalUrl() const { return state_ ? state_->finalUrl : kEmpty; }

std::string HttpRequest::problem() const {
    switch (state()) {
    case HttpState::Pending: return {};
    case HttpState::Failed: return error();
    // Status 304 gives empty text, 503 gives "HTTP 503".
    case HttpState::Done: return ok() ? std::string() : "HTTP " + std::to_string(statusCode());
    }
    return {};
}

}  // namespace engine
