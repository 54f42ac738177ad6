#pragma once
// How many connections one client may hold open on the studio server, so that
// idle or slow ones cannot keep the server from answering. A connection is
// silent until its first byte comes (and again between the requests of a
// kept-alive connection), then sending until its request head is whole, then
// busy while it is answered. A client past its limit loses its oldest silent
// connection, else its oldest sending one (shut down, so its thread ends at
// once); when every one is busy, or the new one is itself the oldest, the new
// one is refused. Silent ones go first because a real request sends its head
// at once. "Oldest" is by the order the connections were accepted in, which
// the caller numbers, since their threads may come to admit() in any order.

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>

namespace studio {

class ConnectionLimiter {
public:
    enum class Stage { Silent, Sending, Busy, Closing };
    struct Connection {
        std::string client;
        int socket = -1;
        unsigned long long accepted = 0;  // the order it was accepted in
        Stage stage = Stage::Silent;
    };
    using Ticket = std::list<Connection>::iterator;

    explicit ConnectionLimiter(std::size_t perClient) : perClient_(perClient) {}

    // Counts the connection for its client; false when the client is at its
    // limit with every connection busy (the caller then closes the new one).
    bool admit(const std::string& client, int socket, unsigned long long accepted, Ticket& ticket);
    void setStage(Ticket ticket, Stage stage);
    void leave(Ticket ticket);

    std::size_t open(const std::string& client) const;

private:
    std::size_t perClient_;
    mutable std::mutex mutex_;
    // Per client, in the order accepted.
    std::map<std::string, std::list<Connection>> clients_;
};

}  // namespace studio
