#pragma once

#include <memory>
#include <string>

#include "backend/protocol/AuthSource.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Json;
class ProfileClient;
struct WebRequestResponse;

/// Moves a profile between devices: asks for a code on the old one, and on the new one trades it for the record that
/// the profile client takes over at its next start. A new request gives up the one before it.
class TransferClient : public Component {
public:
    bool IsReady() const { return isReady_; }

    void CreateCode();
    bool CreatingCode() const { return creatingCode_; }
    bool CreateSuccess() const { return createSuccess_; }
    const std::string& TransferCode() const { return transferCode_; }

    /// A code of the wrong form fails at once, unsent.
    void Transfer(std::string_view transferCode);
    /// The same for the profile of a sign-in account.
    void Auth(AuthSource source, std::string_view token);
    bool Transfering() const { return transfering_; }
    /// The record is on the disk.
    bool TransferSuccess() const { return transferSuccess_; }

    void Abort();
    void RetryConnection();
    void RestartGame();
    bool NetworkException() const;

    void OnStart() override;
    void OnFrame() override;

private:
    Routine AwaitClient();
    /// `url` ends where the credentials go.
    void Send(std::string url);
    bool Store(const Json& record) const;

    Ref<ProfileClient> profileClient_;
    std::shared_ptr<WebRequestResponse> wrr_;
    std::string transferCode_;
    bool isReady_ = false;
    bool creatingCode_ = false;
    bool createSuccess_ = false;
    bool transfering_ = false;
    bool transferSuccess_ = false;
};

}  // namespace hoplark
