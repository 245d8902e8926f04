/*
 * Turns a reward into what the player reads: Of picks a single picture with a short text, and
 * Amounts lists the currencies line by line. Without a product database, Of returns an empty
 * DisplayInfo.
 */
#include "lobby/missions/DisplayInfo.h"

#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

DisplayInfo DisplayInfo::Of(const RewardBundle& reward) {
    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    DisplayInfo shown;
    if (!products) return shown;
    shown.displayTexture = products->defaultIcon;
    if (reward.firstProduct() > 0) {
        const ProductEntry product = products->GetByIdx(reward.firstProduct());
        if (product.data && product.data->icon) {
            shown.displayTexture = product.data->icon;
            shown.displayValue = product.data->displayName;
        }
    }
    // The default icon still in place means that no product picture was found, so a currency may
    // take over. A product whose icon is that same asset falls through as well.
    if (shown.displayTexture != products->defaultIcon) return shown;
    const auto amount = [&](const Asset<Texture>& icon, int value) {
        shown.displayTexture = icon;
        shown.displayValue = "+" + std::to_string(value);
    };
    // Only the first positive amount shows: 0 LarkTokens, 50 LarkBucks and 20 experience give
    // "+50" with the LarkBucks icon.
    if (reward.larkTokens > 0) {
        amount(products->larkTokensIcon, reward.larkTokens);
    } else if (reward.larkBucks > 0) {
        amount(products->larkBucksIcon, reward.larkBucks);
    } else if (reward.expPoints > 0) {
        amount(products->expPointsIcon, reward.expPoints);
    }
    return shown;
}

std::string DisplayInfo::Amounts(const RewardBundle& reward) {
    std::string shown;
    for (const auto& [value, name] : {std::pair{reward.larkTokens, "LarkTokens"},
                                      std::pair{reward.larkBucks, "LarkBucks"}, std::pair{reward.expPoints, "XP"}}) {
        if (value <= 0) continue;
        // The break goes in front of each later line, so the text never ends with one.
        if (!shown.empty()) shown += '\n';
        shown += "+" + std::to_string(value) + " " + name;
    }
    return shown;
}

}  // namespace hoplark
