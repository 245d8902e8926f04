#pragma once

#include <atomic>
#include <optional>

#include "backend/account/DeviceRecord.h"
#include "backend/protocol/AuthSource.h"

namespace hoplark {

struct ProfileParts;

/// Finds out whose profile this device plays: from a transfer record, from its own record, or by having the backend
/// create one. The old profile's files are moved aside only with a valid new record in hand. For the worker.
class Registration {
public:
    explicit Registration(ProfileParts& parts) : parts_(parts) {}

    /// For any thread.
    bool Registered() const { return registered_; }

    // For when the worker is not running.

    void Init() { registered_ = false; }
    void SetDeviceQuery(std::string query) { deviceQuery_ = std::move(query); }
    /// The next profile is created, or found, through this account.
    void UseSignIn(AuthSource source, std::string token);

    /// Registers from what is on the disk, if anything is. A disk that fails throws: that is not a missing profile.
    void ResumeFromDisk();
    /// A failure is logged and shows in the network status.
    void CreateProfileWeb();
    /// Asks for a token unless a valid one is held. Without one, requests carry the device key.
    void RenewToken();

private:
    void ProcessTransfer();
    void ReadDeviceCache();
    DeviceRecord RequestProfile();
    void ReplaceProfile(const DeviceRecord& record);
    void WriteDeviceCache(const DeviceRecord& record);
    void ReadTokenWeb();

    ProfileParts& parts_;
    std::atomic<bool> registered_ = false;
    std::string deviceQuery_;
    AuthSource registrationSource_ = AuthSource::None;
    std::string registrationToken_;
    std::optional<DeviceRecord> unsaved_;  ///< created on the backend, but not on the disk yet
};

}  // namespace hoplark
