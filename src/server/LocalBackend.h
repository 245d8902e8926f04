#pragma once

#include "server/BackendService.h"
#include "server/http/HttpsListener.h"

namespace hoplark {

/// A running backend, inside the game or as `hoplark-server`. It answers for as long as it exists.
class LocalBackend {
public:
    /// Keeps its database and certificate in `folder`, and listens on a free port of loopback unless told otherwise.
    /// Throws std::runtime_error with a line for the user. The clock must outlive it.
    LocalBackend(const std::filesystem::path& folder, const InstallationSettings& settings, const Clock& clock,
                 ListenOptions listen = {});

    const std::string& Url() const { return listener_.Url(); }
    int Port() const { return listener_.Port(); }
    /// What a game must trust to talk to it.
    const std::filesystem::path& CertificateFile() const { return certificateFile_; }

private:
    const std::filesystem::path certificateFile_;
    BackendService service_;
    HttpsListener listener_;
};

}  // namespace hoplark
