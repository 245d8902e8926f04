#pragma once

#include <mutex>

#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "server/Routes.h"

namespace hoplark {

/// The backend without its network: it checks who is asking, keeps transactions in order and calls the handlers.
class BackendService {
public:
    /// Throws std::runtime_error if the folder is in use or unfit. The clock must outlive this.
    BackendService(const std::filesystem::path& folder, ServerSettings settings, ServerContent content,
                   const Clock& clock);

    static std::filesystem::path DatabaseIn(const std::filesystem::path& folder) { return folder / "backend.sqlite"; }

    /// For any thread. Whatever it changes is on the disk when it returns.
    ServerReply Answer(const ServerRequest& request);

    const ServerSettings& Settings() const { return settings_; }

private:
    /// Sets the content type of what it returns.
    std::string Dispatch(const ServerRequest& request, std::string_view& contentType);
    /// The exact route of a path, or else the one of its longest prefix; none if neither.
    const Routes::Direct* Route(const std::string& path) const;
    std::optional<RegisteredDevice> Authenticate(const QueryMembers& query, int64_t nowMs);
    Json AnswerDirect(const Routes::Direct& route, const ServerCall& call);
    Json AnswerTransaction(const ServerCall& call);
    /// Returns why it was refused, if it was.
    std::optional<std::string> Apply(const ServerCall& call);

    const ServerSettings settings_;
    const ServerContent content_;
    const Clock& clock_;
    const DataFolder folder_;
    std::mutex mutex_;
    Database database_;
    Routes routes_;
};

}  // namespace hoplark
