#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/ServerCall.h"

namespace hoplark {

/// Which handler answers which path. Handlers run one at a time, each in a database transaction of its own.
struct Routes {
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
    };

    /// Runs once for each number of a device, in order, and only for an authentic transaction.
    using Apply = std::function<void(const ServerCall&)>;

    std::map<std::string, Direct> direct;
    std::map<std::string, Apply> transactions;
};

}  // namespace hoplark
