#pragma once

#include "core/singletons/SceneSingleton.h"

namespace hoplark {

class Label;
class ProfileClient;

/// Tells the player what the profile client on the same node is doing, and when it cannot get through.
class NetworkChecker : public SceneSingleton<NetworkChecker> {
public:
    /// Hidden at first, for content to show.
    Ref<Node> RetryButton;
    Ref<Node> CancelButton;
    Ref<Node> SkipButton;
    Ref<Node> StatusText;  ///< every label below it names the worker's activity
    Ref<Node> ErrorText;   ///< a request that the player waits for is stuck
    Ref<Node> NoConText;   ///< some other request has failed
    Ref<Node> DisplayRoot;
    Ref<Node> NoConnectionOverlayTemplate;  ///< covers the screen while start-up needs the backend

    static void Describe(Schema<NetworkChecker>& type);

    void HideNetworkChecker(bool hide) { DisplayRoot->SetActive(!hide); }
    void RetryConnection();
    /// Gives up the requests that the player waits for.
    void CancelConnection();

    void OnCreate() override;
    void OnFrame() override;

private:
    void UpdateError();
    void HideTexts();

    Ref<ProfileClient> pc_;
    Ref<Node> noConnectionOverlay_;
    std::vector<Ref<Label>> statusTextComponents_;
    bool showError_ = false;
};

}  // namespace hoplark
