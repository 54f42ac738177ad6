#include "tools/studio-server/ConnectionLimiter.h"

#include <sys/socket.h>

#include <algorithm>

namespace studio {

bool ConnectionLimiter::admit(const std::string& client, int socket, Ticket& ticket) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::list<Connection>& open = clients_[client];
    if (open.size() >= perClient_) {
        auto oldest = std::find_if(open.begin(), open.end(), [](const Connection& c) { return c.waiting; });
        if (oldest == open.end()) return false;
        // Only shut down here: the connection's own thread closes the socket,
        // so its number cannot be reused under it.
        ::shutdown(oldest->socket, SHUT_RDWR);
        oldest->waiting = false;  // it is on its way out; never picked twice
        oldest->socket = -1;
    }
    ticket = open.insert(open.end(), Connection{client, socket, true});
    return true;
}

void ConnectionLimiter::setWaiting(Ticket ticket, bool waiting) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ticket->socket >= 0) ticket->waiting = waiting;
}

void ConnectionLimiter::leave(Ticket ticket) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = clients_.find(ticket->client);
    found->second.erase(ticket);
    if (found->second.empty()) clients_.erase(found);
}

std::size_t ConnectionLimiter::open(const std::string& client) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = clients_.find(client);
    return found == clients_.end() ? 0 : found->second.size();
}

}  // namespace studio
