#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Json.h"

namespace hoplark {

struct ProfileParts;

/// The backend's balance and content documents ("store", "missions", "exptable" ...), by name. Each is cached in a file
/// named after its id. A document never changes once it is handed out, so readers need no lock.
class TuningDocuments {
public:
    using Document = std::shared_ptr<const Json>;

    explicit TuningDocuments(ProfileParts& parts) : parts_(parts) {}

    // For any thread.

    /// Null if there is none of this name.
    Document Find(std::string_view name) const;
    /// Throws std::out_of_range if there is none.
    Document At(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    /// Frees a document that has been consumed. A restart brings it back.
    void Remove(std::string_view name);

    bool Ready() const { return tuningReady_; }
    bool GameUpdateAvailable() const { return updateAvailable_; }
    bool GameUpdateRequired() const { return updateRequired_; }

    // For the worker, or while it is not running. Failures are logged and leave `Ready` false.

    void TuningInit();
    void ReadTuningCache();
    void SyncTuningWebToCache();

private:
    using Documents = std::map<std::string, Document, std::less<>>;

    Documents Snapshot() const;
    void Publish(Documents documents);
    void Synchronize();
    void Acknowledge(const Json& changed, const Documents& documents);

    /// Null if the file is missing or unreadable.
    Document LoadCached(const std::string& name, const std::string& id) const;
    Document Download(const std::string& name, const std::string& id) const;
    [[noreturn]] void Reject(const std::string& name, const std::string& id) const;

    ProfileParts& parts_;
    mutable std::mutex mutex_;
    Documents tuning_;
    std::atomic<bool> tuningReady_ = false;
    std::atomic<bool> updateAvailable_ = false;
    std::atomic<bool> updateRequired_ = false;
};

}  // namespace hoplark
