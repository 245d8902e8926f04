#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "backend/web/WebRequestResponse.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Asks the backend one thing at a time, waiting for the profile client if need be, and calls back with the answer.
class ProfileRequest {
public:
    class Exception : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    class BusyException : public Exception {
    public:
        BusyException() : Exception("Profile request is already in progress") {}
    };

    class AbortedException : public Exception {
    public:
        AbortedException() : Exception("Profile request was aborted") {}
    };

    /// Gets an error and null, or no error and the reply object. Neither outlives the call.
    using Callback = std::function<void(const Exception* error, const Json& reply)>;

    /// Null `data` makes a GET. With `autoAbort` the request gives up at a failure and gives way to the next one;
    /// without, it is retried until it gets through. If `component` goes first, the callback is never called.
    void Send(Component& component, std::string url, Json data, Callback callback);
    void Send(Component& component, std::string url, Json data, bool autoAbort, Callback callback);
    /// The same, to be awaited in the caller's own routine.
    Routine CoSend(std::string url, Json data, Callback callback);
    Routine CoSend(std::string url, Json data, bool autoAbort, Callback callback);

    void Abort();

private:
    using Slot = std::shared_ptr<WebRequestResponse>;

    static Routine Run(std::shared_ptr<Slot> current, std::string url, Json data, bool autoAbort, Callback callback);

    /// Shared with the routines, which may outlive this object.
    std::shared_ptr<Slot> wrrCurrent_ = std::make_shared<Slot>();
};

}  // namespace hoplark
