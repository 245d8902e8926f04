/*
 * Registers the profile's variables and moves their values between the game, a cache file and the
 * backend. An ordinary write becomes a transaction; an unordered one only notes its name, and the
 * worker later posts the value that is current by then, once no transaction is waiting. Values
 * read from the backend are merged by time stamp, and those that are newer here join the same set
 * of names. One lock guards the registry and that set, and it is released while a noted value is
 * posted.
 */
#include "backend/variables/ProfileVariables.h"

#include <algorithm>

#include "backend/web/WebUtilities.h"
#include "backend/worker/ProfileParts.h"
#include "core/files/LoadStoreUtilities.h"

namespace hoplark {
namespace {

constexpr std::string_view kRefusedName = "--";

// The prefix is what precedes the first colon: "look:hat" is listed under "look". A name without a
// colon is compared whole.
bool IsListed(const std::vector<std::string>& prefixes, std::string_view name) {
    return std::ranges::count(prefixes, name.substr(0, name.find(':'))) > 0;
}

std::string NameAndValue(std::string_view name, std::string_view value) {
    return fmt::format("name={}&value={}", WebUtilities::UrlEncode(name), WebUtilities::UrlEncode(value));
}

std::string WritePath(const StoredVariable& write) {
    return fmt::format("/variables/write?{}&timestamp={}&", NameAndValue(write.name, write.value), write.timestamp);
}

/// Nothing if `read` fails or gives something else than variables.
template <class Read>
std::optional<std::vector<StoredVariable>> TryRead(Read read) {
    try {
        return VariablesDocument::Read(read());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

ProfileVariables::~ProfileVariables() {
    // Others may hold a variable for longer than this object lives. Without a keeper, its writes
    // stay in memory.
    for (const auto& [name, variable] : variables_) variable->keeper = nullptr;
}

bool ProfileVariables::IsReadOnly(std::string_view name) const {
    return IsListed(prefixes_.readOnly, name);
}

// Also filters what the cache and the backend supply, so that a refused or deprecated name found
// there is skipped without an exception.
bool ProfileVariables::IsKept(std::string_view name) const {
    return name != kRefusedName && !IsListed(prefixes_.deprecated, name);
}

std::shared_ptr<ProfileVariable> ProfileVariables::Access(const std::string& name, std::string def) {
    if (name == kRefusedName) throw std::invalid_argument("WTF");
    if (!IsKept(name)) {
        parts_.log.Warning("Using deprecated network variable: " + name);
        // Each call gives a new object here, so two users of a deprecated name do not see each
        // other's writes.
        return ProfileVariable::CreateNonPersistent(name, std::move(def));
    }
    const std::scoped_lock lock(mutex_);
    return Register(name, std::move(def));
}

// Needs the lock. The cache or the backend may register a name before the game does, with an empty
// default; the first caller that brings a default then supplies it.
const std::shared_ptr<ProfileVariableClient>& ProfileVariables::Register(const std::string& name, std::string def) {
    auto& variable = variables_[name];
    if (!variable) {
        // The lookup above has already added the entry, so the first variable sees a size of 1 and
        // gets index 0.
        variable = std::make_shared<ProfileVariableClient>(static_cast<int>(variables_.size()) - 1, name, def);
        variable->readOnly = IsReadOnly(name);
        variable->unordered = IsListed(prefixes_.unordered, name);
        variable->keeper = this;
        variableJSONTouched_ = true;
    } else if (variable->def.empty()) {
        variable->def = std::move(def);
        // Only a variable that was never set takes the late default as its value. One that was
        // deliberately set to an empty text has a time stamp and keeps it.
        if (variable->timestamp() == 0 && variable->value().empty()) variable->overwrite(variable->def, 0);
    }
    return variable;
}

void ProfileVariables::Change(ProfileVariableClient& variable, std::string value, uint64_t timestamp) {
    variable.overwrite(std::move(value), timestamp);
    variableJSONTouched_ = true;
}

void ProfileVariables::WriteNow(ProfileVariableClient& variable, std::string value) {
    const uint64_t now = parts_.clock.UnixMs();
    if (!variable.readOnly) return Write(variable, std::move(value), now);
    // A read-only variable is stamped here, since `Write` would keep its old time stamp. Nothing
    // is queued for the backend.
    const std::scoped_lock lock(mutex_);
    Change(variable, std::move(value), now);
    parts_.wakeUp.Signal();
}

// The value changes last, so when the URL is too long or the queue throws, the variable is as
// before. The lock is held across the push, so that transactions are queued in the order in which
// the values change.
void ProfileVariables::Write(ProfileVariableClient& variable, std::string value, uint64_t timestamp) {
    const std::scoped_lock lock(mutex_);
    if (variable.readOnly || variable.nonPersistent) {
        timestamp = variable.timestamp();
    } else if (variable.unordered) {
        if (!parts_.web.CanPost(WritePath({variable.name, value, timestamp}))) throw UrlTooLong();
        // Only the name is noted: three quick writes to one variable may end in a single post,
        // with the last value.
        variableWrites_.insert(variable.name);
    } else {
        const std::string query = NameAndValue(variable.name, value);
        parts_.transactions.Push(Transaction::Make("/variables/set", query, "{}", timestamp));
    }
    Change(variable, std::move(value), timestamp);
    parts_.wakeUp.Signal();
}

void ProfileVariables::Init() {
    variablesReady_ = variablesWebRead_ = false;
}

// The objects stay registered, so their holders see the defaults. Pending names go too, or values
// would be sent for the next profile.
void ProfileVariables::VariablesReset() {
    const std::scoped_lock lock(mutex_);
    Init();
    variableWrites_.clear();
    for (const auto& [name, variable] : variables_) Change(*variable, variable->def, 0);
}

void ProfileVariables::ReadVariablesCache() {
    const Files::Path file = parts_.files.VariablesPath();
    const auto cached = TryRead([&] { return LoadStoreUtilities::LoadJSON(file); });
    if (!cached) {
        if (Files::Exists(file)) parts_.log.Warning("The variables' cache cannot be read, and is fetched again");
        return;
    }
    const std::scoped_lock lock(mutex_);
    for (const auto& [name, value, timestamp] : *cached) {
        // A time stamp of 0 marks a default, which is left to the code that asks for the variable.
        if (timestamp == 0 || !IsKept(name)) continue;
        // One that was written while the client was starting is newer than the file.
        ProfileVariableClient& variable = *Register(name, "");
        if (timestamp > variable.timestamp()) variable.overwrite(value, timestamp);
    }
    variablesReady_ = true;
}

void ProfileVariables::ReadVariablesWeb() {
    // Taken before the request, as the reply may lack the effects of transactions that were still
    // waiting. The values are used all the same, but `variablesWebRead_` stays false.
    const bool behind = parts_.transactions.Waiting() > 0;
    WebLayer& web = parts_.web;
    const auto remote = TryRead([&] { return Json::Parse(web.WebGet(web.Authenticated("/variables/read?"))); });
    if (!remote) return;
    const std::scoped_lock lock(mutex_);
    Reconcile(*remote);
    if (!variablesReady_) variableJSONTouched_ = true;
    variablesReady_ = true;
    variablesWebRead_ = !behind;
}

// Needs the lock. With a local stamp of 200, a remote 100 has the local value sent and a remote
// 300 is taken over. At equal stamps the backend's value wins, and for a read-only variable it
// wins whatever the stamps.
void ProfileVariables::Reconcile(const std::vector<StoredVariable>& remote) {
    // The views point into `remote`, which outlives this set.
    std::set<std::string_view> known;
    for (const auto& [name, value, timestamp] : remote) {
        if (!IsKept(name)) continue;
        known.insert(name);
        ProfileVariableClient& local = *Register(name, "");
        if (timestamp < local.timestamp() && !local.readOnly) {
            parts_.log.Debug("Sync from offline (A): " + name);
            variableWrites_.insert(name);
        } else if (timestamp > local.timestamp() || value != local.value()) {
            Change(local, value, timestamp);
        }
    }
    // What the backend did not mention is sent if it was ever set here. A read-only variable falls
    // back to its default instead, as the backend has no value for it.
    for (const auto& [name, local] : variables_) {
        if (local->timestamp() == 0 || known.contains(name)) continue;
        if (local->readOnly) {
            Change(*local, local->def, 0);
        } else {
            parts_.log.Debug("Sync from offline (B): " + name);
            variableWrites_.insert(name);
        }
    }
}

void ProfileVariables::WriteVariablesCache() {
    std::vector<StoredVariable> all;
    {
        const std::scoped_lock lock(mutex_);
        // A new player has none yet, and an empty list must still be cached, or the next start offline has nothing.
        if (!variablesReady_ || !variableJSONTouched_.exchange(false)) return;
        // Copied under the lock and written after its release, so the game does not wait for the
        // disk. A change made after the copy raises the flag again and is written next time.
        for (const auto& [name, variable] : variables_) all.push_back({name, variable->value(), variable->timestamp()});
    }
    try {
        LoadStoreUtilities::StoreString(parts_.files.VariablesPath(), VariablesDocument::Write(all));
    } catch (const FileError&) {
        // The flag was cleared before the write, so a failure has to raise it for the next
        // attempt.
        variableJSONTouched_ = true;
    }
}

void ProfileVariables::SendVariablesWeb() {
    std::unique_lock lock(mutex_);
    // A transaction may be queued while one of these is in flight, and the next must not overtake it.
    while (!variableWrites_.empty() && parts_.transactions.Waiting() == 0) {
        const ProfileVariable& variable = *variables_.at(*variableWrites_.begin());
        // A copy, because the game may change the variable while the request runs without the
        // lock.
        const StoredVariable write{variable.name, variable.value(), variable.timestamp()};
        lock.unlock();
        try {
            Send(write);
        } catch (const std::exception& error) {
            parts_.log.Error("Failed to send variable to server");
            parts_.log.Error(error.what());
            // One that is too long would hold up the others for ever.
            if (!dynamic_cast<const UrlTooLong*>(&error)) return;
        }
        // If the value has changed during the request, the name stays and the loop posts the new
        // value. One that was too long leaves the set here just like one that was sent.
        lock.lock();
        // The time stamp alone would miss a second write in the same millisecond.
        if (variable.timestamp() == write.timestamp && variable.value() == write.value)
            variableWrites_.erase(write.name);
    }
}

void ProfileVariables::Send(const StoredVariable& write) {
    parts_.status.networkState = ProfileClientState::Connecting;
    parts_.web.WebPost(parts_.web.Authenticated(WritePath(write)));
}

}  // namespace hoplark
