/*
 * Lets a player look at a gift by its code, lock it for a trade, give the lock up and take the
 * gift, with the rules of each step kept in TradeLocks. Locking, cancelling and taking all pass on
 * the id of the sending device.
 */
#include "server/handlers/Handlers.h"
#include "server/store/TradeLocks.h"

namespace hoplark {
namespace {

using TradeLocks::Trade;

Trade FindTrade(const ServerCall& call, const std::string& code) {
    const auto trade = TradeLocks::Find(call.database, code);
    if (!trade) throw Refusal("no such gift");
    return *trade;
}

/// Anyone may look; the profile named only tells whether the gift is its own.
Json Info(const ServerCall& call) {
    const Trade trade = FindTrade(call, call.Text("code"));
    const auto state = TradeLocks::StateFor(trade, call.Text("profile"), call.nowMs);
    Json described = trade.gift.contents.toJSON();
    return described.Set("state", static_cast<int>(state)).Set("autoscan", false);
}

Json Lock(const ServerCall& call) {
    const std::string code = call.Text("code");
    const auto trade = TradeLocks::Find(call.database, code);
    // An unknown code and a lock that is not granted get the same answer, a success of 0, where
    // Info refuses an unknown code.
    const bool locked =
        trade && TradeLocks::Lock(call.database, code, *trade, call.Sender().id, call.Profile(), call.nowMs);
    if (!locked) return Json::Object({{"success", 0}, {"error", "the gift cannot be traded"}});
    return Json::Object({{"success", 1}});
}

void Cancel(const ServerCall& call) {
    TradeLocks::Unlock(call.database, call.Text("code"), call.Sender().id);
}

}  // namespace

// Stands outside the unnamed namespace so that other handlers can call it. It goes by the time the
// player acted, where Info and Lock go by the server's present time.
std::optional<VaultGift> TakeTraded(const ServerCall& call, const std::string& code) {
    return TradeLocks::Take(call.database, code, call.Sender().id, call.Profile(), call.ActedAt());
}

void InstallTrades(Routes& routes, Database& database) {
    TradeLocks::CreateTables(database);
    routes.direct["/gift/info"] = {HttpMethod::Get, Routes::Access::Anyone, Info};
    routes.direct["/gift/lock"] = {HttpMethod::Post, Routes::Access::Player, Lock};
    routes.transactions["/gift/cancel"] = Cancel;
}

}  // namespace hoplark
