#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/ServerCall.h"

namespace hoplark {

/// Which handler answers which path. Handlers run one at a time, each in a database transaction of its own.
struct Routes {
    static constexpr std::string_view kJsonType = "application/json; charset=utf-8";

    enum class Access {
        Anyone,
        Player,  ///< needs a device key or a token
    };

    struct Direct {
        HttpMethod method;
        Access access;
        /// Returns a JSON object.
        std::function<Json(const ServerCall&)> answer;
        std::function<std::string(const Json&)> write = &Json::Write;
        /// Of what `write` gives.
        std::string_view contentType = kJsonType;
    };

    /// Runs once for each number of a device, in order, and only for an authentic transaction.
    using Apply = std::function<void(const ServerCall&)>;

    std::map<std::string, Direct> direct;
    /// For paths with ids in them: those that begin with the key and have no route of their own, the longest key
    /// first. The handler reads the rest of the path.
    std::map<std::string, Direct> prefixed;
    std::map<std::string, Apply> transactions;
};

}  // namespace hoplark
