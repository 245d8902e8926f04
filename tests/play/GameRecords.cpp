/*
 * Reads and writes the backend's own database directly, so that a test can hold what the server
 * kept against what the game shows. Each function opens the database for itself and lets go of it
 * on return. The readers take the player from the running ProfileClient, while the writer is
 * handed the profile and so can work after the game has quit.
 */
#include "play/GameRecords.h"

#include "backend/ProfileClient.h"
#include "server/BackendService.h"
#include "server/store/Profiles.h"

namespace hoplark {

OnServer OnServer::Read(const std::filesystem::path& dataFolder, GameType game, GameDifficulty difficulty) {
    Database database(BackendService::DatabaseIn(dataFolder / "backend"));
    const std::string profile = ProfileClient::Instance()->Profile().ToString();
    OnServer seen{Profiles::ReadBlock(database, profile), {}};
    for (const Scores::Score& score :
         Scores::Ranked(database, static_cast<int>(game), static_cast<int>(difficulty), 0, Scores::AnyPark)) {
        // The ranking is not limited to one player, so the others' scores are dropped here.
        if (score.profile == profile) seen.scores.push_back(score);
    }
    return seen;
}

std::string ServerVariable(const std::filesystem::path& dataFolder, const std::string& name) {
    Database database(BackendService::DatabaseIn(dataFolder / "backend"));
    const Json variables = Profiles::ReadVariables(database, ProfileClient::Instance()->Profile().ToString());
    return variables.Has(name) ? variables[name]["value"].AsText() : "";
}

void SetServerVariable(const std::filesystem::path& dataFolder, const std::string& profile, const std::string& name,
                       const std::string& value, int64_t timestamp) {
    Database database(BackendService::DatabaseIn(dataFolder / "backend"));
    Profiles::WriteVariable(database, profile, name, value, timestamp);
}

std::string DifficultyName(const testing::TestParamInfo<int>& info) {
    // The empty first entry lets the setting be the index, so 2 gives "Medium"; at() throws for 4
    // and above.
    static const std::vector<std::string> kNames{"", "Easy", "Medium", "Hard"};
    return kNames.at(info.param);
}

}  // namespace hoplark
