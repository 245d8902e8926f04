/*
 * Runs an HTTP or HTTPS server on a thread of its own and answers from a table of handlers by
 * path. All that the test and the server's threads share lies in `State`, under one mutex. `Stop`
 * also frees the replies that hang, and the destructor calls it.
 */
#include "support/TestWebServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <utility>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "platform/http/Certificate.h"

namespace hoplark {

struct TestWebServer::State {
    TempFolder folder;
    std::unique_ptr<httplib::Server> server;
    std::string origin;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, Handler> handlers;
    std::vector<Request> requests;

    void Answer(const httplib::Request& in, httplib::Response& out) {
        const Request request{in.method, in.target, {in.headers.begin(), in.headers.end()}, in.body};
        std::unique_lock lock(mutex);
        requests.push_back(request);
        // Looked up by the path without its query. An unknown path gets an empty handler and so a
        // 404. The copy lets `On` replace the handler while this one runs.
        const Handler handler = handlers[in.path];
        // Handlers run unlocked, so they may call `On` or `Requests`, and several may run at once.
        lock.unlock();
        const Reply reply = handler ? handler(request) : Reply{.status = 404};
        lock.lock();
        // An ordinary reply passes straight through. One that hangs gives up the lock while it
        // waits, until `Stop` sets `stopped`.
        stopping.wait(lock, [&] { return stopped || !reply.hangs; });
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        out.set_content(reply.body, reply.contentType);
    }
};

TestWebServer::TestWebServer(Scheme scheme) : state_(std::make_unique<State>()) {
    auto& server = state_->server;
    if (scheme == Scheme::Https) {
        const Certificate certificate = Certificate::MakeSelfSigned();
        const auto keyFile = state_->folder / "key.pem";
        Files::Replace(CaFile(), certificate.certificatePem);
        Files::Replace(keyFile, certificate.privateKeyPem, Files::Access::OwnerOnly);
        server = std::make_unique<httplib::SSLServer>(CaFile().c_str(), keyFile.c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    const auto answer = std::bind_front(&State::Answer, state_.get());
    // A connection that is kept open would hold up `Stop`.
    server->Get(".*", answer)
        .Post(".*", httplib::Server::Handler(answer))
        .set_keep_alive_max_count(1)
        .set_tcp_nodelay(true);
    // Binding comes before the thread starts, so that the port is known for `origin` and a failure
    // can be thrown from here.
    const int port = server->bind_to_any_port("127.0.0.1");
    if (port < 0) throw std::runtime_error("the test web server cannot listen");
    state_->origin = fmt::format("{}://127.0.0.1:{}", scheme == Scheme::Https ? "https" : "http", port);
    // The reference is to the pointer inside `State`, which outlives the thread because `Stop`
    // joins it. The wait that follows matters too: stopping a server that does not run yet has no
    // effect, and the join would never end.
    state_->thread = std::thread([&server] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();
}

TestWebServer::~TestWebServer() {
    Stop();
}

void TestWebServer::On(const std::string& path, Handler handler) {
    const std::scoped_lock lock(state_->mutex);
    state_->handlers[path] = std::move(handler);
}

void TestWebServer::Serve(const std::string& path, Reply reply) {
    On(path, [reply](const Request&) { return reply; });
}

void TestWebServer::Stop() {
    {
        const std::scoped_lock lock(state_->mutex);
        // Only the first call goes on, so the destructor may follow an explicit `Stop` without
        // joining the thread twice.
        if (std::exchange(state_->stopped, true)) return;
    }
    // Hanging replies are woken first, since the server's thread does not end while its workers
    // still wait.
    state_->stopping.notify_all();
    state_->server->stop();
    state_->thread.join();
}

std::string TestWebServer::Url(const std::string& path) const {
    return state_->origin + path;
}

std::filesystem::path TestWebServer::CaFile() const {
    return state_->folder / "certificate.pem";
}

std::vector<TestWebServer::Request> TestWebServer::Requests() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->requests;
}

}  // namespace hoplark
