/*
 * Appends a row for each redeemed gift, with its reward bundle as JSON text, and lists the rows of
 * one park's players. CreateTables has to run before the other two, and AtPark also needs the
 * variables table.
 */
#include "server/store/Redemptions.h"

namespace hoplark::Redemptions {

void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS redemptions (profile TEXT NOT NULL REFERENCES profiles,"
        " redeemed INTEGER NOT NULL, contents TEXT NOT NULL)");
    database.Run("CREATE INDEX IF NOT EXISTS redemptions_by_profile ON redemptions (profile)");
}

void Record(Database& database, const std::string& profile, uint64_t redeemedMs, const RewardBundle& contents) {
    database.Run("INSERT INTO redemptions VALUES (?, ?, ?)",
                 {profile, static_cast<int64_t>(redeemedMs), contents.toJSON().Write()});
}

// The park is not stored with a redemption. The join takes each player's HomeBase as it is now, so
// a player who changes home brings their whole history along, and one without a HomeBase row
// appears at no park. For equal times rowid puts the later insert first.
std::vector<Entry> AtPark(Database& database, const std::string& park) {
    std::vector<Entry> entries;
    for (const Database::Row& row :
         database.Run("SELECT redemptions.profile, redemptions.redeemed, redemptions.contents FROM redemptions"
                      " JOIN variables AS homes ON homes.profile = redemptions.profile AND homes.name = 'HomeBase'"
                      " WHERE homes.value = ? ORDER BY redemptions.redeemed DESC, redemptions.rowid DESC",
                      {park})) {
        Entry entry{row.Text(0), static_cast<uint64_t>(row.Integer(1)), {}};
        entry.contents.fromJSON(Json::Parse(row.Text(2)));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace hoplark::Redemptions
