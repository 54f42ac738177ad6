// kelvadra_studio_server: the studio's side of the network on 127.0.0.1, for
// tests and development. Prints the port it bound on its first line; stops
// on SIGINT or SIGTERM. Exits 2 on a bad option or an unreadable document, 1
// when the port cannot be bound.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/studio-server/StudioOptions.h"
#include "tools/studio-server/StudioServer.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = studio::StudioOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "kelvadra_studio_server: %s\n%s", error.c_str(), studio::StudioOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(studio::StudioOptions::usage(), stdout);
        return 0;
    }

    std::string document = studio::StudioServer::sampleConfigDocument();
    if (!options->configFile.empty()) {
        // A folder opens as a stream and reads as nothing, so ask for a file.
        std::error_code problem;
        std::ifstream file;
        if (std::filesystem::is_regular_file(options->configFile, problem)) file.open(options->configFile, std::ios::binary);
        std::ostringstream read;
        if (file.is_open()) read << file.rdbuf();
        if (!file.is_open() || file.bad()) {
            std::fprintf(stderr, "kelvadra_studio_server: --config: cannot read '%s'\n", options->configFile.c_str());
            return 2;
        }
        document = read.str();
    }

    // The signals are taken by a thread of our own, so the stop runs outside a
    // signal handler; they are blocked first, before any thread is started, so
    // that every thread inherits the block.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    studio::StudioServer server(*options, std::move(document));
    const int port = server.bind();
    if (port == 0) {
        std::fprintf(stderr, "kelvadra_studio_server: cannot bind 127.0.0.1:%d\n", options->port);
        return 1;
    }
    std::printf("kelvadra_studio_server listening on %s\n", server.origin().c_str());
    std::printf("  %s%s\n  %s%s\n  %s/ads/<placement> and %s/ads/<placement>.png\n", server.origin().c_str(),
                studio::StudioServer::kConfigPath, server.origin().c_str(), studio::StudioServer::kCounterPath,
                server.origin().c_str(), server.origin().c_str());
    std::fflush(stdout);

    std::atomic<bool> signalled{false};
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        signalled = true;
        server.stop();
    });
    server.serve();
    // serve() also returns when the listening socket fails; the watcher then
    // still waits, so wake it.
    if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return 0;
}
