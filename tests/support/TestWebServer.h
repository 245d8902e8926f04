#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hoplark {

/// A web server on loopback that answers what a test tells it to, and 404 otherwise.
class TestWebServer {
public:
    enum class Scheme { Http, Https };

    struct Request {
        std::string method;
        std::string target;  ///< path and query, as sent
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";  ///< text and JSON are sent compressed
        std::map<std::string, std::string> headers;
        bool hangs = false;  ///< nothing is sent until the server stops
    };

    /// Runs on one of the server's threads.
    using Handler = std::function<Reply(const Request&)>;

    explicit TestWebServer(Scheme scheme = Scheme::Https);
    ~TestWebServer();

    /// Answers GET and POST for this path, in place of any earlier answer.
    void On(const std::string& path, Handler handler);
    void Serve(const std::string& path, Reply reply);
    /// From now on connections are refused.
    void Stop();

    std::string Url(const std::string& path = {}) const;
    /// The certificate made for this server, for `HttpClient::SetExtraCaFile`.
    std::filesystem::path CaFile() const;
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace hoplark
