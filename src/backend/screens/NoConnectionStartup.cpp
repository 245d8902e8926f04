/*
 * Offers two ways on from a launch without a connection: trying again, by tap or by action, or
 * playing without the client. The client is looked up once, when the screen is created.
 */
#include "backend/screens/NoConnectionStartup.h"

#include "backend/ProfileClient.h"
#include "platform/Log.h"

namespace hoplark {

void NoConnectionStartup::Describe(Schema<NoConnectionStartup>& type) {
    type.Action("RetryConnection", &NoConnectionStartup::RetryConnection)
        .Action("PlayDemo", &NoConnectionStartup::PlayDemo);
}

void NoConnectionStartup::OnCreate() {
    profileClient_ = ProfileClient::Instance();
}

void NoConnectionStartup::OnFrame() {
    if (retryTap_.Began()) RetryConnection();
}

void NoConnectionStartup::RetryConnection() {
    Log::Info("Retry Connection");
    if (profileClient_) profileClient_->RetryConnection();
}

void NoConnectionStartup::PlayDemo() {
    Log::Info("Play Demo");
    // The reference is emptied before the client is destroyed, so a later retry finds none and
    // does nothing.
    if (profileClient_) std::exchange(profileClient_, {})->Destroy();
    Owner().Destroy();
}

}  // namespace hoplark
