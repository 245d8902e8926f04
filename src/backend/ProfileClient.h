#pragma once

#include <filesystem>

#include "backend/ProfileClientState.h"
#include "backend/protocol/AuthSource.h"
#include "backend/protocol/DatabaseObjectId.h"
#include "backend/protocol/VarointData.h"
#include "backend/stores/ProfileFiles.h"
#include "backend/stores/TuningDocuments.h"
#include "backend/variables/ProfileVariable.h"
#include "backend/web/WebRequestResponse.h"
#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {

class ProfileWorker;

/// How a restart reaches the dialogue system, which lies above this folder and binds its globals to profile variables.
/// A world's service, filled in when the lobby is installed.
struct DialogueRestart {
    std::function<void()> RebindGlobals;
};

/// The owner of the player's profile, and the game's only road to the backend. Wait for `ReadyForAction`; then apply a
/// change to the local profile at once and queue a transaction for it, which a worker thread delivers when it can.
/// For the main thread.
class ProfileClient : public SingletonBehaviour<ProfileClient> {
public:
    static constexpr std::string_view release = ProfileFiles::release;

    bool wipeProfile = false;  ///< start as a new player at every launch

    // Lists of variable names, each up to its first ":".
    std::vector<std::string> readOnlyVariables;        ///< owned by the backend
    std::vector<std::string> unorderedWriteVariables;  ///< only the latest value is sent, outside the queue
    std::vector<std::string> deprecatedVariables;      ///< neither stored nor sent

    ProfileClient();
    ~ProfileClient() override;

    static void Describe(Schema<ProfileClient>& type);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void SetShowDebug(bool show) override;

    using Component::Start;
    /// Starts the worker on this folder. The client does so itself, on the data folder, once it is not waiting for a
    /// sign-in.
    void Start(const std::filesystem::path& storage);
    /// A frame later, destroys everything else and goes through start-up again, taking over a transferred profile.
    void RestartGame();
    void DevWipe();
    /// Has the worker make a pass now.
    void RetryConnection();

    // Status

    /// The profile, its variables, the integer block and the tuning documents are there, from the backend or the disk.
    bool ReadyForAction() const;
    bool Registered() const;
    bool CounterReady() const;
    bool CriticalNetworkError() const;
    bool NetworkException() const;
    /// The data folder failed the worker's last pass: until it works again, a profile cannot load or be kept.
    bool DiskFailing() const;
    ProfileClientState NetworkState() const;
    /// The pass that `RetryConnection` asked for is over.
    bool RetryConnectionComplete() const;
    bool GameUpdateAvailable() const;
    bool GameUpdateRequired() const;
    /// These three read as true once for each time it has happened.
    bool RegistrationFailed();
    bool NetworkExceptionPulse();
    bool RequireNetwork();

    bool HasGeoIP() const;
    float Latitude() const;
    float Longitude() const;
    bool HasGeoIPCountry() const;
    std::string Country() const;

    // The player and the device

    static std::string DeviceUniqueIdentifier();
    DatabaseObjectId Profile() const;
    /// The folder of the profile's files.
    const std::filesystem::path& storage() const;
    /// "<name>.R2.profile" in that folder: for a cache that must not outlast a change of player.
    std::filesystem::path PlayerFile(std::string_view name) const;

    /// At a first launch the client does nothing until `LinkAuth` or `NoAuth`.
    bool WaitingForToken() const { return waitingForToken_; }
    void NoAuth() { waitingForToken_ = false; }
    void LinkAuth(AuthSource source, std::string token);
    void UnlinkAuth(AuthSource source);
    bool HasAuth(AuthSource source) const { return (Varoint().Auth & static_cast<int>(source)) != 0; }
    bool HasAuth() const { return Varoint().Auth != 0; }

    // Transactions

    /// Queues a change on the disk and gives its sequence value, which the backend can work out too. `query` is already
    /// encoded. Throws, with nothing queued, if the disk fails or the request would be too long to send.
    uint32_t PushTransaction(std::string_view handler, std::string_view query, const Json& data, uint64_t timestamp);
    uint32_t PushTransaction(std::string_view handler, std::string_view query, const Json& data = Json::Object());
    uint32_t PushTransaction(std::string_view handler, std::string_view query, uint64_t timestamp);
    void Nop() { PushTransaction("/nop", ""); }
    uint32_t calculateSequence(int n) const;
    std::filesystem::path TransactionPath(int n) const;
    /// How many the backend has yet to confirm.
    int WaitingTransactions() const;

    // Direct requests, which are sent when no transaction is waiting. See also `ProfileRequest`.

    /// `url` is the path and query. A POST has the body "{}".
    std::shared_ptr<WebRequestResponse> SendRequest(std::string url, bool post);
    /// Null `data` makes a GET.
    std::shared_ptr<WebRequestResponse> SendRequest(std::string url, const Json& data);
    /// Appends the authentication to a URL that ends in "?" or "&", which must then stay out of the log.
    void AppendDeviceKey(std::string& url) const;
    void AppendProfile(std::string& url) const;

    // The profile's data

    /// Registers the variable with this default if it is new.
    std::shared_ptr<ProfileVariable> AccessVariable(const std::string& name, VariableText def = {});
    std::shared_ptr<ProfileVariable> AccessVariableRO(const std::string& name, VariableText def = {});
    void WriteVariable(ProfileVariable& variable, std::string value);
    void WriteVariable(ProfileVariable& variable, std::string value, uint64_t timestamp);

    /// Change it in place, then call `SaveVarointCache`.
    VarointData& Varoint() const;
    void SaveVarointCache();

    TuningDocuments& Tuning() const;

private:
    /// Made on first use, as other components may ask for variables before this one is created.
    ProfileParts& Parts() const;
    Routine StartOnceSignedIn();
    Routine Restart();
    void StopWorker();
    void DestroyAllOtherRoots();

    mutable std::unique_ptr<ProfileParts> parts_;
    std::unique_ptr<ProfileWorker> worker_;  ///< null before `Start`
    bool waitingForToken_ = false;
};

}  // namespace hoplark
