#pragma once

#include "backend/screens/RetryTap.h"
#include "engine/scene/Component.h"

namespace hoplark {

class InputField;
class Label;
class TransferClient;

/// The screen on which a player gets a code for this profile, enters one from another device, or links an account.
/// While it waits for the backend it shows none of its pages.
class ProfileTransferUI : public Component {
public:
    Ref<TransferClient> transferClient;
    Ref<Node> backToStart;
    Ref<Node> startPage;
    Ref<Node> showTransferCode;
    Ref<Node> enterTransferCode;
    Ref<Node> genericNeedInternet;
    Ref<Node> invalidTransferCode;
    Ref<Node> linkGoogleAccount;
    Ref<Node> unlinkGoogleAccount;
    Ref<Label> transferCodeText;
    Ref<InputField> transferCodeInput;

    static void Describe(Schema<ProfileTransferUI>& type);

    void CreateTransferCode();
    void EnterTransferCode();
    void SubmitTransferCode();
    void BackToStart();
    void LinkGoogleAccount();
    void UnlinkGoogleAccount();
    void Exit();

    void DeactivateAll();
    void ReactivateLinkButtons();

    void OnStart() override { Start(OpenWhenReady()); }
    void OnFrame() override;

private:
    Routine OpenWhenReady();
    void ShowOnly(const Ref<Node>& page);
    void FollowCodeRequest();
    void FollowTransfer();

    bool creatingCode_ = false;
    bool transfering_ = false;
    RetryTap retryTap_;
};

}  // namespace hoplark
