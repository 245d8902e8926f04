#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class Button;
class Label;

/// The panel of a rewarded video advert, and the confirmation of a reward that it and the park's social page share.
/// The game has no advertising network: nothing starts one, the video button stays locked and the reward handler is
/// never called, so nothing opens the panel. Its handlers are those that such a network would call.
class AdHandler : public DebugBehaviour {
public:
    bool init = false;  ///< set from its first start until it is destroyed
    Ref<Button> videoButton;
    Ref<Animator> confirmationPanel;  ///< plays "CenterPanelOpen"
    Ref<Label> rewardText;
    Ref<Node> quitButton;
    Ref<Node> tokenStack;     ///< the LarkTokens picture of the confirmation
    Ref<Node> larkBuckStack;  ///< the LarkBucks picture of the confirmation
    /// The advertising network's ids of the game and of its rewarded-video zone. Nothing reads them.
    std::string advertAppId;
    std::string advertZoneId;

    static void Describe(Schema<AdHandler>& type);

    void OnStart() override { init = true; }
    void OnEnable() override;
    void OnDestroy() override { init = false; }

    /// Would start the network and play a video; there is none.
    void BootAds() {}
    void PlayVideo4Cash() {}

    void OnAdAvailabilityChange(bool available, std::string zone);
    void OnVideoStarted();
    void OnVideoFinished(bool adWasShown);
    /// While a video plays the game is silent.
    void Pause();
    void Resume();
    void OnV4VCResult(bool success, std::string name, int amount);

    /// Shows "+amount" over the LarkBucks. It grants nothing: the caller does.
    void ShowConfirmation(int amount);
};

}  // namespace hoplark
