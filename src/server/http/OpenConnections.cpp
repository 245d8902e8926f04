/*
 * Keeps a list of the sockets that a TLS context's sessions use, so that another thread can end
 * them all at once. The start of a session's first handshake attaches a Connection to it, which
 * lists the socket; when OpenSSL frees the session it deletes the Connection, which takes the
 * socket off again. One mutex guards the list and the flag.
 */
#include "server/http/OpenConnections.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

namespace hoplark {

/// Belongs to a TLS session, which is freed before its socket is closed: so no listed number is ever another file's.
struct OpenConnections::Connection {
    OpenConnections& owner;
    const int socket;

    Connection(OpenConnections& connections, int descriptor) : owner(connections), socket(descriptor) {
        fcntl(socket, F_SETFD, FD_CLOEXEC);
        const std::scoped_lock lock(owner.mutex_);
        owner.sockets_.insert(socket);
        // A connection that begins after HangUp has missed its loop, so it is ended here. Both run
        // under the same lock, which leaves no gap between them.
        if (owner.hungUp_) shutdown(socket, SHUT_RDWR);
    }

    ~Connection() {
        const std::scoped_lock lock(owner.mutex_);
        owner.sockets_.erase(socket);
    }

    static int Slot() {
        static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr,
                                                     [](void*, void* connection, CRYPTO_EX_DATA*, int, long, void*) {
                                                         delete static_cast<Connection*>(connection);
                                                     });
        return slot;
    }
};

void OpenConnections::Watch(SSL_CTX* context) {
    SSL_CTX_set_app_data(context, this);
    SSL_CTX_set_info_callback(context, [](const SSL* session, int event, int) {
        // A session can start more than one handshake. A filled slot means that it is already
        // listed, and a second Connection would leak the first.
        if (event != SSL_CB_HANDSHAKE_START || SSL_get_ex_data(session, Connection::Slot())) return;
        auto* self = static_cast<OpenConnections*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(session)));
        SSL_set_ex_data(const_cast<SSL*>(session), Connection::Slot(), new Connection(*self, SSL_get_fd(session)));
    });
}

void OpenConnections::HangUp() {
    const std::scoped_lock lock(mutex_);
    hungUp_ = true;
    // Shut down but not closed: the session still uses the descriptor, and closing it here would
    // free its number for another file.
    for (const int socket : sockets_) shutdown(socket, SHUT_RDWR);
}

}  // namespace hoplark
