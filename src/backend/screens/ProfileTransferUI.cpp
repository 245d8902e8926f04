/*
 * Leads the player through moving a profile by code and through linking a Google account. The
 * actions start a request at the transfer client and set `creatingCode_` or `transfering_`;
 * `OnFrame` then watches the client and shows the page for the result. `ShowOnly` keeps at most
 * one of the five pages active, while the back button and the link buttons are switched
 * separately.
 */
#include "backend/screens/ProfileTransferUI.h"

#include "backend/ProfileClient.h"
#include "backend/screens/SignInService.h"
#include "backend/screens/TransferClient.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Label.h"
#include "platform/Log.h"

namespace hoplark {

void ProfileTransferUI::Describe(Schema<ProfileTransferUI>& type) {
    type.Field("transferClient", &ProfileTransferUI::transferClient)
        .Field("backToStart", &ProfileTransferUI::backToStart)
        .Field("startPage", &ProfileTransferUI::startPage)
        .Field("showTransferCode", &ProfileTransferUI::showTransferCode)
        .Field("enterTransferCode", &ProfileTransferUI::enterTransferCode)
        .Field("genericNeedInternet", &ProfileTransferUI::genericNeedInternet)
        .Field("invalidTransferCode", &ProfileTransferUI::invalidTransferCode)
        .Field("linkGoogleAccount", &ProfileTransferUI::linkGoogleAccount)
        .Field("unlinkGoogleAccount", &ProfileTransferUI::unlinkGoogleAccount)
        .Field("transferCodeText", &ProfileTransferUI::transferCodeText)
        .Field("transferCodeInput", &ProfileTransferUI::transferCodeInput)
        .Action("CreateTransferCode", &ProfileTransferUI::CreateTransferCode)
        .Action("EnterTransferCode", &ProfileTransferUI::EnterTransferCode)
        .Action("SubmitTransferCode", &ProfileTransferUI::SubmitTransferCode)
        .Action("BackToStart", &ProfileTransferUI::BackToStart)
        .Action("LinkGoogleAccount", &ProfileTransferUI::LinkGoogleAccount)
        .Action("UnlinkGoogleAccount", &ProfileTransferUI::UnlinkGoogleAccount)
        .Action("Exit", &ProfileTransferUI::Exit);
}

// Keeps the pages hidden until the transfer client is ready, then sets the link buttons before the
// start page appears.
Routine ProfileTransferUI::OpenWhenReady() {
    DeactivateAll();
    co_await Until([&] { return transferClient->IsReady(); });
    ReactivateLinkButtons();
    ShowOnly(startPage);
}

void ProfileTransferUI::CreateTransferCode() {
    DeactivateAll();
    backToStart->SetActive(true);
    // The flag means that this screen still owes the player a result. It stays set after the
    // client has finished, until `FollowCodeRequest` has handled the outcome.
    creatingCode_ = true;
    transferClient->CreateCode();
}

void ProfileTransferUI::EnterTransferCode() {
    ShowOnly(enterTransferCode);
    backToStart->SetActive(true);
}

void ProfileTransferUI::SubmitTransferCode() {
    DeactivateAll();
    transfering_ = true;
    transferClient->Transfer(transferCodeInput->Text);
}

void ProfileTransferUI::BackToStart() {
    // From the wrong-code page, back leads to entering the code again. That transfer is already
    // over, so there is nothing to abort, and the back button stays.
    if (invalidTransferCode->IsActiveSelf()) return ShowOnly(enterTransferCode);
    // Must be read before `Abort`, because it decides between the code entry and the start page.
    const bool wasTransfering = transferClient->Transfering();
    transferClient->Abort();
    // Without this, `OnFrame` would take the aborted request for a finished one and show its
    // result page.
    creatingCode_ = transfering_ = false;
    ShowOnly(wasTransfering ? enterTransferCode : startPage);
    if (!wasTransfering) backToStart->SetActive(false);
}

void ProfileTransferUI::LinkGoogleAccount() {
    DeactivateAll();
    World::Current().Service<SignInService>().SignIn(
        Owner(), [self = Ref<ProfileTransferUI>(this)](const auto& error, const auto& idToken) {
            // The player may have left this screen before the sign-in answers.
            if (!self) return;
            if (error) {
                self->backToStart->SetActive(true);
                self->ShowOnly(self->genericNeedInternet);
                return Log::Error("{}", *error);
            }
            self->ShowOnly(self->startPage);
            // The link is made before the buttons are refreshed, since they ask the client whether
            // the account is linked.
            ProfileClient::Instance()->LinkAuth(AuthSource::Google, idToken);
            self->ReactivateLinkButtons();
        });
}

void ProfileTransferUI::UnlinkGoogleAccount() {
    ProfileClient::Instance()->UnlinkAuth(AuthSource::Google);
    ReactivateLinkButtons();
}

void ProfileTransferUI::Exit() {
    transferClient->Abort();
    creatingCode_ = transfering_ = false;
    Owner().Destroy();
}

void ProfileTransferUI::DeactivateAll() {
    ShowOnly({});
}

// An empty reference matches none of the pages and so hides them all.
void ProfileTransferUI::ShowOnly(const Ref<Node>& page) {
    for (const Ref<Node>& each :
         {startPage, showTransferCode, enterTransferCode, genericNeedInternet, invalidTransferCode}) {
        each->SetActive(each == page);
    }
}

// Shows at most one of the two buttons, and neither where signing in is unavailable, even if an
// account is linked. Needs a profile client.
void ProfileTransferUI::ReactivateLinkButtons() {
    const bool available = World::Current().Service<SignInService>().Available;
    const bool linked = ProfileClient::Instance()->HasAuth(AuthSource::Google);
    linkGoogleAccount->SetActive(available && !linked);
    unlinkGoogleAccount->SetActive(available && linked);
}

void ProfileTransferUI::OnFrame() {
    if (creatingCode_) FollowCodeRequest();
    if (transfering_) FollowTransfer();
    // Comes after the two follow calls, which clear the flag of a finished request, so its result
    // page is not replaced by the network page.
    if ((creatingCode_ || transfering_) && transferClient->NetworkException()) ShowOnly(genericNeedInternet);
    // Applies however the page came up, including after a failed sign-in or a code that could not
    // be created.
    if (genericNeedInternet->IsActiveSelf() && retryTap_.Began()) transferClient->RetryConnection();
}

void ProfileTransferUI::FollowCodeRequest() {
    if (transferClient->CreatingCode()) return;
    creatingCode_ = false;
    transferCodeText->Text = transferClient->TransferCode();
    ShowOnly(transferClient->CreateSuccess() ? showTransferCode : genericNeedInternet);
}

// A transfer that ended without success is shown as a wrong code; a successful one restarts the
// game instead of opening a page.
void ProfileTransferUI::FollowTransfer() {
    if (transferClient->Transfering()) return;
    transfering_ = false;
    transferClient->TransferSuccess() ? transferClient->RestartGame() : ShowOnly(invalidTransferCode);
}

}  // namespace hoplark
