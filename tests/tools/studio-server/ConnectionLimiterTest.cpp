#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "tools/studio-server/ConnectionLimiter.h"

namespace {

using studio::ConnectionLimiter;
using Stage = ConnectionLimiter::Stage;

// A connected pair of sockets: the limiter holds one end, the test reads the
// other to see whether it was shut down.
struct Pair {
    Pair() { ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends); }
    ~Pair() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    bool shutDown() const {
        char byte;
        return ::recv(ends[1], &byte, 1, MSG_DONTWAIT) == 0;
    }
    int ends[2] = {-1, -1};
};

// Past its limit a client loses its oldest silent connection by the order
// they were accepted in, else its oldest sending one, and never a busy one;
// other clients are not touched.
TEST(ConnectionLimiter, AClientPastItsLimitLosesItsOldestIdleConnection) {
    ConnectionLimiter limiter(2);
    std::vector<Pair> sockets(8);
    ConnectionLimiter::Ticket t[8];
    ASSERT_TRUE(limiter.admit("a", sockets[2].ends[0], 2, t[2]));
    ASSERT_TRUE(limiter.admit("a", sockets[3].ends[0], 3, t[3]));
    ASSERT_TRUE(limiter.admit("b", sockets[7].ends[0], 1, t[7]));
    // Accepted before both, but its thread came late: it is the one refused.
    EXPECT_FALSE(limiter.admit("a", sockets[1].ends[0], 1, t[1]));
    EXPECT_TRUE(limiter.admit("a", sockets[4].ends[0], 4, t[4]));
    EXPECT_TRUE(sockets[2].shutDown());
    EXPECT_FALSE(sockets[3].shutDown());
    limiter.leave(t[2]);
    // Sending before silent is never let go first; busy never is.
    limiter.setStage(t[3], Stage::Busy);
    limiter.setStage(t[4], Stage::Sending);
    EXPECT_TRUE(limiter.admit("a", sockets[5].ends[0], 5, t[5]));
    EXPECT_TRUE(sockets[4].shutDown());
    limiter.leave(t[4]);
    limiter.setStage(t[5], Stage::Busy);
    EXPECT_FALSE(limiter.admit("a", sockets[6].ends[0], 6, t[6]));
    EXPECT_FALSE(sockets[3].shutDown());
    EXPECT_FALSE(sockets[5].shutDown());
    EXPECT_FALSE(sockets[7].shutDown());
    EXPECT_EQ(limiter.open("a"), 2u);
    EXPECT_EQ(limiter.open("b"), 1u);
}

}  // namespace
