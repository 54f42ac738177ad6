#pragma once
// The HTTP server the studio server answers through: the library's request
// handling and routes, with connections kept from holding the server. Each
// connection has a thread of its own (up to kMaxThreads at once), its request
// head must arrive whole within kReadTimeout, an idle kept-alive connection is
// closed after kIdleTimeout, and one client holds at most kPerClient
// connections (see ConnectionLimiter). So a thousand slow or idle clients
// leave a real request answered at once. Several byte ranges in one request
// are answered as the one range that spans them.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

#include "tools/studio-server/ConnectionLimiter.h"

namespace studio {

class GuardedHttpServer : public httplib::Server {
public:
    static constexpr std::chrono::milliseconds kReadTimeout{2000};
    static constexpr std::chrono::milliseconds kIdleTimeout{2000};
    static constexpr std::chrono::milliseconds kWriteTimeout{5000};
    static constexpr std::size_t kPerClient = 64;
    static constexpr std::size_t kMaxThreads = 256;
    static constexpr std::size_t kRequestsPerConnection = 100;

    GuardedHttpServer();

    // After bind: a longer queue of connections waiting to be accepted than
    // the library's five, so a burst of clients is not turned away.
    void widenAcceptQueue();

    const ConnectionLimiter& limiter() const { return limiter_; }

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimiter limiter_{kPerClient};
};

}  // namespace studio
