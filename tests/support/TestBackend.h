#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "backend/protocol/VarointData.h"
#include "platform/TempFolder.h"
#include "server/BackendService.h"
#include "server/http/HttpsListener.h"

namespace hoplark {

/// The real backend on loopback, in a folder of its own, for a test to stop, restart, disturb and look into.
class TestBackend {
public:
    enum class Fault {
        None,
        LoseRequest,  ///< the client gets an error, and nothing was done
        LoseReply,    ///< the client gets an error, though all was done
        // In these all was done, and the client gets the reply garbled:
        CutShort,     ///< its first half
        Noise,        ///< bytes of noise as long as it
        WrongTypes,   ///< JSON of the same shape, but each value of another kind
        HtmlPage,     ///< a proxy's error page, with the status 200
        EmptyBody,    ///< nothing, with the status 200
        WrongStatus,  ///< the body, with a status that the backend never gives
    };
    static constexpr Fault kGarbled[] = {Fault::CutShort, Fault::Noise,     Fault::WrongTypes,
                                         Fault::HtmlPage, Fault::EmptyBody, Fault::WrongStatus};
    /// Asked about every request, on the server's threads; calls never overlap.
    using Saboteur = std::function<Fault(const ServerRequest&)>;

    /// Starts at once. The settings are "NAME=VALUE"; with a time, `clock` is virtual.
    explicit TestBackend(std::vector<std::string> assignments = {}, std::optional<CalendarTime> virtualTime = {});

    /// On the same port as before, with `settings` and `contentFolder` as they are now.
    void Start();
    /// From now on connections are refused.
    void Stop();
    void Restart();
    void Sabotage(Saboteur saboteur);
    /// Until `release` is ready, requests for `path` wait before they are answered, each on its own thread: others go
    /// through meanwhile, as the saboteur would not let them.
    void Hold(std::string path, std::shared_future<void> release);

    const std::string& Url() const { return url_; }
    /// For the setting `caFile`.
    std::filesystem::path CaFile() const { return HttpsListener::CertificateIn(Folder()); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    /// The path of every request so far.
    std::vector<std::string> Requests() const;

    // These take ids as text, and work whether the server runs or not.

    VarointData Block(const std::string& profile) const;
    void SetBlock(const std::string& profile, const VarointData& block);
    /// By name, each an object of "value" and "timestamp".
    Json Variables(const std::string& profile) const;
    void SetVariable(const std::string& profile, const std::string& name, const std::string& value, int64_t timestamp);
    /// The name given with each "/survey/submit" that was applied, in order: what was applied twice is there twice.
    std::vector<std::string> Surveys(const std::string& profile) const;
    int Counter(const std::string& device) const;
    /// Those of players, not of the sample world.
    int ProfileCount() const;

    Clock clock;
    std::vector<std::string> settings;
    std::filesystem::path contentFolder = ServerContent::InstalledFolder();

private:
    /// Holds a port without listening on it, so that no other test is given it while this backend is stopped.
    struct ReservedPort {
        ReservedPort();
        ~ReservedPort();

        int socket = -1;
        int number = 0;
    };

    ServerReply Answer(const ServerRequest& request);
    static ServerReply Garbled(ServerReply reply, Fault fault);

    TempFolder folder_;
    mutable Database database_{BackendService::DatabaseIn(folder_.Path())};
    const ReservedPort port_;
    std::string url_;
    mutable std::mutex mutex_;
    Saboteur saboteur_;
    std::string heldPath_;
    std::shared_future<void> release_;
    std::vector<std::string> requests_;
    std::optional<BackendService> service_;
    std::optional<HttpsListener> listener_;
};

}  // namespace hoplark
