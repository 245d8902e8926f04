/*
 * Serves printed cards, whose redemption takes two steps. A player first locks a code with a
 * direct request; a later transaction either redeems it and pays into the profile, or cancels the
 * lock. What connects the steps is kept in the database by `CardCodes`, under the device and
 * profile that took the lock.
 */
#include "server/handlers/Handlers.h"
#include "server/store/CardCodes.h"
#include "server/store/Profiles.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

using CardCodes::Card;

/// As the game applies it: what cannot enter the inventory goes to the vault.
void Pay(const ServerCall& call, const RewardBundle& bundle) {
    // `Give` works on the block read here, so the block has to be written back afterwards or its
    // changes would be lost.
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    Vaults::Give(call, block, bundle);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

Card FindCard(const ServerCall& call) {
    const auto card = CardCodes::Find(call.database, call.Text("code"));
    if (!card) throw Refusal("no such card");
    return *card;
}

/// Anyone may look; the profile named only tells whether it has redeemed a shareable card already.
Json Info(const ServerCall& call) {
    const Card card = FindCard(call);
    const auto state = CardCodes::StateFor(call.database, card, call.Text("profile"), call.nowMs);
    Json described = card.contents.toJSON();
    described.Set("name", card.name).Set("autoscan", card.autoscan);
    return Json::Object({{"card", described},
                         {"code", Json::Object({{"state", static_cast<int>(state)}})},
                         {"batch", Json::Object({{"shareable", card.shareable}})},
                         {"treasure", !card.hunt.empty()}});
}

// Returned rather than thrown, so the client gets an ordinary reply with success 0 and the reason.
Json Refused(std::string_view why) {
    return Json::Object({{"success", 0}, {"error", why}});
}

/// Reserves the code for this device, and promises the treasure that its redemption will pay.
Json Lock(const ServerCall& call) {
    const Card card = FindCard(call);
    const std::string& profile = call.Profile();
    if (CardCodes::StateFor(call.database, card, profile, call.nowMs) != CardCodes::State::Available)
        return Refused("the card cannot be redeemed");
    // The treasure is worked out before locking because its bonus is handed over with the lock.
    // `Redeem` names no bonus itself.
    const CardCodes::Treasure treasure = CardCodes::TreasureFor(call.database, card, profile);
    // Locking can still fail for a card that was found available, so its result is checked
    // separately.
    if (!CardCodes::Lock(call.database, card, call.Sender().id, profile, treasure.bonus))
        return Refused("the card is locked");
    Json reply = Json::Object({{"success", 1}});
    if (!card.hunt.empty()) reply.Set("treasure", treasure.ToJSON());
    return reply;
}

void Redeem(const ServerCall& call) {
    const Card card = FindCard(call);
    // `ActedAt` lets a redemption made offline count from when the player made it. With the server
    // at 1000, a stamp of 900 counts as 900, and one of 1200 as 1000.
    const auto paid = CardCodes::Redeem(call.database, card, call.Sender().id, call.Profile(), call.ActedAt());
    if (!paid) throw Refusal("the card is not locked for this device, or it has paid already");
    Pay(call, *paid);
}

// An unknown code is passed over in silence here, whereas `FindCard` would refuse the transaction.
void Cancel(const ServerCall& call) {
    if (const auto card = CardCodes::Find(call.database, call.Text("code")))
        CardCodes::Unlock(call.database, *card, call.Sender().id, call.Profile());
}

}  // namespace

void InstallCards(Routes& routes, Database& database) {
    // The tables have to exist before a handler runs or `SeedCards` is called.
    CardCodes::CreateTables(database);
    routes.direct["/cards/info"] = {HttpMethod::Get, Routes::Access::Anyone, Info};
    routes.direct["/cards/lock"] = {HttpMethod::Post, Routes::Access::Player, Lock};
    routes.transactions["/cards/redeem"] = Redeem;
    routes.transactions["/cards/cancel"] = Cancel;
}

void SeedCards(Database& database, const ServerContent& content) {
    if (!content.cards.IsNull()) CardCodes::Seed(database, content.cards);
}

}  // namespace hoplark
