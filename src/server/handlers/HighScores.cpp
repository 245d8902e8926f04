#include <set>

#include "backend/protocol/DatabaseObjectId.h"
#include "backend/protocol/GameTypes.h"
#include "economy/rules/ExpTable.h"
#include "server/handlers/Handlers.h"
#include "server/store/Looks.h"
#include "server/store/Profiles.h"
#include "server/store/Scores.h"

namespace hoplark {
namespace {

constexpr int kRows = 10;
constexpr int64_t kDayMs = int64_t{24} * 60 * 60 * 1000;
/// 1970-01-01 was a Thursday, three days after a Monday.
constexpr int64_t kDaysAfterMonday = 3;
constexpr std::string_view kPlaceholderName = "Hoplark";

enum class Mode { AllTime, Daily, Event };
enum class Scope { Global, Local, HomebaseVersus };

struct Board {
    int game = 0;
    int difficulty = 0;
    Mode mode = Mode::AllTime;
    Scope scope = Scope::Global;
    std::string park;  ///< of `Local`: a park's id, or "" for players without a home park
};

int Bounded(const ServerCall& call, std::string_view argument, int count) {
    const int value = call.Integer(argument);
    if (value < 0 || value >= count) throw RequestError(std::string(argument) + " is out of range");
    return value;
}

/// The daily list starts at midnight UTC, and an event lasts a week from Monday.
int64_t Since(Mode mode, int64_t nowMs) {
    const int64_t day = nowMs / kDayMs;
    switch (mode) {
        case Mode::Daily: return day * kDayMs;
        case Mode::Event: return (day - (day + kDaysAfterMonday) % 7) * kDayMs;
        default: return 0;
    }
}

std::string PlayerName(Database& database, const std::string& profile) {
    return Profiles::ReadVariables(database, profile)["PlayerName"]["value"].AsText();
}

Json Row(const std::string& profile, const std::string& player, int score, int time, int64_t timestamp) {
    return Json::Object(
        {{"profile", profile}, {"player", player}, {"score", score}, {"time", time}, {"timestamp", timestamp}});
}

/// The rows that fill a list that has fewer than ten players, as the game draws them before it has asked: tenths of
/// the three-star score. Only those below the last real row are used, so that the list stays in order.
std::vector<int> PlaceholderScores(const ServerCall& call, const Board& board) {
    const ExpTable& table = call.content.exptable;
    const int step = table.GetStarScore(static_cast<GameType>(board.game),
                                        static_cast<GameDifficulty>(board.difficulty), ExpTable::kStars) /
                     100;
    std::vector<int> scores;
    for (int k = 0; k < kRows; ++k) scores.push_back(step * (100 - 10 * k));
    return scores;
}

/// Best first, one row for each player; in the versus list also one for each park, named after it.
std::vector<Scores::Score> Leaders(const ServerCall& call, const Board& board) {
    const std::string& park = board.scope == Scope::Local ? board.park : Scores::AnyPark;
    std::vector<Scores::Score> ranked =
        Scores::Ranked(call.database, board.game, board.difficulty, Since(board.mode, call.nowMs), park);
    if (board.scope != Scope::HomebaseVersus) return Scores::BestOfEach(std::move(ranked));
    std::erase_if(ranked, [](const Scores::Score& score) { return score.park.empty(); });
    ranked = Scores::BestOfEach(std::move(ranked));
    std::set<std::string> parks;
    std::erase_if(ranked, [&](const Scores::Score& score) { return !parks.insert(score.park).second; });
    return ranked;
}

Json List(const ServerCall& call, const Board& board, const std::string& asking) {
    const std::vector<Scores::Score> leaders = Leaders(call, board);
    Json topTen = Json::Array();
    for (size_t i = 0; i < leaders.size() && i < kRows; ++i) {
        const Scores::Score& score = leaders[i];
        const std::string player =
            board.scope == Scope::HomebaseVersus ? score.park : PlayerName(call.database, score.profile);
        topTen.Add(Row(score.profile, player, score.score, score.time, score.timestamp));
    }
    const std::string nobody = DatabaseObjectId().ToString();
    const int lowest = leaders.empty() ? INT32_MAX : leaders[std::min<size_t>(leaders.size(), kRows) - 1].score;
    for (const int score : PlaceholderScores(call, board)) {
        if (topTen.Size() < kRows && score <= lowest)
            topTen.Add(Row(nobody, std::string(kPlaceholderName), score, 0, 0));
    }
    while (topTen.Size() < kRows) topTen.Add(Row(nobody, std::string(kPlaceholderName), 0, 0, 0));

    // The leader's look as their profile keeps it, over the standard look: a player who has never dressed has none
    // stored, and the podium would stand them there uncoloured.
    Json topPlayer = call.content.world["placeholderLook"];
    if (!topPlayer.IsObject()) topPlayer = Json::Object();
    if (!leaders.empty()) {
        const Json stored = Looks::Of(call.database, leaders[0].profile);
        for (const auto& [member, value] : stored.Members()) topPlayer.Set(member, value);
    }

    Json highest = Json::Object({{"position", 0}, {"score", 0}, {"time", 0}, {"timestamp", 0}});
    for (size_t i = 0; i < leaders.size(); ++i) {
        if (leaders[i].profile != asking) continue;
        highest = Json::Object({{"position", static_cast<int>(i + 1)},
                                {"score", leaders[i].score},
                                {"time", leaders[i].time},
                                {"timestamp", leaders[i].timestamp}});
        break;
    }
    return Json::Object({{"topTen", topTen}, {"topPlayer", topPlayer}, {"playerHighest", highest}});
}

/// The list's rows are public; the id only says whose best to report, so it needs no credentials.
std::string Asking(const ServerCall& call) {
    const std::string profile = call.Text("profile");
    if (profile.size() != 2 * DatabaseObjectId::kBytes) throw RequestError("'profile' must be a profile's id");
    return profile;
}

/// A home park's id, or "" for none ("INT" is how the game asks for the players without one).
std::string Park(const std::string& text) {
    return text == "INT" ? "" : text;
}

Json GetList(const ServerCall& call) {
    Board board{Bounded(call, "type", kGameTypes), Bounded(call, "difficulty", kGameDifficulties),
                static_cast<Mode>(Bounded(call, "mode", 3))};
    const std::string local = call.Text("local");
    if (local == "G") {
        board.scope = Scope::Global;
    } else if (local == "H") {
        board.scope = Scope::HomebaseVersus;
    } else {
        board.scope = Scope::Local;
        board.park = Park(local);
    }
    return List(call, board, Asking(call));
}

Json GetTrophy(const ServerCall& call) {
    const int game = Bounded(call, "type", kGameTypes);
    const int difficulty = Bounded(call, "difficulty", kGameDifficulties);
    const std::string park = Park(call.request.query.First("homeBase").value_or(""));
    const std::string asking = Asking(call);
    const auto pair = [&](Mode mode) {
        return Json::Object({{"global", List(call, {game, difficulty, mode, Scope::Global}, asking)},
                             {"local", List(call, {game, difficulty, mode, Scope::Local, park}, asking)}});
    };
    return Json::Object({{"allTime", pair(Mode::AllTime)}, {"daily", pair(Mode::Daily)}});
}

}  // namespace

void InstallHighScores(Routes& routes, Database& database) {
    Scores::CreateTables(database);
    routes.direct["/highscores/get"] = {HttpMethod::Get, Routes::Access::Anyone, GetList};
    routes.direct["/highscores/trophy"] = {HttpMethod::Get, Routes::Access::Anyone, GetTrophy};
}

}  // namespace hoplark
