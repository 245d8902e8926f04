#pragma once

#include "core/singletons/SceneSingleton.h"

namespace hoplark {

class ProfileClient;

/// A bare stand-in for `NetworkChecker` that needs no content. Enable only one of the two: each takes the news of a
/// failed start-up away from the other.
class ProfileClientGUI : public SceneSingleton<ProfileClientGUI> {
public:
    void OnCreate() override;
    void OnGui() override;

private:
    Ref<ProfileClient> pc_;
    bool requireNetworkPopup_ = false;
};

}  // namespace hoplark
