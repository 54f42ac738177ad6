#pragma once
// How many connections one client may hold open on the studio server, so that
// idle or slow ones cannot keep the server from answering. A connection waits
// from its opening until its request head has arrived and again between the
// requests of a kept-alive connection; a client past its limit loses its
// oldest waiting connection (shut down, so its thread ends at once), or, when
// every one of them is busy answering, the new one is refused.

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>

namespace studio {

class ConnectionLimiter {
public:
    struct Connection {
        std::string client;
        int socket = -1;
        bool waiting = true;
    };
    using Ticket = std::list<Connection>::iterator;

    explicit ConnectionLimiter(std::size_t perClient) : perClient_(perClient) {}

    // Counts the connection for its client; false when the client is at its
    // limit with every connection busy (the caller then closes the new one).
    bool admit(const std::string& client, int socket, Ticket& ticket);
    void setWaiting(Ticket ticket, bool waiting);
    void leave(Ticket ticket);

    std::size_t open(const std::string& client) const;

private:
    std::size_t perClient_;
    mutable std::mutex mutex_;
    // Per client, oldest first.
    std::map<std::string, std::list<Connection>> clients_;
};

}  // namespace studio
