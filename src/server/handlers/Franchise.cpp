/*
 * Answers two read-only GET routes for a park's screen, both starting from the caller's own
 * HomeBase variable. The stats route goes from that park to the players with the same HomeBase
 * value and adds up the coupons in their vaults. The history route instead reads the redemptions
 * kept for the park, which the redeem handler in Gifts.cpp records.
 */
#include <map>

#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Redemptions.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

// What a park's own screen shows its staff: the players whose home it is, the prizes they have still to collect, and
// the prizes collected. The park is the home of the screen's own profile; a screen without one sees an empty park.

std::string HomeOf(Database& database, const std::string& profile) {
    // A profile without the variable gives "", which both handlers treat as having no park.
    const auto row = database.First("SELECT value FROM variables WHERE profile = ? AND name = 'HomeBase'", {profile});
    return row ? row->Text(0) : std::string();
}

std::vector<std::string> PlayersAt(Database& database, const std::string& park) {
    std::vector<std::string> players;
    // Without this return, "" would match every profile whose HomeBase is stored as empty text.
    if (park.empty()) return players;
    for (const Database::Row& row :
         database.Run("SELECT profile FROM variables WHERE name = 'HomeBase' AND value = ? ORDER BY profile", {park})) {
        players.push_back(row.Text(0));
    }
    return players;
}

Json Stats(const ServerCall& call) {
    const std::vector<std::string> players = PlayersAt(call.database, HomeOf(call.database, call.Profile()));
    // Keyed by product across all players and gifts: one player with 2 of product 40 and another
    // with 1 give "40": 3.
    std::map<int, int> waiting;
    for (const std::string& player : players) {
        for (const auto& [code, gift] : Vaults::List(call.database, player)) {
            for (const auto& [idx, count] : gift.contents.items) {
                const ProductFacts* product = call.content.products.GetByIdx(idx);
                // Vault gifts may hold other things than coupons; those, and an idx the catalogue
                // does not know, are left out.
                if (product && product->type == ProductType::Coupon) waiting[idx] += count;
            }
        }
    }
    Json gifts = Json::Object();
    for (const auto& [idx, count] : waiting) gifts.Set(std::to_string(idx), count);
    return Json::Object({{"profiles", static_cast<int>(players.size())}, {"gifts", gifts}});
}

Json History(const ServerCall& call) {
    const std::string park = HomeOf(call.database, call.Profile());
    Json history = Json::Array();
    if (!park.empty()) {
        for (const Redemptions::Entry& entry : Redemptions::AtPark(call.database, park)) {
            Json row = entry.contents.toJSON();
            row.Set("redeemed", static_cast<int64_t>(entry.redeemed));
            // The name is looked up for each entry when the screen asks, by the profile that the
            // redemption names.
            row.Set("owner", Profiles::ReadVariables(call.database, entry.profile)["PlayerName"]["value"].AsText());
            history.Add(std::move(row));
        }
    }
    return Json::Object({{"history", history}});
}

}  // namespace

void InstallFranchise(Routes& routes, Database& database) {
    // InstallGifts creates no tables, though its redeem handler writes to this store.
    Redemptions::CreateTables(database);
    routes.direct["/franchise/stats"] = {HttpMethod::Get, Routes::Access::Player, Stats};
    routes.direct["/franchise/history"] = {HttpMethod::Get, Routes::Access::Player, History};
}

}  // namespace hoplark
