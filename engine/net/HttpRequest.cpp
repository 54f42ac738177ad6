/*
 * Reads the shared state's text by reference; an empty handle answers from file-level constants,
 * so the reference stays valid, and its error still gives a reason.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

namespace {
const std::string kEmpty;
const std::string kNoRequest = "no request was made";
}  // namespace

const std::string& HttpRequest::url() const { return state_ ? state_->url : kEmpty; }
const std::string& HttpRequest::body() const { return state_ ? state_->body : kEmpty; }
const std::string& HttpRequest::error() const { return state_ ? state_->error : kNoRequest; }
const std::string& HttpRequest::finalUrl() const { return state_ ? state_->finalUrl : kEmpty; }

}  // namespace engine
