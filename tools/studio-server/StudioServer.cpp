#include "tools/studio-server/StudioServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "tools/studio-server/GuardedHttpServer.h"
#include "tools/studio-server/HouseAd.h"

namespace studio {

struct StudioServer::Impl {
    StudioOptions options;
    std::string configDocument;
    GuardedHttpServer server;
    std::thread thread;
    std::atomic<long> installs{0};
    int port = 0;

    void routes();
    void reply(httplib::Response& res, std::string body, const std::string& type) const;
    void pause() const {
        if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
    }
};

namespace {

constexpr size_t kPiece = 64 * 1024;  // bytes written to the socket at a time

}  // namespace

// Every body goes out through a provider with its length announced, so the
// bytes on the wire are exactly the body (the library compresses only bodies
// set whole), the padding is written without being held in memory, and a
// hang-up can come after any number of bytes.
void StudioServer::Impl::reply(httplib::Response& res, std::string body, const std::string& type) const {
    const size_t announced = std::max(body.size(), options.oversizeBytes);
    const size_t sent = options.closeMidBody ? announced / 2 : announced;
    // Spaces keep a padded text a valid document (trailing white space);
    // decoders stop at a picture's end and ignore the zeros after it.
    const char filler = type.rfind("image/", 0) == 0 ? '\0' : ' ';
    auto content = std::make_shared<const std::string>(std::move(body));
    res.set_content_provider(
        announced, type, [content, sent, filler](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= sent) return false;  // hang up with the rest of the body unsent
            const size_t end = std::min({offset + length, sent, offset + kPiece});
            if (offset < content->size()) {
                const size_t stop = std::min(end, content->size());
                if (!sink.write(content->data() + offset, stop - offset)) return false;
                offset = stop;
            }
            if (offset < end) {
                const std::string padding(end - offset, filler);
                if (!sink.write(padding.data(), padding.size())) return false;
            }
            return true;
        });
}

void StudioServer::Impl::routes() {
    server.Get(kConfigPath, [this](const httplib::Request&, httplib::Response& res) {
        pause();
        reply(res, configDocument, "application/xml; charset=utf-8");
    });

    // HEAD requests reach GET handlers too; only a GET is an install.
    server.Get(kCounterPath, [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        const long count = req.method == "GET" ? ++installs : installs.load();
        reply(res, std::to_string(count), "text/plain; charset=utf-8");
    });

    // The picture first: "x.png" would also match the description's pattern,
    // and '.' is not a placement character, so the two never overlap.
    server.Get(R"(/ads/([^/]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        const std::string placement = req.matches[1];
        if (!HouseAd::isPlacement(placement)) {
            res.status = 404;
            return reply(res, "no such placement\n", "text/plain; charset=utf-8");
        }
        reply(res, HouseAd::picture(placement), "image/png");
    });
    server.Get(R"(/ads/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        const std::string placement = req.matches[1];
        if (!HouseAd::isPlacement(placement)) {
            res.status = 404;
            return reply(res, "no such placement\n", "text/plain; charset=utf-8");
        }
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        std::string click = options.adClick;
        if (click.empty()) {
            click = HouseAd::pictureAddress(origin, placement);
            click.replace(click.size() - 4, 4, "/click");
        }
        reply(res, HouseAd::describe(placement, HouseAd::pictureAddress(origin, placement), click),
              "application/json");
    });
    // Where a tap on a house ad lands when no address was given.
    server.Get(R"(/ads/([^/]+)/click)", [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        const std::string placement = req.matches[1];
        if (!HouseAd::isPlacement(placement)) {
            res.status = 404;
            return reply(res, "no such placement\n", "text/plain; charset=utf-8");
        }
        reply(res, "Kelvadra house ad '" + placement + "': opened\n", "text/plain; charset=utf-8");
    });
}

StudioServer::StudioServer(StudioOptions options, std::string configDocument) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // The library's default also sets SO_REUSEPORT, which lets a second
    // server bind a port already served and share its requests; a port in
    // use must be refused instead.
    impl_->server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl_->configDocument = std::move(configDocument);
    impl_->routes();
}

StudioServer::~StudioServer() { stop(); }

int StudioServer::bind() {
    if (impl_->port != 0) return impl_->port;
    const char* host = "127.0.0.1";
    if (impl_->options.port == 0) {
        const int bound = impl_->server.bind_to_any_port(host);
        impl_->port = bound > 0 ? bound : 0;
    } else if (impl_->server.bind_to_port(host, impl_->options.port)) {
        impl_->port = impl_->options.port;
    }
    if (impl_->port != 0) impl_->server.widenAcceptQueue();
    return impl_->port;
}

void StudioServer::serve() { impl_->server.listen_after_bind(); }

int StudioServer::start() {
    if (impl_->thread.joinable()) return impl_->port;
    if (bind() == 0) return 0;
    impl_->thread = std::thread([this] { serve(); });
    // A stop before the loop runs would be missed and leave the thread
    // listening for ever, so return only once it runs.
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return impl_->port;
}

void StudioServer::stop() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int StudioServer::port() const { return impl_->port; }

long StudioServer::installCount() const { return impl_->installs.load(); }

std::string StudioServer::origin() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::string StudioServer::sampleConfigDocument() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Kelvadra's remote configuration as the studio serves it. The menus can
     take remote texts and links; each sits in an element of its own name. -->
<orvane version="1">
  <rateme_text>Enjoying Kelvadra? Rate it and tell us how the dive went!</rateme_text>
  <rateme_id>1</rateme_id>
  <downloadNow_gotolink>https://play.google.com/store/apps/developer?id=Kelvadra+Studio</downloadNow_gotolink>
  <crossPromoLink>https://play.google.com/store/apps/developer?id=Kelvadra+Studio</crossPromoLink>
</orvane>
)";
}

}  // namespace studio
