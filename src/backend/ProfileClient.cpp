/*
 * Carries the client's public calls to the parts behind `Parts()`, which hold the state that the
 * worker also uses. Most status calls just read a value there. Changes leave by separate roads:
 * `PushTransaction` queues one and wakes the worker, `SendRequest` adds a direct request, and
 * `WriteVariable` goes through the variable store. The integer block is edited in place through
 * `Varoint` and kept by `SaveVarointCache`.
 */
#include "backend/ProfileClient.h"

#include "backend/web/WebUtilities.h"
#include "backend/worker/ProfileParts.h"

namespace hoplark {

void ProfileClient::RetryConnection() {
    // Cleared before the signal: in the other order, an error found by the new pass could be wiped
    // here.
    Parts().status.criticalNetworkError = false;
    Parts().wakeUp.Signal();
}

bool ProfileClient::ReadyForAction() const {
    return Parts().readyForAction;
}

bool ProfileClient::Registered() const {
    return Parts().registration.Registered();
}

bool ProfileClient::CounterReady() const {
    return Parts().transactions.CounterReady();
}

bool ProfileClient::CriticalNetworkError() const {
    return Parts().status.criticalNetworkError;
}

bool ProfileClient::DiskFailing() const {
    return Parts().status.diskFailing;
}

bool ProfileClient::NetworkException() const {
    return Parts().status.networkException;
}

ProfileClientState ProfileClient::NetworkState() const {
    return Parts().status.networkState;
}

bool ProfileClient::RetryConnectionComplete() const {
    return Parts().wakeUp.IsResting();
}

bool ProfileClient::GameUpdateAvailable() const {
    return Tuning().GameUpdateAvailable();
}

bool ProfileClient::GameUpdateRequired() const {
    return Tuning().GameUpdateRequired();
}

bool ProfileClient::RegistrationFailed() {
    // Reads and clears the flag in one step, so one raised at the same moment is not lost in
    // between. The first caller takes it and the next reads false, so a single place should poll
    // each of these flags.
    return Parts().status.registrationFailed.exchange(false);
}

bool ProfileClient::NetworkExceptionPulse() {
    return Parts().status.networkExceptionPulse.exchange(false);
}

bool ProfileClient::RequireNetwork() {
    return Parts().status.requireNetwork.exchange(false);
}

bool ProfileClient::HasGeoIP() const {
    return Parts().welcome.Position().HasGeoIP;
}

float ProfileClient::Latitude() const {
    return Parts().welcome.Position().Latitude;
}

float ProfileClient::Longitude() const {
    return Parts().welcome.Position().Longitude;
}

bool ProfileClient::HasGeoIPCountry() const {
    return Parts().welcome.Position().HasGeoIPCountry;
}

std::string ProfileClient::Country() const {
    return Parts().welcome.Position().Country;
}

DatabaseObjectId ProfileClient::Profile() const {
    return Parts().credentials.Record().profile;
}

const std::filesystem::path& ProfileClient::storage() const {
    return Parts().files.storage;
}

std::filesystem::path ProfileClient::PlayerFile(std::string_view name) const {
    return Parts().files.PlayerFile(name);
}

// Has two uses. While the client waits for a token, the sign-in goes to registration and ends the
// wait, with no transaction queued. After that it links a further source to the existing profile.
void ProfileClient::LinkAuth(AuthSource source, std::string token) {
    if (std::exchange(waitingForToken_, false)) return Parts().registration.UseSignIn(source, std::move(token));
    const int bit = static_cast<int>(source);
    // The token travels in the body, and the query names only the source. Since a failed push
    // throws, the bit below is set only for a link that was queued.
    PushTransaction("/profile/link", fmt::format("source={}", bit), Json::Object({{"data", std::move(token)}}));
    Varoint().Auth |= bit;
}

void ProfileClient::UnlinkAuth(AuthSource source) {
    if (!HasAuth(source)) return DebugLogWarning("Cannot unlink auth that does not exist");
    const int bit = static_cast<int>(source);
    PushTransaction("/profile/unlink", fmt::format("source={}", bit));
    // Each source is a bit of its own: with sources 1 and 4 linked the value is 5, and unlinking 4
    // leaves 1.
    Varoint().Auth &= ~bit;
}

uint32_t ProfileClient::PushTransaction(std::string_view handler, std::string_view query, const Json& data,
                                        uint64_t timestamp) {
    // Null data is sent as an empty object, so a transaction has a JSON body in either case.
    const std::string body = data.IsNull() ? "{}" : data.Write();
    const uint32_t sequence = Parts().transactions.Push(Transaction::Make(handler, query, body, timestamp));
    // Signalled after the push, so the woken worker finds the transaction in the queue. If the
    // push throws, there is no signal.
    Parts().wakeUp.Signal();
    return sequence;
}

uint32_t ProfileClient::PushTransaction(std::string_view handler, std::string_view query, const Json& data) {
    return PushTransaction(handler, query, data, WebUtilities::UnixEpochMilliseconds());
}

uint32_t ProfileClient::PushTransaction(std::string_view handler, std::string_view query, uint64_t timestamp) {
    return PushTransaction(handler, query, Json::Object(), timestamp);
}

uint32_t ProfileClient::calculateSequence(int n) const {
    return Parts().transactions.calculateSequence(n);
}

std::filesystem::path ProfileClient::TransactionPath(int n) const {
    return Parts().files.TransactionPath(n);
}

int ProfileClient::WaitingTransactions() const {
    return Parts().transactions.Waiting();
}

std::shared_ptr<WebRequestResponse> ProfileClient::SendRequest(std::string url, bool post) {
    // Null data stands for a GET in the overload below, so a POST without data has to pass an
    // empty object.
    return SendRequest(std::move(url), post ? Json::Object() : Json());
}

std::shared_ptr<WebRequestResponse> ProfileClient::SendRequest(std::string url, const Json& data) {
    return Parts().requests.Add(std::move(url), data.IsNull() ? std::nullopt : std::optional(data.Write()));
}

void ProfileClient::AppendDeviceKey(std::string& url) const {
    url += Parts().credentials.Query();
}

void ProfileClient::AppendProfile(std::string& url) const {
    url += "profile=" + Profile().ToString();
}

std::shared_ptr<ProfileVariable> ProfileClient::AccessVariable(const std::string& name, VariableText def) {
    return Parts().variables.Access(name, std::move(def.text));
}

std::shared_ptr<ProfileVariable> ProfileClient::AccessVariableRO(const std::string& name, VariableText def) {
    if (!Parts().variables.IsReadOnly(name)) {
        // A name missing from the read-only list is only reported; the caller still gets its
        // variable.
        DebugLogError(fmt::format("Variable '{}' not read-only. Update ProfileClient read only variables", name));
    }
    return AccessVariable(name, std::move(def));
}

void ProfileClient::WriteVariable(ProfileVariable& variable, std::string value) {
    WriteVariable(variable, std::move(value), WebUtilities::UnixEpochMilliseconds());
}

void ProfileClient::WriteVariable(ProfileVariable& variable, std::string value, uint64_t timestamp) {
    // The cast throws `std::bad_cast` for any other kind of `ProfileVariable`, so pass one that
    // `AccessVariable` gave out.
    Parts().variables.Write(dynamic_cast<ProfileVariableClient&>(variable), std::move(value), timestamp);
}

VarointData& ProfileClient::Varoint() const {
    return Parts().varoint.Block();
}

// Saves before waking the worker, so its pass starts with the block already saved. Going through
// `RetryConnection` also clears a critical network error.
void ProfileClient::SaveVarointCache() {
    Parts().varoint.Save();
    RetryConnection();
}

TuningDocuments& ProfileClient::Tuning() const {
    return Parts().tuning;
}

}  // namespace hoplark
