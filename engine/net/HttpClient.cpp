#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

void initialiseCurl() {
    // Process-wide and never undone: other parts of the program may still
    // hold handles when a client ends.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where an address points: what a redirect must keep.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The origin of an http or https address; false, with the reason, for
// anything else.
bool parseOrigin(const std::string& url, Origin& origin, std::string& error) {
    CURLU* parsed = curl_url();
    if (!parsed) {
        error = "out of memory reading the address";
        return false;
    }
    auto part = [parsed](CURLUPart which, unsigned int flags, std::string& out) {
        char* value = nullptr;
        if (curl_url_get(parsed, which, &value, flags) != CURLUE_OK || !value) return false;
        out = value;
        curl_free(value);
        return true;
    };
    bool ok = false;
    // Schemes curl does not know are read too, so that they are refused
    // below by name rather than as a malformed address.
    CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        error = std::string("not a web address (") + curl_url_strerror(code) + "): only http and https are fetched";
    } else if (!part(CURLUPART_SCHEME, 0, origin.scheme)) {
        error = "the address has no scheme: only http and https are fetched";
    } else if ((origin.scheme = lowered(origin.scheme)) != "http" && origin.scheme != "https") {
        error = "'" + origin.scheme + "' addresses are not fetched: only http and https are";
    } else if (!part(CURLUPART_HOST, 0, origin.host) || origin.host.empty()) {
        error = "the address names no host";
    } else {
        origin.host = lowered(origin.host);
        part(CURLUPART_PORT, CURLU_DEFAULT_PORT, origin.port);
        ok = true;
    }
    curl_url_cleanup(parsed);
    return ok;
}

long milliseconds(double seconds) {
    // Zero would mean "no limit" to curl.
    return std::max(1L, std::lround(seconds * 1000.0));
}

// The body as it arrives, up to the cap.
struct BodySink {
    std::string* body = nullptr;
    size_t cap = 0;
    bool overCap = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    size_t bytes = size * count;
    if (sink.body->size() + bytes > sink.cap) {
        // Anything but `bytes` makes curl end the transfer with a write error.
        sink.overCap = true;
        return 0;
    }
    sink.body->append(data, bytes);
    return bytes;
}

}  // namespace

struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest::State> state;
    HttpOptions options;
    Origin origin;
    CURL* easy = nullptr;
    BodySink sink;
    SteadyClock::time_point started = SteadyClock::now();
    int redirects = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    // Points the handle at `url` with what is left of the total time.
    void aim(const std::string& url, double secondsLeft) {
        state->body.clear();
        sink.overCap = false;
        errorText[0] = '\0';
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(secondsLeft));
    }

    double secondsLeft() const {
        return options.totalTimeout - std::chrono::duration<double>(SteadyClock::now() - started).count();
    }
};

HttpClient::HttpClient() {
    initialiseCurl();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    detachFromEngine();
    for (auto& transfer : transfers_) {
        curl_multi_remove_handle(multi_, transfer->easy);
        transfer->state->state = HttpState::Failed;
        transfer->state->error = "the HTTP client closed";
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

HttpRequest HttpClient::get(std::string_view url, const HttpOptions& options) {
    auto state = std::make_shared<HttpRequest::State>();
    state->url = std::string(url);
    HttpRequest request(state);

    auto transfer = std::make_unique<Transfer>();
    transfer->state = state;
    transfer->options = options;
    std::string why;
    if (!parseOrigin(state->url, transfer->origin, why)) {
        fail(*transfer, why);
        return request;
    }
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy) {
        fail(*transfer, "the HTTP library could not start a transfer");
        return request;
    }

    CURL* easy = transfer->easy;
    transfer->sink.body = &state->body;
    transfer->sink.cap = options.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are checked here, hop by hop, against the first address's origin.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // No signals: the game's main thread owns them, and curl's resolver runs
    // in its own thread anyway.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(options.connectTimeout));
    // A declared length over the cap fails before any byte is read; the write
    // callback catches bodies that declare none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kelvadra");
    transfer->aim(state->url, options.totalTimeout);

    CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added != CURLM_OK) {
        fail(*transfer, curl_multi_strerror(added));
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);

    std::vector<std::pair<Transfer*, CURLcode>> ended;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner) ended.emplace_back(reinterpret_cast<Transfer*>(owner), message->data.result);
    }
    for (auto& [transfer, code] : ended) finish(*transfer, code);
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->state->state != HttpState::Pending; });
}

void HttpClient::finish(Transfer& transfer, int code) {
    curl_multi_remove_handle(multi_, transfer.easy);
    const auto result = static_cast<CURLcode>(code);
    if (transfer.sink.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        fail(transfer, "body over " + std::to_string(transfer.options.maxBodyBytes) + " bytes");
        return;
    }
    if (result != CURLE_OK) {
        fail(transfer, transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400 && followRedirect(transfer)) return;
    if (transfer.state->state != HttpState::Pending) return;

    char* effective = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective);
    HttpRequest::State& state = *transfer.state;
    state.finalUrl = effective ? effective : state.url;
    state.statusCode = status;
    state.state = HttpState::Done;
    Log::debug("HTTP GET '" + state.url + "': " + std::to_string(status) + ", " + std::to_string(state.body.size()) +
               " bytes");
}

bool HttpClient::followRedirect(Transfer& transfer) {
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    // A 3xx without a Location is an answer like any other.
    if (!location) return false;
    std::string target = location;
    Origin origin;
    std::string why;
    if (!parseOrigin(target, origin, why)) {
        fail(transfer, "redirect to '" + target + "' refused: " + why);
        return false;
    }
    if (!(origin == transfer.origin)) {
        fail(transfer, "redirect to another host refused: '" + target + "'");
        return false;
    }
    if (transfer.redirects >= transfer.options.maxRedirects) {
        fail(transfer, "more than " + std::to_string(transfer.options.maxRedirects) + " redirects");
        return false;
    }
    double left = transfer.secondsLeft();
    if (left <= 0.0) {
        fail(transfer, "timed out after " + std::to_string(milliseconds(transfer.options.totalTimeout)) +
                           " milliseconds, following redirects");
        return false;
    }
    ++transfer.redirects;
    transfer.aim(target, left);
    CURLMcode added = curl_multi_add_handle(multi_, transfer.easy);
    if (added != CURLM_OK) {
        fail(transfer, curl_multi_strerror(added));
        return false;
    }
    return true;
}

void HttpClient::fail(Transfer& transfer, std::string error) {
    HttpRequest::State& state = *transfer.state;
    state.state = HttpState::Failed;
    state.body.clear();
    state.error = std::move(error);
    // The game's requests are best effort and a phone is often offline: the
    // caller decides what a failure means, so the module only notes it.
    Log::debug("HTTP GET '" + state.url + "' failed: " + state.error);
}

}  // namespace engine
