#include "server/http/HttpsListener.h"

#include <fmt/format.h>
#include <httplib.h>

#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/http/Certificate.h"
#include "server/http/OpenConnections.h"

namespace hoplark {
namespace {

/// A connection keeps its thread for as long as it is open.
constexpr size_t kThreads = 32;
constexpr size_t kRequestsPerConnection = 10000;

std::filesystem::path PrivateKeyIn(const std::filesystem::path& folder) {
    return folder / "private-key.pem";
}

void EnsureCertificate(const std::filesystem::path& folder, const ListenOptions& options) {
    if (Files::Exists(HttpsListener::CertificateIn(folder))) return;
    std::set<std::string> hosts = {"localhost", "127.0.0.1", "::1", options.address};
    hosts.insert(options.certificateHosts.begin(), options.certificateHosts.end());
    const Certificate made = Certificate::MakeSelfSigned({hosts.begin(), hosts.end()});
    // The certificate comes last, since it is what says that both are there.
    Files::Replace(PrivateKeyIn(folder), made.privateKeyPem, Files::Access::OwnerOnly);
    Files::Replace(HttpsListener::CertificateIn(folder), made.certificatePem);
}

std::string_view QueryOf(std::string_view target) {
    const size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

void Reject(httplib::Response& out, HttpStatus status) {
    out.status = static_cast<int>(status);
    // The rest of the body may still be on its way, and must not be taken for the next request.
    out.set_header("Connection", "close");
}

}  // namespace

struct HttpsListener::State {
    Handler handler;
    OpenConnections connections;
    httplib::SSLServer server;
    int socket = -1;
    std::thread thread;

    State(const std::filesystem::path& folder, Handler answer)
        : handler(std::move(answer)), server(CertificateIn(folder).c_str(), PrivateKeyIn(folder).c_str()) {
        if (!server.is_valid()) {
            throw std::runtime_error(
                fmt::format("{} or its private key cannot be used; delete it to have both made anew",
                            CertificateIn(folder).string()));
        }
        connections.Watch(server.ssl_context());
        server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        server.set_tcp_nodelay(true)
            .set_keep_alive_max_count(kRequestsPerConnection)
            .set_payload_max_length(kMaxBodyBytes)
            .set_socket_options([this](int made) { Prepare(made); })
            .Get(".*", [this](const auto& in, auto& out) { Answer(HttpMethod::Get, in, {}, out); })
            .Post(".*",
                  [this](const auto& in, auto& out, const httplib::ContentReader& read) { AnswerPost(in, read, out); });
    }

    /// Unlike the library's own options, these let a restarted server have its port but not a second one share it.
    void Prepare(int made) {
        socket = made;
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        fcntl(socket, F_SETFD, FD_CLOEXEC);
    }

    /// The library's limit covers only a declared length, not chunks or what a compressed body swells to.
    void AnswerPost(const httplib::Request& in, const httplib::ContentReader& read, httplib::Response& out) const {
        if (in.is_multipart_form_data()) return Reject(out, HttpStatus::BadRequest);
        std::string body;
        const bool whole =
            read([&](const char* bytes, size_t count) { return body.append(bytes, count).size() <= kMaxBodyBytes; });
        if (whole) return Answer(HttpMethod::Post, in, std::move(body), out);
        const bool tooLarge = body.size() > kMaxBodyBytes || out.status == static_cast<int>(HttpStatus::TooLarge);
        Reject(out, tooLarge ? HttpStatus::TooLarge : HttpStatus::BadRequest);
    }

    void Answer(HttpMethod method, const httplib::Request& in, std::string body, httplib::Response& out) const {
        const ServerReply reply = handler({method, in.path, QueryMembers(QueryOf(in.target)), std::move(body),
                                           in.get_header_value("Authorization"), in.get_header_value("Host")});
        out.status = static_cast<int>(reply.status);
        out.set_content(reply.body, std::string(reply.contentType));
    }
};

HttpsListener::HttpsListener(const std::filesystem::path& folder, const ListenOptions& options, Handler handler) {
    EnsureCertificate(folder, options);
    state_ = std::make_unique<State>(folder, std::move(handler));
    httplib::Server& server = state_->server;
    if (options.port == 0) {
        port_ = server.bind_to_any_port(options.address);
    } else if (server.bind_to_port(options.address, options.port)) {
        port_ = options.port;
    }
    if (port_ <= 0) {
        throw std::runtime_error(
            fmt::format("cannot listen on {}, port {}: the port is taken or the address is not this machine's",
                        options.address, options.port));
    }
    // The library lets only five connections wait, and a sixth would try again a whole second later.
    listen(state_->socket, SOMAXCONN);
    const bool needsBrackets = Strings::Contains(options.address, ":");
    url_ = fmt::format("https://{}:{}", needsBrackets ? "[" + options.address + "]" : options.address, port_);
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // Until then `stop` would do nothing.
    while (!server.is_running()) std::this_thread::yield();
}

HttpsListener::~HttpsListener() {
    state_->server.stop();
    state_->connections.HangUp();
    state_->thread.join();
}

}  // namespace hoplark
