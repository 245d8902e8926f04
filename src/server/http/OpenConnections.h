#pragma once

#include <mutex>
#include <set>

struct ssl_ctx_st;

namespace hoplark {

/// The sockets that a TLS server is talking on. The HTTP library waits for idle connections to time out before it
/// stops, which would hold up every exit of the game by seconds; this lets us hang up on them.
class OpenConnections {
public:
    /// This must outlive the context's connections.
    void Watch(ssl_ctx_st* context);
    /// Also ends those that begin later.
    void HangUp();

private:
    struct Connection;

    std::mutex mutex_;
    std::set<int> sockets_;
    bool hungUp_ = false;
};

}  // namespace hoplark
