/*
 * Keeps each gift as a row, with contents and sellback as JSON text, and makes the gifts that the
 * server itself hands out. Give lets InventoryRules::ApplyBundle sort a bundle: what fits changes
 * the block in memory, while the rest comes back through callbacks and is inserted as gifts at
 * once.
 */
#include "server/store/Vaults.h"

#include <algorithm>

#include "economy/rules/InventoryRules.h"
#include "server/ServerCall.h"
#include "server/store/Secrets.h"

namespace hoplark::Vaults {
namespace {

/// A product sold back brings this share of its shop price.
constexpr int kSellbackDivisor = 2;

// `first` is the column of created, and the other five must follow in the order read here. List
// passes 1 because the code comes before them; Find and Take pass 0.
VaultGift ReadGift(const Database::Row& row, size_t first) {
    VaultGift gift;
    gift.created = static_cast<uint64_t>(row.Integer(first));
    gift.contents.fromJSON(Json::Parse(row.Text(first + 1)));
    gift.sellback.fromJSON(Json::Parse(row.Text(first + 2)));
    gift.expiration = static_cast<uint64_t>(row.Integer(first + 3));
    gift.message = row.Text(first + 4);
    gift.notify = row.Integer(first + 5) != 0;
    return gift;
}

}  // namespace

void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS vault (code TEXT PRIMARY KEY, profile TEXT NOT NULL REFERENCES profiles,"
        " created INTEGER NOT NULL, contents TEXT NOT NULL, sellback TEXT NOT NULL, expiration INTEGER NOT NULL,"
        " message TEXT NOT NULL, notify INTEGER NOT NULL)");
    database.Run("CREATE INDEX IF NOT EXISTS vault_by_profile ON vault (profile)");
}

// The code is made here and is the table's primary key; whatever a caller needs to find the gift
// again is in the return value.
std::string Add(Database& database, const std::string& profile, const VaultGift& gift) {
    const std::string code = Secrets::NewId();
    database.Run(
        "INSERT INTO vault VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {code, profile, static_cast<int64_t>(gift.created), gift.contents.toJSON().Write(),
         gift.sellback.toJSON().Write(), static_cast<int64_t>(gift.expiration), gift.message, int64_t{gift.notify}});
    return code;
}

// Sorted by rowid and not by created, which may be the time of the player's action and so need not
// follow the order of insertion.
std::vector<VaultDocument::Entry> List(Database& database, const std::string& profile) {
    std::vector<VaultDocument::Entry> entries;
    for (const auto& row : database.Run(
             "SELECT code, created, contents, sellback, expiration, message, notify FROM vault WHERE profile = ?"
             " ORDER BY rowid",
             {profile})) {
        entries.emplace_back(row.Text(0), ReadGift(row, 1));
    }
    return entries;
}

std::optional<VaultGift> Find(Database& database, const std::string& profile, const std::string& code) {
    const auto row = database.First(
        "SELECT created, contents, sellback, expiration, message, notify FROM vault WHERE profile = ? AND code = ?",
        {profile, code});
    if (!row) return std::nullopt;
    return ReadGift(*row, 0);
}

// Deleting and reading in one statement means that of two calls for the same code only one gets
// the gift.
std::optional<VaultGift> Take(Database& database, const std::string& profile, const std::string& code) {
    const auto row = database.First(
        "DELETE FROM vault WHERE profile = ? AND code = ?"
        " RETURNING created, contents, sellback, expiration, message, notify",
        {profile, code});
    if (!row) return std::nullopt;
    return ReadGift(*row, 0);
}

void Denotify(Database& database, const std::string& profile, const std::string& code) {
    database.Run("UPDATE vault SET notify = 0 WHERE profile = ? AND code = ?", {profile, code});
}

// The gift is made even for an item the catalogue does not know; it then just has no sellback.
VaultGift MakeGift(const ServerCall& call, int idx, int count) {
    VaultGift gift;
    gift.created = static_cast<uint64_t>(call.ActedAt());
    gift.contents.items[idx] = count;
    const ProductFacts* product = call.content.products.GetByIdx(idx);
    const int price = call.content.store.Entry(idx).retailPrice;
    if (count > 0 && product && product->Buyable() && call.content.store.IsForSale(idx) && price > 0) {
        // The division drops the remainder, so a price of 5 brings 2. A price of 1 would bring 0
        // and is raised to 1.
        gift.sellback.larkBucks = std::max(1, price / kSellbackDivisor);
    }
    return gift;
}

void Give(const ServerCall& call, VarointData& block, const RewardBundle& bundle) {
    const ProductCatalogue& products = call.content.products;
    const auto makeGift = [&](int idx, int count) { Add(call.database, call.Profile(), MakeGift(call, idx, count)); };
    // The game hands a coupon of a pack on to the vault with "/gift/create", which then finds none left to move.
    const auto onCoupon = [&](int idx) {
        // Without this the coupon would be in the inventory and in the vault at once.
        InventoryRules::RemoveOwnedItem(block, products, idx);
        makeGift(idx, 1);
    };
    // Both callbacks hold this function's locals by reference, so they may be called only until
    // ApplyBundle returns.
    InventoryRules::ApplyBundle(block, products, bundle, makeGift, onCoupon);
}

// The content's gift is a template for all newcomers, so a copy is stamped with the present time
// and marked to notify, whatever the template says. Without a template nothing is added. The
// profile is passed in and not taken from the call.
void WelcomeNewcomer(const ServerCall& call, const std::string& profile) {
    if (!call.content.newcomerGift) return;
    VaultGift gift = *call.content.newcomerGift;
    gift.created = static_cast<uint64_t>(call.nowMs);
    gift.notify = true;
    Add(call.database, profile, gift);
}

}  // namespace hoplark::Vaults
