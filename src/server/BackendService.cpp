/*
 * Answers the backend's requests out of one database, which the constructor sets up and fills.
 * Answer serves pictures directly and runs everything else through Dispatch, one request at a time
 * under the mutex and within one atomic database step. Dispatch checks the credentials, then
 * passes the call to AnswerTransaction for a device's numbered changes or to AnswerDirect for the
 * rest. Handlers report failure by throwing, and Answer turns what reaches it into a reply.
 */
#include "server/BackendService.h"

#include "backend/protocol/Sequence.h"
#include "platform/Base36.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/SampleWorld.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

ServerReply Failure(HttpStatus status, std::string_view reason) {
    return {status, Json::Object({{"error", reason}}).Write()};
}

}  // namespace

BackendService::BackendService(const std::filesystem::path& folder, ServerSettings settings, ServerContent content,
                               const Clock& clock)
    : settings_(std::move(settings)),
      content_(std::move(content).WithPlayListsIn(folder)),
      clock_(clock),
      folder_(folder),
      database_(DatabaseIn(folder)) {
    // The order matters: tables first, then the features with their routes, then the sample data
    // that goes into those tables. This runs at each start, so whatever is called here must cope
    // with a database that is already filled.
    database_.Atomically([this] {
        Profiles::CreateTables(database_);
        Devices::CreateTables(database_);
        Vaults::CreateTables(database_);
        for (const auto install : kServerFeatures) install(routes_, database_);
        SampleWorld::Seed(database_, content_.world, clock_.UnixMs());
        for (const auto seed : kSampleWorld) seed(database_, content_);
    });
}

ServerReply BackendService::Answer(const ServerRequest& request) {
    // Pictures come from content held in memory and need neither the database nor credentials, so
    // they do not wait for the lock.
    const auto picture = content_.pictures.find(request.path);
    if (picture != content_.pictures.end() && request.method == HttpMethod::Get)
        return {HttpStatus::Ok, picture->second, "image/png"};

    const std::scoped_lock lock(mutex_);
    try {
        std::string reply;
        std::string_view type = Routes::kJsonType;
        database_.Atomically([&] { reply = Dispatch(request, type); });
        return {HttpStatus::Ok, std::move(reply), type};
    } catch (const Refusal& refusal) {
        // A Refusal goes out with status Ok and an "error" member, so a client has to look into
        // the body. A RequestError carries its own status, and the details of other exceptions go
        // to the log alone.
        return Failure(HttpStatus::Ok, refusal.what());
    } catch (const RequestError& error) {
        return Failure(error.status, error.what());
    } catch (const std::exception& error) {
        Log::Error("The backend could not answer a request: {}", error.what());
        return Failure(HttpStatus::ServerError, "the server has a problem");
    }
}

// An exact path wins, then the longest matching prefix, whatever the order of the list: for
// "/a/b/c", "/a/b/" beats "/a/". The result points into routes_ and is null when nothing fits.
const Routes::Direct* BackendService::Route(const std::string& path) const {
    if (const auto exact = routes_.direct.find(path); exact != routes_.direct.end()) return &exact->second;
    const Routes::Direct* longest = nullptr;
    size_t longestSize = 0;
    for (const auto& [prefix, route] : routes_.prefixed) {
        if (path.starts_with(prefix) && prefix.size() > longestSize) {
            longest = &route;
            longestSize = prefix.size();
        }
    }
    return longest;
}

std::string BackendService::Dispatch(const ServerRequest& request, std::string_view& contentType) {
    const int64_t now = clock_.UnixMs();
    // Credentials are checked before the path is looked up, so wrong ones are turned down even on
    // a route that needs none. The time is read once and shared by the whole call.
    const ServerCall call{request, database_, settings_, content_, now, Authenticate(request.query, now)};
    // A "sequence" marks a transaction even if its path is unknown. It then passes the counter
    // check and is refused in Apply, which still uses up its number.
    if (request.query.Last("sequence") || routes_.transactions.contains(request.path)) {
        return AnswerTransaction(call).Write();
    }
    const Routes::Direct* route = Route(request.path);
    if (!route) throw RequestError("no such request", HttpStatus::NotFound);
    contentType = route->contentType;
    return route->write(AnswerDirect(*route, call));
}

std::optional<RegisteredDevice> BackendService::Authenticate(const QueryMembers& query, int64_t nowMs) {
    // A device's key comes with its number; a "key" alone belongs to another kind of request (the playlists').
    const std::optional<std::string> key = query.Last("device") ? query.Last("key") : std::nullopt;
    const std::optional<std::string> token = query.Last("token");
    // Sending no credentials is not an error here; routes that need a player find that out through
    // Sender().
    if (!key && !token) return std::nullopt;
    const auto device = key ? Devices::FindByKey(database_, query.Last("device").value_or(""), *key)
                            : Devices::FindByToken(database_, *token, nowMs);
    if (!device) throw RequestError("wrong or expired credentials", HttpStatus::Unauthorized);
    return device;
}

Json BackendService::AnswerDirect(const Routes::Direct& route, const ServerCall& call) {
    if (call.request.method != route.method) throw RequestError("wrong method", HttpStatus::MethodNotAllowed);
    // Both throw if they are not satisfied, which must not depend on whether the handler has a use for them.
    if (route.access == Routes::Access::Player) call.Sender();
    call.Body();
    return route.answer(call);
}

// A device numbers its changes, and each number is carried out at most once and in order. With a
// stored counter of 5, number 5 is applied and the reply says 6; number 3 is taken as a repeat,
// applied no further and answered with 5; number 7 gets Conflict, because 5 and 6 have not
// arrived.
Json BackendService::AnswerTransaction(const ServerCall& call) {
    if (call.request.method != HttpMethod::Post) throw RequestError("wrong method", HttpStatus::MethodNotAllowed);
    const RegisteredDevice& device = call.Sender();
    const auto number = Strings::Parse<int>(call.request.query.Last("counter").value_or(""));
    const auto sequence = call.request.query.Last("sequence");
    if (!number || *number < 0 || !sequence) throw RequestError("a transaction needs 'counter' and 'sequence'");
    const uint32_t expected = TransactionSequence(*number, device.seed, settings_.integrityKey);
    if (!Crypto::SecretsEqual(*sequence, Base36::Encode(expected))) {
        throw RequestError("wrong sequence value", HttpStatus::Forbidden);
    }
    if (*number > device.counter) throw RequestError("an earlier transaction is missing", HttpStatus::Conflict);

    // With the counter that it now has, by which a device whose own has been cut short can catch up.
    Json reply = Json::Object({{"processed", 1}, {"counter", std::max(*number + 1, device.counter)}});
    if (*number < device.counter) return reply;
    if (const auto refused = Apply(call)) {
        const bool known = routes_.transactions.contains(call.request.path);
        Log::Warning("The backend refused transaction {} of device {}{}: {}", *number, device.id,
                     known ? " (" + call.request.path + ")" : "", *refused);
        reply.Set("error", *refused);
    }
    // The counter moves on after a refusal too. Otherwise the refused change would block the
    // device, whose next number would get Conflict.
    Devices::AdvanceCounter(database_, device.id);
    return reply;
}

std::optional<std::string> BackendService::Apply(const ServerCall& call) {
    const auto route = routes_.transactions.find(call.request.path);
    if (route == routes_.transactions.end()) return "no such transaction";
    try {
        // The change is an atomic step of its own inside the one in Answer. A refusal is caught
        // here and returned as text, so the outer step goes on and can still advance the counter.
        // Any other exception passes through to Answer before the counter is moved.
        database_.Atomically([&] { route->second(call); });
        return std::nullopt;
    } catch (const Refusal& refusal) {
        return refusal.what();
    } catch (const RequestError& error) {
        return error.what();
    }
}

}  // namespace hoplark
