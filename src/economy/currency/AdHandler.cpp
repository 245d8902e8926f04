/*
 * Answers the callbacks of a rewarded-video service: availability unlocks the button, playback
 * mutes the game, and a successful result opens a confirmation and adds Lark Bucks to the local
 * profile data. The scene objects used here are optional, and each is tested before use.
 */
#include "economy/currency/AdHandler.h"

#include <fmt/format.h>

#include "backend/ProfileClient.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void AdHandler::Describe(Schema<AdHandler>& type) {
    type.Base<DebugBehaviour>()
        .Field("init", &AdHandler::init)
        .Field("videoButton", &AdHandler::videoButton)
        .Field("confirmationPanel", &AdHandler::confirmationPanel)
        .Field("rewardText", &AdHandler::rewardText)
        .Field("quitButton", &AdHandler::quitButton)
        .Field("tokenStack", &AdHandler::tokenStack)
        .Field("larkBuckStack", &AdHandler::larkBuckStack)
        .Field("advertAppId", &AdHandler::advertAppId)
        .Field("advertZoneId", &AdHandler::advertZoneId)
        .Action("BootAds", &AdHandler::BootAds)
        .Action("PlayVideo4Cash", &AdHandler::PlayVideo4Cash)
        .Action("OnAdAvailabilityChange", &AdHandler::OnAdAvailabilityChange)
        .Action("OnVideoStarted", &AdHandler::OnVideoStarted)
        .Action("OnVideoFinished", &AdHandler::OnVideoFinished)
        .Action("Pause", &AdHandler::Pause)
        .Action("Resume", &AdHandler::Resume)
        .Action("OnV4VCResult", &AdHandler::OnV4VCResult)
        .Action("ShowConfirmation", &AdHandler::ShowConfirmation);
}

void AdHandler::OnEnable() {
    // Only the network's word that a video is ready unlocks it.
    if (videoButton) videoButton->Interactable = false;
}

void AdHandler::OnAdAvailabilityChange(bool available, std::string zone) {
    // The zone is the network's id, which stays out of the log like every id of an outside service.
    DebugLog(fmt::format("video {} in {} zone", available ? "available" : "not available",
                         zone == advertZoneId ? "the rewarded" : "another"));
    if (videoButton) videoButton->Interactable = available;
}

void AdHandler::OnVideoStarted() {
    DebugLog("Video Started");
    Audio::SetVolume(0);
}

void AdHandler::OnVideoFinished(bool adWasShown) {
    DebugLog(fmt::format("video finished, {}", adWasShown ? "shown" : "not shown"));
    // The sound returns whether or not the ad was shown, so that a video that fails to appear does
    // not leave the game silent.
    Audio::SetVolume(1);
}

// `Pause` and `Resume` set the same two volumes as a video's start and end. Nothing is counted, so
// the last call decides.
void AdHandler::Pause() {
    Audio::SetVolume(0);
}

void AdHandler::Resume() {
    Audio::SetVolume(1);
}

void AdHandler::OnV4VCResult(bool success, std::string name, int amount) {
    // A failed result changes no balance and opens no panel.
    if (!success) {
        DebugLogWarning("the video's reward failed");
        return;
    }
    DebugLog(fmt::format("reward {} of {}", amount, name));
    ShowConfirmation(amount);
    if (const Ref<ProfileClient> profile = ProfileClient::Instance()) {
        // `name` serves only the log; the amount is added as Lark Bucks. A balance of 40 and a
        // reward of 5 give 45, saved at once.
        profile->Varoint().LarkBucks += amount;
        profile->SaveVarointCache();
    }
}

void AdHandler::ShowConfirmation(int amount) {
    // An amount of 25 reads "+25".
    if (rewardText) rewardText->Text = fmt::format("+{}", amount);
    // The panel has a stack for each currency; this reward shows only the Lark Bucks one.
    if (tokenStack) tokenStack->SetActive(false);
    if (larkBuckStack) larkBuckStack->SetActive(true);
    if (confirmationPanel) confirmationPanel->Play("CenterPanelOpen");
}

}  // namespace hoplark
