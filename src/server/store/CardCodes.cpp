/*
 * Keeps printed cards in five tables and carries a card through lookup, lock and redemption. Find
 * turns a code into a Card joined with its batch, StateFor and TreasureFor work out how it stands
 * for one profile, Lock stores the promised bonus, and Redeem pays that bonus with the contents. A
 * shareable card has a lock and a redemption for each profile, in tables of their own; any other
 * card has one lock and one state, in its card_codes row. No transaction is opened here, so steps
 * that must hold together need one from the caller.
 */
#include "server/store/CardCodes.h"

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Strings.h"
#include "server/store/Secrets.h"

namespace hoplark::CardCodes {
namespace {

// Empty text, the default of the bonus column in card_codes, stands for no bonus and is not handed
// to the parser.
RewardBundle ReadBundle(const std::string& text) {
    RewardBundle bundle;
    if (!text.empty()) bundle.fromJSON(Json::Parse(text));
    return bundle;
}

// The node goes through RewardBundle instead of being stored as written, so the column holds the
// form that toJSON gives and ReadBundle reads back.
std::string BundleText(const Json& node) {
    RewardBundle bundle;
    bundle.fromJSON(node);
    return bundle.toJSON().Write();
}

std::vector<std::string> ReadTexts(const Json& array) {
    std::vector<std::string> texts;
    for (const Json& item : array.Items()) texts.push_back(item.AsText());
    return texts;
}

/// "{progress}" and "{total}" filled in.
std::vector<std::string> Filled(const std::string& messagesText, int progress, int total) {
    std::vector<std::string> messages = ReadTexts(Json::Parse(messagesText));
    for (std::string& message : messages) {
        // With progress 2 and total 5, "{progress} of {total}" becomes "2 of 5".
        message = Strings::Replace(message, "{progress}", std::to_string(progress));
        message = Strings::Replace(message, "{total}", std::to_string(total));
    }
    return messages;
}

// Gives Unix milliseconds, or 0 for a date left out, which Card::ExpiredAt takes as never. A date
// that does not parse must throw: read as 0, it would make the batch last for good.
int64_t ReadDate(const Json& node, std::string_view batch) {
    if (node.IsNull()) return 0;
    const auto date = CalendarTime::ParseIso(node.AsText());
    if (!date) throw std::runtime_error(fmt::format("cards: batch '{}' expires on no date", batch));
    return date->UnixMs();
}

void SeedHunts(Database& database, const Json& hunts) {
    for (const auto& [id, hunt] : hunts.Members()) {
        database.Run("INSERT INTO card_hunts VALUES (?, ?, ?, ?, ?)",
                     {id, BundleText(hunt["bonus"]), BundleText(hunt["prize"]), hunt["messages"].Write(),
                      hunt["finished"].Write()});
    }
}

void SeedBatches(Database& database, const Json& batches) {
    for (const auto& [id, batch] : batches.Members()) {
        const std::string hunt = batch["hunt"].AsText();
        // The hunt column has no REFERENCES clause, so this lookup is what catches a misspelt
        // hunt. Without it TreasureFor would find no hunt and quietly give no treasure.
        if (!hunt.empty() && !database.First("SELECT 1 FROM card_hunts WHERE id = ?", {hunt})) {
            throw std::runtime_error(fmt::format("cards: batch '{}' is in no known hunt", id));
        }
        // A find is counted by batch, and its bonus promised at each lock: two codes of one batch would pay it twice.
        if (!hunt.empty() && (!batch["shareable"].AsBool() || batch["codes"].Size() != 1)) {
            throw std::runtime_error(fmt::format("cards: batch '{}' of a hunt must be shareable, with one code", id));
        }
        database.Run("INSERT INTO card_batches VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {id, batch["name"].AsText(), BundleText(batch["contents"]), int64_t{batch["shareable"].AsBool()},
                      int64_t{batch["autoscan"].AsBool()}, ReadDate(batch["expires"], id), hunt});
        for (const auto& [list, state] : {std::pair{"codes", State::Available}, {"redeemed", State::Redeemed}}) {
            for (const Json& code : batch[list].Items()) {
                // The hash is the primary key, so a code listed twice, even in two batches, breaks
                // the insert.
                database.Run("INSERT INTO card_codes (hash, batch, state) VALUES (?, ?, ?)",
                             {Secrets::Hash(code.AsText()), id, static_cast<int64_t>(state)});
            }
        }
    }
}

}  // namespace

Json Treasure::ToJSON() const {
    Json texts = Json::Array();
    for (const std::string& message : messages) texts.Add(message);
    return Json::Object({{"bonus", bonus.toJSON()},
                         {"messages", texts},
                         {"progress", Json::Array({Json::Object({{"progress", progress}, {"total", total}})})}});
}

// Tables that exist are left alone, so a column changed here does not reach a database that
// already has them. The order of columns matters too: inserts such as those of SeedHunts and
// Redeem name no columns and fill them by position.
void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS card_hunts (id TEXT PRIMARY KEY, bonus TEXT NOT NULL, prize TEXT NOT NULL,"
        " messages TEXT NOT NULL, finished TEXT NOT NULL)");
    database.Run(
        "CREATE TABLE IF NOT EXISTS card_batches (id TEXT PRIMARY KEY, name TEXT NOT NULL, contents TEXT NOT NULL,"
        " shareable INTEGER NOT NULL, autoscan INTEGER NOT NULL, expires INTEGER NOT NULL, hunt TEXT NOT NULL)");
    // The lock of a card that is not shareable; `bonus` is what it promised.
    database.Run(
        "CREATE TABLE IF NOT EXISTS card_codes (hash TEXT PRIMARY KEY, batch TEXT NOT NULL REFERENCES card_batches,"
        " state INTEGER NOT NULL, locked_by TEXT NOT NULL DEFAULT '', locked_profile TEXT NOT NULL DEFAULT '',"
        " bonus TEXT NOT NULL DEFAULT '')");
    // Each profile takes its own lock of a shareable card.
    database.Run(
        "CREATE TABLE IF NOT EXISTS card_shared_locks (hash TEXT NOT NULL REFERENCES card_codes,"
        " profile TEXT NOT NULL, device TEXT NOT NULL, bonus TEXT NOT NULL, PRIMARY KEY (hash, profile))");
    // The primary key is what limits a profile to one redemption of a code, and Redeem relies on
    // its conflict. The batch is repeated here so that TreasureFor can count finds without going
    // through card_codes.
    database.Run(
        "CREATE TABLE IF NOT EXISTS card_redemptions (hash TEXT NOT NULL REFERENCES card_codes,"
        " profile TEXT NOT NULL, batch TEXT NOT NULL, timestamp INTEGER NOT NULL, PRIMARY KEY (hash, profile))");
}

void Seed(Database& database, const Json& samples) {
    // One batch is enough to count as seeded, so later edits to the samples do not reach a filled
    // database.
    if (database.First("SELECT 1 FROM card_batches LIMIT 1")) return;
    // Hunts go in first, because SeedBatches looks up the hunt of a batch in their table.
    SeedHunts(database, samples["hunts"]);
    SeedBatches(database, samples["batches"]);
}

// The tables hold hashes only, so the code is hashed as in SeedBatches and looked up by that. The
// Card is a snapshot whose lock and state do not follow later changes, which is why Lock and
// Redeem test the rows again.
std::optional<Card> Find(Database& database, std::string_view code) {
    const std::string hash = Secrets::Hash(code);
    const auto row = database.First(
        "SELECT c.batch, b.name, b.contents, b.shareable, b.autoscan, b.expires, b.hunt, c.state, c.locked_by,"
        " c.locked_profile FROM card_codes c JOIN card_batches b ON b.id = c.batch WHERE c.hash = ?",
        {hash});
    if (!row) return std::nullopt;
    return Card{.hash = hash,
                .batch = row->Text(0),
                .name = row->Text(1),
                .contents = ReadBundle(row->Text(2)),
                .shareable = row->Integer(3) != 0,
                .autoscan = row->Integer(4) != 0,
                .expires = row->Integer(5),
                .hunt = row->Text(6),
                .redeemed = row->Integer(7) == static_cast<int64_t>(State::Redeemed),
                .lockedBy = row->Text(8),
                .lockedProfile = row->Text(9)};
}

// The order of the tests decides what a player is told: a card both redeemed and past its date is
// Redeemed, and one both expired and locked is Expired. A shareable card does not come out as
// Locked, since Lock leaves its card_codes row untouched.
State StateFor(Database& database, const Card& card, const std::string& profile, int64_t nowMs) {
    if (card.shareable) {
        if (database.First("SELECT 1 FROM card_redemptions WHERE hash = ? AND profile = ?", {card.hash, profile}))
            return State::Redeemed;
    } else if (card.redeemed) {
        return State::Redeemed;
    }
    if (card.ExpiredAt(nowMs)) return State::Expired;
    // This goes by the profile, while Lock and Redeem go by the device. A profile that locked the
    // card on one device therefore sees Available on a second, though Lock would refuse it there.
    if (!card.lockedBy.empty() && card.lockedProfile != profile) return State::Locked;
    return State::Available;
}

// Counts this card as if it were already redeemed. In a hunt of 3 batches with 1 found, a new
// batch gives progress 2 and the bonus; the next gives 3 of 3, the finished messages, and the
// bonus joined with the prize.
Treasure TreasureFor(Database& database, const Card& card, const std::string& profile) {
    Treasure treasure;
    const auto hunt =
        database.First("SELECT bonus, prize, messages, finished FROM card_hunts WHERE id = ?", {card.hunt});
    if (!hunt) return treasure;
    treasure.total =
        static_cast<int>(database.First("SELECT COUNT(*) FROM card_batches WHERE hunt = ?", {card.hunt})->Integer(0));
    // The second column counts the profile's redemptions within this card's own batch. SUM over no
    // rows is NULL, which COALESCE turns into 0.
    const auto found = database.First(
        "SELECT COUNT(DISTINCT r.batch), COALESCE(SUM(r.batch = ?3), 0) FROM card_redemptions r"
        " JOIN card_batches b ON b.id = r.batch WHERE r.profile = ?1 AND b.hunt = ?2",
        {profile, card.hunt, card.batch});
    // Another code of a batch already found is no new find, and pays no bonus.
    const bool again = found->Integer(1) > 0;
    treasure.progress = static_cast<int>(found->Integer(0)) + (again ? 0 : 1);
    const bool finished = treasure.progress >= treasure.total;
    treasure.messages = Filled(hunt->Text(finished ? 3 : 2), treasure.progress, treasure.total);
    // A card of a batch already found still gets its messages and progress, but its bonus stays
    // empty, so neither bonus nor prize is promised a second time.
    if (!again) treasure.bonus = ReadBundle(hunt->Text(0));
    if (!again && finished) treasure.bonus = RewardBundle::combine(treasure.bonus, ReadBundle(hunt->Text(1)));
    return treasure;
}

bool Lock(Database& database, const Card& card, const std::string& device, const std::string& profile,
          const RewardBundle& bonus) {
    // The promise is stored with the lock, and Redeem pays this text without working the treasure
    // out again.
    const std::string promised = bonus.toJSON().Write();
    if (!card.shareable) {
        // One statement, so that of two devices only the first takes it; the holder may take it again.
        return database
            .First(
                "UPDATE card_codes SET locked_by = ?1, locked_profile = ?2, bonus = ?3"
                " WHERE hash = ?4 AND state = 0 AND (locked_by = '' OR locked_by = ?1) RETURNING hash",
                {device, profile, promised, card.hash})
            .has_value();
    }
    // Only Redeemed matters here, and StateFor settles that before it looks at the time, so 0 will
    // do. Lock does not test the expiry; Redeem does.
    if (StateFor(database, card, profile, 0) == State::Redeemed) return false;
    // A device that locks again renews its promise. If another device holds this profile's lock,
    // the WHERE leaves the row as it is, RETURNING gives no row, and the result is false.
    return database
        .First(
            "INSERT INTO card_shared_locks VALUES (?1, ?2, ?3, ?4) ON CONFLICT (hash, profile)"
            " DO UPDATE SET bonus = excluded.bonus WHERE device = excluded.device RETURNING hash",
            {card.hash, profile, device, promised})
        .has_value();
}

// Matching on the device means that a device without the lock changes nothing, and the test of the
// state leaves a redeemed card as it is.
void Unlock(Database& database, const Card& card, const std::string& device, const std::string& profile) {
    if (card.shareable) {
        database.Run("DELETE FROM card_shared_locks WHERE hash = ? AND profile = ? AND device = ?",
                     {card.hash, profile, device});
    } else {
        database.Run(
            "UPDATE card_codes SET locked_by = '', locked_profile = '', bonus = '' WHERE hash = ? AND state = 0"
            " AND locked_by = ?",
            {card.hash, device});
    }
}

std::optional<RewardBundle> Redeem(Database& database, const Card& card, const std::string& device,
                                   const std::string& profile, int64_t timestamp) {
    // Holding a lock does not put off the expiry. The last millisecond still counts: with expires
    // at 1000, a timestamp of 1000 passes and 1001 is refused.
    if (card.ExpiredAt(timestamp)) return std::nullopt;
    std::optional<Database::Row> lock;
    if (card.shareable) {
        // Deleting the row uses the lock up and hands back its promise in one statement.
        lock = database.First(
            "DELETE FROM card_shared_locks WHERE hash = ? AND profile = ? AND device = ? RETURNING bonus",
            {card.hash, profile, device});
        // A card with treasure pays what its lock promised, so it cannot be redeemed without one.
        if (!lock && !card.hunt.empty()) return std::nullopt;
    } else {
        lock = database.First("SELECT bonus FROM card_codes WHERE hash = ? AND state = 0 AND locked_by = ?",
                              {card.hash, device});
        if (!lock) return std::nullopt;
        // States are bare numbers in the SQL, 0 for a card still to be had and 2 for a redeemed
        // one. They must agree with the values of State, which SeedBatches writes and Find
        // compares.
        database.Run("UPDATE card_codes SET state = 2, locked_by = '', locked_profile = '' WHERE hash = ?",
                     {card.hash});
    }
    // RETURNING gives a row only if one was inserted, so a second redemption by the same profile
    // shows up as no row and pays nothing.
    const bool first =
        database
            .First("INSERT INTO card_redemptions VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING hash",
                   {card.hash, profile, card.batch, timestamp})
            .has_value();
    if (!first) return std::nullopt;
    // Without a lock, which only a shareable card of no hunt can reach here, the contents are paid
    // alone.
    return RewardBundle::combine(card.contents, ReadBundle(lock ? lock->Text(0) : ""));
}

}  // namespace hoplark::CardCodes
