#pragma once

#include <set>
#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class GiftClient;
class NotifyPopupGUI;
class ProductDatabase;
class VaultGUI;
struct GiftInfo;

/// Queues a banner for each gift that arrived in the vault to be announced, once while the lobby is loaded; a tap
/// opens the vault and marks the gift announced for good.
class NotifyVaultGUI : public DebugBehaviour {
public:
    static constexpr std::string_view kTitle = "Vault";
    static constexpr std::string_view kBadgeKey = "PrizeVault";

    static void Describe(Schema<NotifyVaultGUI>& type);

    /// The banner's message for a gift: what it holds, or the sender's own words.
    static std::string Message(const ProductDatabase& products, const GiftInfo& gift);

    void OnStart() override;
    void OnFrame() override;

private:
    void LookAtVault();
    void OpenVault(const std::string& code);
    bool StillNews(const std::string& code) const;

    Ref<NotifyPopupGUI> popup;
    Ref<VaultGUI> vaultGUI;
    Ref<GiftClient> giftClient;
    Ref<ProductDatabase> products;
    int lastUpdate = -1;
    std::set<std::string> notifiedCodes;
};

}  // namespace hoplark
