#pragma once

#include <atomic>
#include <map>
#include <set>
#include <vector>

#include "backend/protocol/VariablesDocument.h"
#include "backend/variables/ProfileVariable.h"

namespace hoplark {

struct ProfileParts;

/// Which variables are treated specially, by the part of their name before the first ":".
struct VariablePrefixes {
    std::vector<std::string> readOnly;
    std::vector<std::string> unordered;
    std::vector<std::string> deprecated;
};

/// Keeps all the profile's variables, caches them, and reconciles them with the backend's by their time stamps.
class ProfileVariables {
public:
    ProfileVariables(ProfileParts& parts, VariablePrefixes prefixes) : parts_(parts), prefixes_(std::move(prefixes)) {}
    ~ProfileVariables();

    // For the main thread. A write that could never be sent, or not be queued, throws and changes nothing.

    std::shared_ptr<ProfileVariable> Access(const std::string& name, std::string def);
    bool IsReadOnly(std::string_view name) const;
    /// A read-only variable keeps its time stamp.
    void Write(ProfileVariableClient& variable, std::string value, uint64_t timestamp);
    void WriteNow(ProfileVariableClient& variable, std::string value);

    // For the worker, or while it is not running. A failed read or write changes nothing.

    bool Ready() const { return variablesReady_; }
    bool WebRead() const { return variablesWebRead_; }

    /// Has the variables loaded again.
    void Init();
    /// For another profile: all go back to their defaults. Those handed out stay valid.
    void VariablesReset();
    void ReadVariablesCache();
    void ReadVariablesWeb();
    /// Does nothing unless the variables have been loaded and the file is out of date.
    void WriteVariablesCache();
    void SendVariablesWeb();

private:
    bool IsKept(std::string_view name) const;
    void Send(const StoredVariable& write);

    // These need the lock.

    const std::shared_ptr<ProfileVariableClient>& Register(const std::string& name, std::string def);
    void Change(ProfileVariableClient& variable, std::string value, uint64_t timestamp);
    void Reconcile(const std::vector<StoredVariable>& remote);

    ProfileParts& parts_;
    const VariablePrefixes prefixes_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<ProfileVariableClient>> variables_;
    std::set<std::string> variableWrites_;  ///< the names of those that wait to be sent outside the queue
    std::atomic<bool> variableJSONTouched_ = false;
    std::atomic<bool> variablesReady_ = false;
    std::atomic<bool> variablesWebRead_ = false;
};

}  // namespace hoplark
