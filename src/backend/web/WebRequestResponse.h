#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <utility>

#include "platform/Json.h"

namespace hoplark {

/// A direct request to the backend, shared by the worker and the caller, who polls it once a frame.
struct WebRequestResponse {
    WebRequestResponse(std::string url, std::optional<std::string> data) : url(std::move(url)), data(std::move(data)) {}

    const std::string url;                  ///< the path and query after the host
    const std::optional<std::string> data;  ///< the body of a POST; nothing for a GET
    std::atomic<bool> autoAbort = false;    ///< give up at a failure, rather than try again
    std::atomic<bool> finished = false;
    Json response;                    ///< not to be read before `finished`; null if the reply was empty
    std::atomic<bool> abort = false;  ///< given up, by the caller or after a failure
};

}  // namespace hoplark
