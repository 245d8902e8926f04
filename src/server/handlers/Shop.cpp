#include "economy/rules/StorePrices.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"

namespace hoplark {
namespace {

/// Judged at the moment of the purchase by the same price list as the game's, whatever "discounted" says.
void Buy(const ServerCall& call) {
    const int idx = call.Integer("product");
    const ServerContent& content = call.content;
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    const auto purchase =
        StoreRules::CheckPurchase(block, content.products, content.store, idx, static_cast<uint64_t>(call.ActedAt()));
    if (!purchase) throw Refusal("the product cannot be bought");
    // A coupon that a pack brings reaches the vault by the game's "/gift/create", which follows.
    StoreRules::Buy(block, content.products, idx, *purchase);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

void UseTokens(const ServerCall& call) {
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    if (!call.content.tokenPrices.UnlockGame(block, call.Integer("gameType"), call.Integer("difficulty"))) {
        throw Refusal("the difficulty cannot be unlocked");
    }
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

}  // namespace

void InstallShop(Routes& routes, Database&) {
    routes.transactions["/inventory/buy"] = Buy;
    routes.transactions["/tokens/use"] = UseTokens;
}

}  // namespace hoplark
