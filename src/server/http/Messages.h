#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hoplark {

enum class HttpMethod { Get, Post };

enum class HttpStatus {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    Conflict = 409,
    TooLarge = 413,
    ServerError = 500,
};

/// The decoded members of a query. A name may occur twice: the game puts a request's own arguments first, and the
/// numbering and the credentials last.
class QueryMembers {
public:
    explicit QueryMembers(std::string_view query);

    std::optional<std::string> First(std::string_view name) const;
    std::optional<std::string> Last(std::string_view name) const;
    /// In the order sent.
    const std::vector<std::pair<std::string, std::string>>& All() const { return members_; }

private:
    std::vector<std::pair<std::string, std::string>> members_;
};

/// What a game asked of the backend.
struct ServerRequest {
    HttpMethod method;
    std::string path;
    QueryMembers query;
    std::string body;
    /// The headers "Authorization" and "Host", or "" without them.
    std::string authorization;
    std::string host;
};

struct ServerReply {
    HttpStatus status = HttpStatus::Ok;
    std::string body;
    /// With the charset named the library does not compress, which for replies this small costs more than it saves.
    std::string_view contentType = "application/json; charset=utf-8";
};

}  // namespace hoplark
