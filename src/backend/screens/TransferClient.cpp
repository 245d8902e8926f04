#include "backend/screens/TransferClient.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

bool IsWellFormed(std::string_view code) {
    constexpr size_t kGroup = 7;
    return code.size() == 3 * kGroup + 2 && code[kGroup] == '-' && code[2 * kGroup + 1] == '-';
}

}  // namespace

void TransferClient::OnStart() {
    profileClient_ = ProfileClient::Instance();
    Start(AwaitClient());
}

Routine TransferClient::AwaitClient() {
    co_await Until([&] { return !profileClient_ || profileClient_->ReadyForAction(); });
    isReady_ = static_cast<bool>(profileClient_);
}

void TransferClient::CreateCode() {
    Abort();
    creatingCode_ = true;
    createSuccess_ = false;
    Send("/profile/code?");
}

void TransferClient::Transfer(std::string_view transferCode) {
    Abort();
    transferSuccess_ = false;
    if (!IsWellFormed(transferCode)) return;
    transfering_ = true;
    Send(fmt::format("/profile/transfer?code={}&", WebUtilities::UrlEncode(Strings::Upper(transferCode))));
}

void TransferClient::Auth(AuthSource source, std::string_view token) {
    Abort();
    transfering_ = true;
    transferSuccess_ = false;
    Send(fmt::format("/profile/auth?source={}&token={}&", static_cast<int>(source), WebUtilities::UrlEncode(token)));
}

void TransferClient::Send(std::string url) {
    profileClient_->AppendDeviceKey(url);
    wrr_ = profileClient_->SendRequest(std::move(url), true);
    RetryConnection();
}

void TransferClient::Abort() {
    if (!wrr_) return;
    std::exchange(wrr_, {})->abort = true;
    transfering_ = creatingCode_ = false;
}

void TransferClient::OnFrame() {
    if (!wrr_ || !wrr_->finished) return;
    const Json& reply = wrr_->response;
    if (std::exchange(creatingCode_, false)) {
        createSuccess_ = reply.Has("code");
        if (createSuccess_) transferCode_ = reply["code"].AsText();
    } else if (std::exchange(transfering_, false)) {
        transferSuccess_ = reply.Has("profile") && Store(reply);
    }
}

bool TransferClient::Store(const Json& record) const {
    try {
        Files::Replace(profileClient_->storage() / "Transfer.profile", record.Write(), Files::Access::OwnerOnly);
        return true;
    } catch (const FileError& error) {
        Log::Error("The transfer record could not be stored: {}", error.what());
        return false;
    }
}

void TransferClient::RetryConnection() {
    profileClient_->RetryConnection();
}

void TransferClient::RestartGame() {
    profileClient_->RestartGame();
}

bool TransferClient::NetworkException() const {
    return profileClient_->NetworkException();
}

}  // namespace hoplark
