#pragma once

#include "backend/screens/RetryTap.h"
#include "engine/scene/Component.h"

namespace hoplark {

class ProfileClient;

/// The screen of a first launch without a connection: a tap anywhere tries again.
class NoConnectionStartup : public Component {
public:
    static void Describe(Schema<NoConnectionStartup>& type);

    void RetryConnection();
    /// Does away with the profile client and with this screen; the game goes on without a backend.
    void PlayDemo();

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<ProfileClient> profileClient_;
    RetryTap retryTap_;
};

}  // namespace hoplark
