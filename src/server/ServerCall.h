#pragma once

#include <algorithm>
#include <stdexcept>

#include "platform/Json.h"
#include "server/ServerContent.h"
#include "server/ServerSettings.h"
#include "server/http/Messages.h"
#include "server/store/Devices.h"

namespace hoplark {

// A handler says no by throwing one of these, which undoes all it has done. Their texts go to the client and to the
// log, so they never quote what was sent.

/// The rules forbid it. Answered with status 200, since the game would retry anything else for ever.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// No game of ours would send this. From the handler of a transaction it counts as a `Refusal`.
class RequestError : public std::runtime_error {
public:
    explicit RequestError(const std::string& reason, HttpStatus answer = HttpStatus::BadRequest)
        : std::runtime_error(reason), status(answer) {}

    HttpStatus status;
};

/// One request as its handler sees it, with everything needed to answer it.
struct ServerCall {
    const ServerRequest& request;
    Database& database;
    const ServerSettings& settings;
    const ServerContent& content;
    int64_t nowMs = 0;  ///< by the server's clock
    /// Whoever the credentials belong to, if any were sent.
    std::optional<RegisteredDevice> sender;

    // These throw `RequestError` for what is missing or malformed.

    const RegisteredDevice& Sender() const;
    const std::string& Profile() const { return Sender().profile; }
    std::string Text(std::string_view argument) const;
    int Integer(std::string_view argument) const;
    /// When the player did it, in milliseconds by the game's clock.
    int64_t Timestamp() const;
    /// `Timestamp`, but never later than the server's clock: the moment by which a rule that depends on time judges
    /// what the player did, offline as well.
    int64_t ActedAt() const { return std::min(Timestamp(), nowMs); }
    /// Always an object; an empty one if there is no body.
    Json Body() const;

    /// That of the transaction being applied, from which both sides roll the same dice.
    uint32_t Sequence() const;
};

}  // namespace hoplark
