#include "tools/studio-server/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace studio {

namespace {

using Clock = std::chrono::steady_clock;

int remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

bool waitFor(int socket, short events, int milliseconds) {
    pollfd p{socket, events, 0};
    int n;
    do {
        n = ::poll(&p, 1, milliseconds);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

std::string addressOf(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    port = 0;
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
        port = ntohs(a.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
        port = ntohs(a.sin6_port);
    }
    return text;
}

// A connection's socket as the library reads and writes it. Reads are
// buffered (the library reads a request head a byte at a time) and all of a
// request head must arrive before its deadline, however slowly it trickles.
class DeadlineStream : public httplib::Stream {
public:
    explicit DeadlineStream(int socket) : socket_(socket) {}

    void setDeadline(Clock::time_point deadline) { deadline_ = deadline; }
    bool hasBuffered() const { return at_ < buffered_; }

    bool is_readable() const override { return hasBuffered() || waitFor(socket_, POLLIN, remaining(deadline_)); }
    bool is_writable() const override {
        return waitFor(socket_, POLLOUT, static_cast<int>(GuardedHttpServer::kWriteTimeout.count()));
    }

    ssize_t read(char* ptr, size_t size) override {
        if (!hasBuffered()) {
            if (!waitFor(socket_, POLLIN, remaining(deadline_))) return -1;
            ssize_t n;
            do {
                n = ::recv(socket_, buffer_, sizeof buffer_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            at_ = 0;
            buffered_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, buffered_ - at_);
        std::copy(buffer_ + at_, buffer_ + at_ + n, ptr);
        at_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip = ::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressOf(address, port) : "";
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip = ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressOf(address, port) : "";
    }
    socket_t socket() const override { return socket_; }

private:
    int socket_;
    Clock::time_point deadline_ = Clock::now();
    char buffer_[4096];
    size_t at_ = 0;
    size_t buffered_ = 0;
};

// The order in which the connection a thread serves was accepted: the library
// hands each accepted socket over as a job, in order, but the threads start
// in any order.
thread_local unsigned long long acceptedAs = 0;

// Every connection on a thread of its own, so that none waits behind another
// that is slow; past kMaxThreads at once, the rest wait their turn.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Job numbered{++accepted_, std::move(job)};
        if (running_ >= GuardedHttpServer::kMaxThreads) {
            waiting_.push_back(std::move(numbered));
            return;
        }
        start(std::move(numbered));
    }

    void shutdown() override {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0 && waiting_.empty(); });
    }

private:
    struct Job {
        unsigned long long accepted;
        std::function<void()> run;
    };

    // Called with the lock held.
    void start(Job job) {
        ++running_;
        std::thread([this, job = std::move(job)]() mutable {
            for (;;) {
                acceptedAs = job.accepted;
                job.run();
                std::lock_guard<std::mutex> lock(mutex_);
                if (waiting_.empty()) break;
                job = std::move(waiting_.front());
                waiting_.pop_front();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
            done_.notify_all();
        }).detach();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::size_t running_ = 0;
    unsigned long long accepted_ = 0;
    std::deque<Job> waiting_;
};

// Several ranges become the one that spans them all: a client asking for two
// thousand ranges of a small document gets that document's bytes once, not
// two thousand parts. A range from the end ("-500") cannot be joined without
// the length, so a list with one is answered whole.
void joinRanges(httplib::Request& request) {
    if (request.ranges.size() < 2) return;
    ssize_t first = -1, last = -1;
    bool toTheEnd = false;
    for (const auto& [from, to] : request.ranges) {
        if (from < 0) {
            request.ranges.clear();
            return;
        }
        first = first < 0 ? from : std::min(first, from);
        if (to < 0) toTheEnd = true;
        last = std::max(last, to);
    }
    request.ranges = {{first, toTheEnd ? -1 : last}};
}

}  // namespace

GuardedHttpServer::GuardedHttpServer() {
    new_task_queue = [] { return new ThreadPerConnection; };
}

void GuardedHttpServer::widenAcceptQueue() { ::listen(svr_sock_, SOMAXCONN); }

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock);
    std::string client;
    int port = 0;
    stream.get_remote_ip_and_port(client, port);
    ConnectionLimiter::Ticket ticket;
    bool served = false;
    if (limiter_.admit(client, sock, acceptedAs, ticket)) {
        for (std::size_t n = 0; n < kRequestsPerConnection; ++n) {
            // The first request may take the whole read timeout to begin;
            // later ones on a kept-alive connection the idle timeout.
            const auto wait = n == 0 ? kReadTimeout : kIdleTimeout;
            if (!stream.hasBuffered() && !waitFor(sock, POLLIN, static_cast<int>(wait.count()))) break;
            limiter_.setStage(ticket, ConnectionLimiter::Stage::Sending);
            stream.setDeadline(Clock::now() + kReadTimeout);
            bool closed = false;
            const bool last = n + 1 == kRequestsPerConnection;
            served = process_request(stream, last, closed, [&](httplib::Request& request) {
                limiter_.setStage(ticket, ConnectionLimiter::Stage::Busy);
                joinRanges(request);
            });
            limiter_.setStage(ticket, ConnectionLimiter::Stage::Silent);
            if (!served || closed || last) break;
        }
        limiter_.leave(ticket);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace studio
