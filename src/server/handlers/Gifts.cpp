/*
 * Moves gifts between a player's inventory block, their vault and the vaults of others. Create
 * turns an owned unit into a gift; redeeming and selling back take a gift out and put its contents
 * or its sellback into the block. Vaults::Take both removes a gift and hands it over, so handlers
 * that may still refuse do their checks first or look with Vaults::Find. Own turns a missing gift
 * into a refusal for all of them.
 */
#include "backend/protocol/DatabaseObjectId.h"
#include "economy/rules/InventoryRules.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Redemptions.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

Json List(const ServerCall& call) {
    Json vault = Json::Array();
    for (const auto& [code, gift] : Vaults::List(call.database, call.Profile())) {
        vault.Add(VaultDocument::WriteEntry(code, gift, true));
    }
    return Json::Object({{"vault", vault}});
}

VaultGift Own(std::optional<VaultGift> gift) {
    if (!gift) throw Refusal("no such gift in the vault");
    return *gift;
}

/// Moves one owned unit of a product into the vault, as the game does with each coupon that it is given.
void Create(const ServerCall& call) {
    const int idx = call.Integer("product");
    // Must come before the block is read by this index below.
    if (!CheckProductIdx(idx)) throw Refusal("no such product");
    const ProductCatalogue& products = call.content.products;
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    const ProductFacts* product = products.GetByIdx(idx);
    const bool counted = product && product->Multiple();
    // For a product that can be held several times, ownership alone is not enough: a count of 0 is
    // refused, 1 passes. An idx without catalogue facts is judged by IsOwned only.
    if (!InventoryRules::IsOwned(block, idx) || (counted && block.InvNum[idx] < 1)) {
        throw Refusal("the product is not owned");
    }
    // Changes only the local copy of the block; WriteBlock below stores it.
    InventoryRules::RemoveOwnedItem(block, products, idx);
    Profiles::WriteBlock(call.database, call.Profile(), block);
    Vaults::Add(call.database, call.Profile(), Vaults::MakeGift(call, idx, 1));
}

/// The gift that a code stands for, taken out of wherever it lies: the player's own vault, or in a trade another's.
VaultGift TakeToRedeem(const ServerCall& call, const std::string& code) {
    // The player's own vault comes first, so a trade is looked at only when the code is not there.
    if (auto own = Vaults::Take(call.database, call.Profile(), code)) return *own;
    return Own(TakeTraded(call, code));
}

void GiveToSender(const ServerCall& call, const RewardBundle& bundle) {
    // Read afresh here and written back below, so a caller must not hold its own changed copy of
    // the block across this call.
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    Vaults::Give(call, block, bundle);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

void Redeem(const ServerCall& call) {
    // Taken before anything is recorded or given, so an unknown code is refused with neither done.
    const VaultGift gift = TakeToRedeem(call, call.Text("code"));
    // Kept for the park's screen, which lists what its players have collected.
    Redemptions::Record(call.database, call.Profile(), static_cast<uint64_t>(call.ActedAt()), gift.contents);
    GiveToSender(call, gift.contents);
}

void SellBack(const ServerCall& call) {
    // Looks only in the player's own vault and records no redemption, so a sold gift does not
    // appear in the park's history.
    GiveToSender(call, Own(Vaults::Take(call.database, call.Profile(), call.Text("code"))).sellback);
}

void Expire(const ServerCall& call) {
    const std::string code = call.Text("code");
    // Find leaves the gift where it is, so that refusing an unexpired one does not lose it.
    const VaultGift gift = Own(Vaults::Find(call.database, call.Profile(), code));
    if (!gift.IsExpired(static_cast<uint64_t>(call.ActedAt()))) throw Refusal("the gift has not expired");
    // The gift taken out is dropped; nothing is given for it.
    Vaults::Take(call.database, call.Profile(), code);
}

void Denotify(const ServerCall& call) {
    const std::string code = call.Text("code");
    // Called only for its refusal when the code is unknown.
    Own(Vaults::Find(call.database, call.Profile(), code));
    Vaults::Denotify(call.database, call.Profile(), code);
}

/// The friend finds it in the vault, to be announced, as if it were new.
void Send(const ServerCall& call) {
    const auto friendId = DatabaseObjectId::TryParse(call.Text("friend"));
    if (!friendId) throw RequestError("'friend' must be an id");
    const std::string receiver = friendId->ToString();
    if (receiver == call.Profile()) throw Refusal("a gift cannot be sent to oneself");
    if (!call.database.First("SELECT 1 FROM profiles WHERE id = ?", {receiver})) throw Refusal("no such player");
    // Taken only after the friend has been checked, so a refused sending leaves the gift with its
    // owner.
    VaultGift gift = Own(Vaults::Take(call.database, call.Profile(), call.Text("code")));
    // The gift's age starts again at the sending.
    gift.created = static_cast<uint64_t>(call.ActedAt());
    gift.notify = true;
    Vaults::Add(call.database, receiver, gift);
}

}  // namespace

void InstallGifts(Routes& routes, Database&) {
    routes.direct["/gift/list"] = {HttpMethod::Get, Routes::Access::Player, List};
    routes.transactions["/gift/create"] = Create;
    routes.transactions["/gift/redeem"] = Redeem;
    routes.transactions["/gift/expire"] = Expire;
    routes.transactions["/gift/denotify"] = Denotify;
    routes.transactions["/gift/sellback"] = SellBack;
    routes.transactions["/gift/send"] = Send;
}

}  // namespace hoplark
