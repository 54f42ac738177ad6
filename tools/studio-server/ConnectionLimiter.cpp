#include "tools/studio-server/ConnectionLimiter.h"

#include <sys/socket.h>

#include <algorithm>

namespace studio {

bool ConnectionLimiter::admit(const std::string& client, int socket, unsigned long long accepted, Ticket& ticket) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::list<Connection>& open = clients_[client];
    auto oldestIn = [&](Stage stage) {
        return std::find_if(open.begin(), open.end(), [&](const Connection& c) { return c.stage == stage; });
    };
    const auto closing = std::count_if(open.begin(), open.end(), [](const Connection& c) { return c.stage == Stage::Closing; });
    if (open.size() - static_cast<size_t>(closing) >= perClient_) {
        auto evicted = oldestIn(Stage::Silent);
        if (evicted == open.end()) evicted = oldestIn(Stage::Sending);
        // The new one is refused when every connection is busy, or when it
        // is silent, as a new one is, and older than every silent one held.
        if (evicted == open.end() || (evicted->stage == Stage::Silent && evicted->accepted > accepted)) {
            if (open.empty()) clients_.erase(client);
            return false;
        }
        // Only shut down here: the connection's own thread closes the socket,
        // so its number cannot be reused under it.
        ::shutdown(evicted->socket, SHUT_RDWR);
        evicted->stage = Stage::Closing;  // on its way out; never picked twice
    }
    const auto place = std::find_if(open.begin(), open.end(), [&](const Connection& c) { return c.accepted > accepted; });
    ticket = open.insert(place, Connection{client, socket, accepted, Stage::Silent});
    return true;
}

void ConnectionLimiter::setStage(Ticket ticket, Stage stage) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ticket->stage != Stage::Closing) ticket->stage = stage;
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
