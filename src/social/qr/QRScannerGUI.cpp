/*
 * Takes a scanned text from link to reward: a recognised link switches the scanner off and
 * requests the card's details, which lead to a rejection, an offer or an immediate redemption. The
 * client's answers are not delivered by callback; `reqInfo` and `reqRedeem` mark what is awaited,
 * and the frame step polls for it. The overlay's "found" state is read from the scanner being off,
 * so switching it on or off is what drives that animation.
 */
#include "social/qr/QRScannerGUI.h"

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "economy/cards/CardCodeClient.h"
#include "economy/prizes/PrizeGridHandler.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "minigame/locker/ExperienceGUI.h"
#include "platform/InstallationSettings.h"
#include "social/qr/QRScanner.h"

namespace hoplark {
namespace {

constexpr std::string_view kCodeMark = "code=";
constexpr std::string_view kFound = "Found";
constexpr std::string_view kHide = "Hide";
const std::string kFoundSound = "ARScan";

// Nodes and labels left unset in the scene are skipped, so callers need no checks of their own.
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void Show(const Ref<Label>& label, bool shown) {
    if (label) label->Owner().SetActive(shown);
}

std::optional<std::string> CodeAfterMark(const std::string& text) {
    const size_t mark = text.find(kCodeMark);
    // A park link without a code is no card: scanning goes on.
    if (mark == std::string::npos) return std::nullopt;
    // Takes everything after the first mark to the end of the text: "code=AB12" gives "AB12".
    return text.substr(mark + kCodeMark.size());
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes) {
        // An empty prefix is passed over, since every text starts with it and any code would then
        // be accepted.
        if (!prefix.empty() && text.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

void QRScannerGUI::Describe(Schema<QRScannerGUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("hostnamesCard", &QRScannerGUI::hostnamesCard)
        .Field("hostnamesGift", &QRScannerGUI::hostnamesGift)
        .Field("QRDialogGUI", &QRScannerGUI::QRDialogGUI)
        .Field("CardInfoGUI", &QRScannerGUI::CardInfoGUI)
        .Field("CardNameGUI", &QRScannerGUI::CardNameGUI)
        .Field("CardRejectedGUI", &QRScannerGUI::CardRejectedGUI)
        .Field("CardSuccessGUI", &QRScannerGUI::CardSuccessGUI)
        .Field("CardSuccessTextGUI", &QRScannerGUI::CardSuccessTextGUI)
        .Field("CardSuccessMessageGUI", &QRScannerGUI::CardSuccessMessageGUI)
        .Field("ProgressBarGUI", &QRScannerGUI::ProgressBarGUI)
        .Field("ProgressBarMax", &QRScannerGUI::ProgressBarMax)
        .Field("ProgressText", &QRScannerGUI::ProgressText)
        .Field("scannerOverlay", &QRScannerGUI::scannerOverlay)
        .Field("LevelGUI", &QRScannerGUI::LevelGUI)
        .Field("Code", &QRScannerGUI::Code)
        .Action("ActivateScanner", &QRScannerGUI::ActivateScanner)
        .Action("DeactivateScanner", &QRScannerGUI::DeactivateScanner)
        .Action("Redeem", &QRScannerGUI::Redeem);
}

// Card prefixes are tried first, so a text that matches both lists is read as a card. A matching
// address alone is not enough: without a code there is no link.
std::optional<QRScannerGUI::ScannedLink> QRScannerGUI::ReadLink(const std::string& text,
                                                                const std::vector<std::string>& cardPrefixes,
                                                                const std::vector<std::string>& giftPrefixes) {
    bool gift = false;
    if (!StartsWithAny(text, cardPrefixes)) {
        if (!StartsWithAny(text, giftPrefixes)) return std::nullopt;
        gift = true;
    }
    std::optional<std::string> code = CodeAfterMark(text);
    if (!code) return std::nullopt;
    return ScannedLink{std::move(*code), gift};
}

void QRScannerGUI::OnStart() {
    reqInfo = false;
    reqRedeem = false;
    // The settings only fill a list that the scene left empty.
    if (hostnamesCard.empty()) hostnamesCard = InstallationSettings::Current().Words("hostnamesCard");
    if (hostnamesGift.empty()) hostnamesGift = InstallationSettings::Current().Words("hostnamesGift");
    qrScanner = Owner().Get<QRScanner>();
    cardCodeClient = CardCodeClient::Instance();
    prizeGrid = Owner().Get<PrizeGridHandler>();
    // Subscribing only when both are there is what lets OnScanResult use the client without a
    // check.
    if (qrScanner && cardCodeClient) {
        qrScanner->AddScanResult(*this, [this](const std::string& text) { OnScanResult(text); });
    }
    if (scannerOverlay) scannerOverlayObject = &scannerOverlay->Owner();
}

void QRScannerGUI::ActivateScanner() {
    if (const Ref<QRScanner> scanner = Scanner()) scanner->SetEnabled(true);
}

void QRScannerGUI::DeactivateScanner() {
    // Both flags are cleared first, so that an answer to an earlier request, or the cancelling
    // below, is no longer followed and cannot reopen the dialog.
    reqInfo = false;
    reqRedeem = false;
    if (const Ref<QRScanner> scanner = Scanner()) scanner->SetEnabled(false);
    Show(QRDialogGUI, false);
    if (cardCodeClient) cardCodeClient->RedeemCancel();
}

Ref<QRScanner> QRScannerGUI::Scanner() {
    // The scene may switch scanning on in the frame that first shows this page, before it has started.
    if (!qrScanner) qrScanner = Owner().Get<QRScanner>();
    return qrScanner;
}

// Called by the dialog's action and by FollowInfo for cards that need no confirmation; the outcome
// is picked up in FollowRedeem.
void QRScannerGUI::Redeem() {
    if (!cardCodeClient) return;
    reqRedeem = true;
    cardCodeClient->Redeem();
}

void QRScannerGUI::OnScanResult(const std::string& text) {
    const std::optional<ScannedLink> link = ReadLink(text, hostnamesCard, hostnamesGift);
    if (!link) return DebugLog("not a card or gift link: " + text);
    // The card just redeemed may still be in front of the camera, and must not start a second
    // round. Only the latest success is remembered: after A and then B, card A is asked about
    // again.
    if (link->code == lastSuccess) return;
    Code = link->code;
    // One card at a time: scanning rests until something calls ActivateScanner, as FollowInfo does
    // when the request is aborted.
    if (qrScanner) qrScanner->SetEnabled(false);
    cardCodeClient->RequestInfo(Code, link->gift);
    reqInfo = true;
    DebugLog("Stop scanning");
}

void QRScannerGUI::OnFrame() {
    // Info goes before redeem, so a redemption that FollowInfo starts is already checked in the
    // same frame.
    if (reqInfo) FollowInfo();
    if (reqRedeem) FollowRedeem();
    FollowOverlay();
}

void QRScannerGUI::FollowInfo() {
    if (!cardCodeClient) return;
    if (cardCodeClient->InfoAbort()) {
        reqInfo = false;
        ActivateScanner();
        return;
    }
    if (!cardCodeClient->InfoReady()) return;
    reqInfo = false;
    const CardInfo& info = cardCodeClient->Info;
    Show(QRDialogGUI, true);
    if (CardNameGUI) {
        // The label is looked up among inactive nodes too, as the name may sit on a part that is
        // still hidden.
        if (const Ref<Label> name = CardNameGUI->Find<Label>(Include::Inactive)) name->Text = info.name;
    }
    ShowPrizes(info.contents);
    // The state is checked before `autoscan`, so a card that is not available is rejected and
    // never redeemed by itself.
    if (info.state != CardState::Available) {
        Show(CardRejectedGUI, true);
    } else if (info.autoscan) {
        Redeem();
    } else {
        Show(CardInfoGUI, true);
    }
}

void QRScannerGUI::FollowRedeem() {
    if (!cardCodeClient || !cardCodeClient->RedeemFinished()) return;
    reqRedeem = false;
    if (cardCodeClient->RedeemAborted()) {
        // An aborted redemption is no refusal: the card's details come back, so the player can try
        // again.
        Show(CardInfoGUI, true);
    } else if (cardCodeClient->RedeemSuccess()) {
        ShowSuccess();
    } else {
        Show(CardRejectedGUI, true);
    }
}

void QRScannerGUI::ShowSuccess() {
    lastSuccess = Code;
    // Back to the plain success text with no progress shown, since an earlier treasure card may
    // have left its messages and bar visible.
    Show(CardSuccessMessageGUI, false);
    Show(CardSuccessTextGUI, true);
    if (ProgressText) Show(ProgressText->Owner().Parent(), false);
    const CardInfo& info = cardCodeClient->Info;
    int gained = info.contents.expPoints;
    if (info.treasure) {
        const RedeemBonus& treasure = cardCodeClient->Treasure;
        const RewardBundle combined = RewardBundle::combine(info.contents, treasure.bonus);
        // Replaces the prizes that FollowInfo showed, now with the treasure's bonus included; the
        // experience gained is taken from the same combined bundle.
        ShowPrizes(combined);
        gained = combined.expPoints;
        if (!treasure.messages.empty()) {
            if (CardSuccessMessageGUI)
                CardSuccessMessageGUI->Text = fmt::format("{}", fmt::join(treasure.messages, "\n"));
            Show(CardSuccessTextGUI, false);
            Show(CardSuccessMessageGUI, true);
        }
        // Also guards the division below against a total of 0.
        if (treasure.total > 0) {
            if (ProgressBarGUI) {
                const float width =
                    ProgressBarMax * static_cast<float>(treasure.progress) / static_cast<float>(treasure.total);
                ProgressBarGUI->Resize({width, ProgressBarGUI->Area().Size().y});
            }
            if (ProgressText) {
                ProgressText->Text = fmt::format("Treasure Hunt: {} / {}", treasure.progress, treasure.total);
                Show(ProgressText->Owner().Parent(), true);
            }
        }
    }
    Show(CardSuccessGUI, true);
    if (gained > 0 && LevelGUI) {
        if (const Ref<Animator> animator = LevelGUI->Owner().Get<Animator>()) animator->SetBool(kHide, false);
        LevelGUI->UpdateExp(gained);
    }
}

void QRScannerGUI::ShowPrizes(const RewardBundle& bundle) {
    if (!prizeGrid) return;
    // Emptied first, because one card can fill the grid twice: once with its details and again on
    // a treasure success.
    prizeGrid->RemoveItems();
    prizeGrid->BuildPrizeGrid(bundle, false);
}

void QRScannerGUI::FollowOverlay() {
    if (!scannerOverlayObject || !scannerOverlayObject->IsActive()) {
        // Forgetting the state while the overlay is hidden means that one shown again with the
        // scanner off plays its animation and sound anew.
        animBool = false;
        return;
    }
    const bool found = qrScanner && !qrScanner->IsEnabled();
    // Only a change goes further, so the sound plays once per find and not in every frame.
    if (found == animBool) return;
    animBool = found;
    if (scannerOverlay) scannerOverlay->SetBool(kFound, animBool);
    if (animBool) {
        if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(kFoundSound);
    }
}

}  // namespace hoplark
