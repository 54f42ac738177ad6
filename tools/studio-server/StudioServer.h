#pragma once
// The studio's side of the network on the loopback interface, for tests and
// development: the configuration document, the install counter and the
// house-ad creatives (see StudioOptions for the paths and the options that
// make it slow, send too much or hang up). Binds 127.0.0.1 only.

#include <memory>
#include <string>

#include "tools/studio-server/StudioOptions.h"

namespace studio {

class StudioServer {
public:
    static constexpr const char* kConfigPath = "/orvane/orvane.xml";
    static constexpr const char* kCounterPath = "/counterapp/api/api/clickcount/orvane21";

    // `configDocument` is what the configuration path serves.
    StudioServer(StudioOptions options, std::string configDocument);
    ~StudioServer();
    StudioServer(const StudioServer&) = delete;
    StudioServer& operator=(const StudioServer&) = delete;

    // Binds 127.0.0.1 on the options' port (0: any free one); the port bound,
    // or 0 when it cannot be bound.
    int bind();
    // Answers requests until stop(); call after bind().
    void serve();
    // bind() and serve() on a thread of its own; returns once requests are
    // answered, with the port, or 0 when it cannot be bound.
    int start();
    // Stops serving (any thread) and, after start(), joins its thread.
    void stop();

    int port() const;
    // GET requests the install counter has answered.
    long installCount() const;
    // "http://127.0.0.1:<port>"
    std::string origin() const;

    // The document served when no file is given: the remote texts the menus
    // can take, under element names of their own.
    static std::string sampleConfigDocument();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace studio
