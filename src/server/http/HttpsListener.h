#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "server/http/Messages.h"

namespace hoplark {

struct ListenOptions {
    std::string address = "127.0.0.1";
    int port = 0;  ///< 0 for any free one
    /// For a new certificate, besides loopback and `address`.
    std::vector<std::string> certificateHosts;
};

/// The backend's door to the network. It listens from its construction to its destruction.
class HttpsListener {
public:
    /// Called on several threads at once.
    using Handler = std::function<ServerReply(const ServerRequest&)>;

    static constexpr size_t kMaxBodyBytes = 256 << 10;

    /// Makes a certificate in `folder` if there is none. Throws std::runtime_error if it cannot listen.
    HttpsListener(const std::filesystem::path& folder, const ListenOptions& options, Handler handler);
    ~HttpsListener();

    static std::filesystem::path CertificateIn(const std::filesystem::path& folder) {
        return folder / "certificate.pem";
    }

    int Port() const { return port_; }
    /// Without a trailing slash.
    const std::string& Url() const { return url_; }

private:
    struct State;

    std::unique_ptr<State> state_;
    int port_ = 0;
    std::string url_;
};

}  // namespace hoplark
