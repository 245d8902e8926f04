/*
 * Chooses each frame which of three texts to show: the client's activity, a stuck request or some
 * other failure. `UpdateError` first settles `showError_` and the start-up overlay, then `OnFrame`
 * sets the texts so that no two are active together. The active flag of `NoConText` doubles as
 * memory from one frame to the next.
 */
#include "backend/screens/NetworkChecker.h"

#include "backend/ProfileClient.h"
#include "backend/screens/AwaitedRequests.h"
#include "engine/ui/text/Label.h"
#include "platform/EnumNames.h"

namespace hoplark {

void NetworkChecker::Describe(Schema<NetworkChecker>& type) {
    type.Base<DebugBehaviour>()
        .Field("RetryButton", &NetworkChecker::RetryButton)
        .Field("CancelButton", &NetworkChecker::CancelButton)
        .Field("SkipButton", &NetworkChecker::SkipButton)
        .Field("StatusText", &NetworkChecker::StatusText)
        .Field("ErrorText", &NetworkChecker::ErrorText)
        .Field("NoConText", &NetworkChecker::NoConText)
        .Field("DisplayRoot", &NetworkChecker::DisplayRoot)
        .Field("NoConnectionOverlayTemplate", &NetworkChecker::NoConnectionOverlayTemplate)
        .Action("HideNetworkChecker", &NetworkChecker::HideNetworkChecker)
        .Action("RetryConnection", &NetworkChecker::RetryConnection)
        .Action("CancelConnection", &NetworkChecker::CancelConnection);
}

void NetworkChecker::OnCreate() {
    pc_ = Owner().Get<ProfileClient>();
    // Inactive labels are included so that those hidden in the scene get the activity's name too.
    statusTextComponents_ = StatusText->FindAll<Label>(Include::Inactive);
    for (const Ref<Node>& button : {RetryButton, CancelButton, SkipButton}) {
        if (button) button->SetActive(false);
    }
    HideTexts();
}

void NetworkChecker::OnFrame() {
    // A demo is played without the client.
    if (!pc_) return HideTexts();

    const ProfileClientState state = pc_->NetworkState();
    const bool idle = state == ProfileClientState::Idle;
    if (!idle) {
        for (const Ref<Label>& label : statusTextComponents_) label->Text = EnumName(state);
    }
    // The pulse is asked for only while idle, and before `UpdateError`, whose result the next
    // lines need.
    const bool justFailed = idle && pc_->NetworkExceptionPulse();
    UpdateError();
    // Once shown, this text stays until the client gets busy again. It also keeps `ErrorText` away
    // for that time, even if a request gets stuck later.
    NoConText->SetActive(idle && (NoConText->IsActiveSelf() || (justFailed && !showError_)));
    ErrorText->SetActive(idle && showError_ && !NoConText->IsActiveSelf());
    StatusText->SetActive(!idle);
}

// Before the profile is ready, `showError_` keeps its value from frame to frame; afterwards it
// follows the awaited requests. The overlay is copied once and goes as soon as the client reports
// no network exception.
void NetworkChecker::UpdateError() {
    if (pc_->ReadyForAction()) {
        showError_ = World::Current().Service<AwaitedRequests>().AnyStuck();
    } else if (pc_->RequireNetwork()) {
        showError_ = true;
        if (!noConnectionOverlay_) noConnectionOverlay_ = NoConnectionOverlayTemplate->Copy();
        noConnectionOverlay_->SetActive(true);
    }
    if (noConnectionOverlay_ && !pc_->NetworkException()) std::exchange(noConnectionOverlay_, {})->Destroy();
}

void NetworkChecker::HideTexts() {
    for (const Ref<Node>& text : {StatusText, ErrorText, NoConText}) text->SetActive(false);
}

void NetworkChecker::RetryConnection() {
    if (pc_) pc_->RetryConnection();
}

// Clearing the flag hides the error at the next frame, unless a request still counts as stuck by
// then.
void NetworkChecker::CancelConnection() {
    World::Current().Service<AwaitedRequests>().CancelAll();
    showError_ = false;
}

}  // namespace hoplark
