// What the HTTP client's once-a-frame poll costs: with nothing to do (every
// frame of a game that is not fetching anything) and with requests waiting on
// a server that never answers (the frame must not pay for the wait).

#include "engine/net/HttpClient.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

// A loopback socket that listens and never accepts: connections complete in
// the kernel's backlog and then hear nothing.
class SilentServer {
public:
    SilentServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 128);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

void BM_HttpPollIdle(benchmark::State& state) {
    engine::HttpClient http;
    for (auto _ : state) http.poll();
}
BENCHMARK(BM_HttpPollIdle);

void BM_HttpPollWaiting(benchmark::State& state) {
    SilentServer server;
    engine::HttpClient http;
    engine::HttpOptions options;
    options.connectTimeout = 60.0;
    options.totalTimeout = 60.0;
    std::vector<engine::HttpRequest> requests;
    for (long i = 0; i < state.range(0); ++i) requests.push_back(http.get(server.url(), options));
    for (int i = 0; i < 50; ++i) http.poll();  // connected and sent: from here on only waiting
    for (auto _ : state) http.poll();
    state.counters["pending"] = static_cast<double>(http.pendingCount());
}
BENCHMARK(BM_HttpPollWaiting)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
