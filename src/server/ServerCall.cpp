/*
 * Gives handlers checked values out of a request, parsed anew at each call. The accessors build on
 * one another: `Integer` reads through `Text`, and `Sequence` through `Sender`, so the inner one
 * reports what is absent.
 */
#include "server/ServerCall.h"

#include <fmt/format.h>

#include "backend/protocol/Sequence.h"
#include "platform/Strings.h"

namespace hoplark {

const RegisteredDevice& ServerCall::Sender() const {
    if (!sender) throw RequestError("credentials are needed", HttpStatus::Unauthorized);
    return *sender;
}

std::string ServerCall::Text(std::string_view argument) const {
    const std::optional<std::string> text = request.query.First(argument);
    if (!text) throw RequestError(fmt::format("'{}' is missing", argument));
    return *text;
}

int ServerCall::Integer(std::string_view argument) const {
    const std::optional<int> number = Strings::Parse<int>(Text(argument));
    if (!number) throw RequestError(fmt::format("'{}' must be a whole number", argument));
    return *number;
}

// Of a repeated argument this takes the last, whereas `Text` takes the first. Zero is accepted.
int64_t ServerCall::Timestamp() const {
    const auto stamp = Strings::Parse<int64_t>(request.query.Last("timestamp").value_or(""));
    if (!stamp || *stamp < 0) throw RequestError("'timestamp' must be a time in milliseconds");
    return *stamp;
}

Json ServerCall::Body() const {
    if (request.body.empty()) return Json::Object();
    const std::optional<Json> body = Json::TryParse(request.body);
    if (!body || !body->IsObject()) throw RequestError("the body must be a JSON object");
    return *body;
}

// Client and server get the same number only while they agree on counter, seed and integrity key.
uint32_t ServerCall::Sequence() const {
    return TransactionSequence(Sender().counter, Sender().seed, settings.integrityKey);
}

}  // namespace hoplark
