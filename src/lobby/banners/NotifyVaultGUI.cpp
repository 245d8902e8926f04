/*
 * Announces gifts waiting in the vault and opens the vault when such a banner is tapped. Whenever
 * the gift client's UpdateCounter moves, LookAtVault goes through the whole vault and queues a
 * banner for each gift not yet in notifiedCodes. The popup later asks StillNews before it shows
 * one, and calls OpenVault on a tap. Both take the gift's code and look the gift up afresh, as the
 * vault may have changed in between.
 */
#include "lobby/banners/NotifyVaultGUI.h"

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "economy/gifts/GiftClient.h"
#include "economy/products/ProductDatabase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/banners/NotifyQuestGUI.h"
#include "lobby/ui/UIManager.h"
#include "lobby/vault/VaultGUI.h"
#include "progression/badges/Notifications.h"

namespace hoplark {
namespace {

constexpr std::string_view kDefaultMessage = "Gift";
constexpr std::string_view kVaultOpen = "CenterPanelOpen";
constexpr std::string_view kOpenSound = "MenuInfoDesk";

}  // namespace

void NotifyVaultGUI::Describe(Schema<NotifyVaultGUI>& type) {
    type.Base<DebugBehaviour>();
}

std::string NotifyVaultGUI::Message(const ProductDatabase& products, const GiftInfo& gift) {
    std::string message(kDefaultMessage);
    const RewardBundle& contents = gift.contents;
    const int idx = contents.firstProduct();
    const ProductEntry product = idx > 0 ? products.GetByIdx(idx) : ProductEntry{};
    // The same order of choice as NotifyQuestGUI::RewardIcon, so that words and picture agree. A
    // gift of 500 tokens and 20 bucks reads "500 Lark Tokens"; a product that has an icon but no
    // node keeps "Gift".
    if (product && product.data && product.data->icon) {
        message = product.go ? product.go->Name() : message;
    } else if (contents.larkTokens > 0) {
        message = fmt::format("{} Lark Tokens", contents.larkTokens);
    } else if (contents.larkBucks > 0) {
        message = fmt::format("{} Lark Bucks", contents.larkBucks);
    } else if (contents.expPoints > 0) {
        message = fmt::format("{} XP Points", contents.expPoints);
    }
    // Comes last because the sender's words replace whatever was worked out above.
    if (!gift.message.empty()) message = gift.message;
    return message;
}

void NotifyVaultGUI::OnStart() {
    popup = Owner().Get<NotifyPopupGUI>();
    vaultGUI = Scenes::Find<VaultGUI>(Include::Inactive);
    giftClient = GiftClient::Instance();
    products = ProductDatabase::Instance();
    // Gifts the client already holds are announced at once; what the synchronisation changes is
    // noticed by OnFrame through the counter.
    LookAtVault();
    if (giftClient) giftClient->SynchronizeSoft();
}

void NotifyVaultGUI::OnFrame() {
    if (!giftClient) giftClient = GiftClient::Instance();
    if (!products) products = ProductDatabase::Instance();
    if (giftClient && giftClient->UpdateCounter() != lastUpdate) LookAtVault();
}

void NotifyVaultGUI::LookAtVault() {
    if (!giftClient || !popup || !products) return;
    for (const auto& [code, gift] : giftClient->Vault()) {
        if (!gift.notify || gift.IsExpired() || notifiedCodes.contains(code)) continue;
        // Noted when queued, not when shown: the vault is read again at each change of the
        // counter, and a gift whose banner still waits would otherwise be queued twice.
        notifiedCodes.insert(code);
        popup->Show(
            std::string(kTitle), Message(*products, gift), NotifyQuestGUI::RewardIcon(*products, gift.contents),
            [this, code] { OpenVault(code); }, [this, code] { return StillNews(code); });
    }
    lastUpdate = giftClient->UpdateCounter();
}

// A gift that was removed, has expired or no longer asks for notice while its banner waited makes
// this false, and the popup drops the banner.
bool NotifyVaultGUI::StillNews(const std::string& code) const {
    if (!giftClient) return false;
    const auto found = giftClient->Vault().find(code);
    return found != giftClient->Vault().end() && found->second.notify && !found->second.IsExpired();
}

void NotifyVaultGUI::OpenVault(const std::string& code) {
    // Each step on its own: a screen that is missing from this lobby does not keep the gift from being announced.
    const auto attempt = [this](std::string_view what, const auto& step) {
        try {
            step();
        } catch (const std::exception& error) {
            DebugLogError(fmt::format("opening the vault, {}: {}", what, error.what()));
        }
    };
    attempt("its panel", [this] {
        const Ref<Animator> animator = vaultGUI ? vaultGUI->Owner().FindAbove<Animator>() : Ref<Animator>();
        if (animator) animator->Play(kVaultOpen);
    });
    attempt("the lobby's screen", [] {
        if (const Ref<UIManager> manager = Scenes::Find<UIManager>(Include::Inactive)) {
            manager->ShowOverlay(false);
            manager->SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
        }
    });
    attempt("its sound", [] {
        if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) {
            sounds->PlaySoundPushed(std::string(kOpenSound));
        }
    });
    attempt("its badge", [] {
        if (const Ref<Notifications> badges = Notifications::GetInstance()) {
            badges->CheckNotification(std::string(kBadgeKey));
        }
    });
    // Reached even when a step above threw a std::exception. The vault window is refreshed last,
    // after the gift has been marked.
    if (giftClient) giftClient->Denotify(code);
    if (vaultGUI) vaultGUI->Synchronize();
}

}  // namespace hoplark
