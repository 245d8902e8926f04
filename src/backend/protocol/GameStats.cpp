/*
 * Turns the record of one mini-game into the "gamestats" document and back. Writing puts the
 * values common to all games first, then a "game" object whose members depend on the game type.
 * Reading asks for the members of all types without looking at the type, because those of other
 * games are missing and come out as 0. The two directions agree by member name, so a name changed
 * in one must change in the other.
 */
#include "backend/protocol/GameStats.h"

#include <numeric>

#include "backend/protocol/GameVersion.h"
#include "platform/Json.h"

namespace hoplark {
namespace {

/// Every value is held as its decimal text, which the writer sends as a bare number.
Json Text(int value) {
    return Json(value);
}

template <class Enum>
Json Text(Enum value) {
    return Text(static_cast<int>(value));
}

template <size_t N>
Json Texts(const std::array<int, N>& values) {
    Json array = Json::Array();
    for (const int value : values) array.Add(Text(value));
    return array;
}

// Fills all N places whatever the array's length: a shorter array leaves 0 in the rest, and
// surplus elements are ignored.
template <size_t N>
void Read(const Json& array, std::array<int, N>& values) {
    for (size_t i = 0; i < N; ++i) values[i] = array[i].AsInt();
}

// `count` is the enumeration's `Nb`, one past its last real value. A ranking of 3 gives
// `ThreeStars`, while 4 or -1 gives `Failed`.
template <class Enum>
Enum ReadEnum(const Json& value, Enum count) {
    const int number = value.AsInt();
    return number >= 0 && number < static_cast<int>(count) ? static_cast<Enum>(number) : Enum{};
}

}  // namespace

// Leaves out `powerStatValue`, `speedStatValue` and the members of other game types, so a record
// read back can differ from the one written.
Json GameStats::ToJSON() {
    Json document = Json::Object();
    document.Set("gameType", Text(gameType));
    const int type = static_cast<int>(gameType);
    // `Nb` would index past the end of the six versions, hence the range check; such a type is
    // sent with version 0.
    document.Set("gameVersion", Text(type >= 0 && type < kGameTypes ? GameVersion::Game[type] : 0));
    document.Set("difficulty", Text(difficulty))
        .Set("ranking", Text(ranking))
        .Set("score", Text(score))
        .Set("time", Text(time))
        .Set("remaining", Text(remaining));
    Json progress = Json::Array();
    for (const int sample : scoreProgress) progress.Add(Text(sample));
    document.Set("scoreProgress", progress);
    document.Set(
        "player",
        Json::Object({{"jumped", Text(jumped)}, {"actions", Text(actions)}, {"wallBounces", Text(wallBounces)}}));

    Json game = Json::Object();
    switch (gameType) {
        case GameType::Zoveze:
            game.Set("bodyPartHit", Text(bodyPartHit))
                .Set("ballHit", Text(ballHit))
                .Set("ballsDodged", Text(ballsDodged))
                .Set("wave", Text(wave))
                .Set("shardCount", Texts(shardCount));
            break;
        case GameType::DudezevAvez: game.Set("coinCount", Texts(coinCount)); break;
        case GameType::BasketBall: {
            // The sum starts behind `Failed`, so a count left there by an earlier call does not
            // enter it and a second call gives the same result. With 10 dunkers sent and 3
            // regular, 2 fancy and 1 perfect dunk, `dunks` is 6 and `Failed` becomes 4.
            const int dunks = std::accumulate(dunkCount.begin() + 1, dunkCount.end(), 0);
            dunkCount[static_cast<int>(DunkAccuracy::Failed)] = basketJumpers - dunks;
            game.Set("basketJumpers", Text(basketJumpers))
                .Set("ballsThrown", Text(ballsThrown))
                .Set("dunks", Text(dunks))
                .Set("dunkCount", Texts(dunkCount))
                .Set("dunkFinal", Text(dunkFinal));
            break;
        }
        case GameType::RezureReze:
            game.Set("tricksCount", Texts(tricksCount)).Set("tricksFailed", Text(tricksFailed));
            break;
        case GameType::DezodEdod:
            game.Set("fruitCount", Texts(fruitCount))
                .Set("fruitCombo", Text(highestCombo))
                .Set("superFruitCount", Text(superFruitCount))
                .Set("smoothieCount", Text(smoothiesMade));
            break;
        // `ZoviDuve` has no members of its own and sends an empty object.
        default: break;
    }
    return document.Set("game", game);
}

// Starts from a fresh record, so that samples do not pile up in `scoreProgress` when the object is
// reused. "gameVersion" is not read back.
void GameStats::FromJSON(const Json& document) {
    *this = GameStats{};
    gameType = ReadEnum(document["gameType"], GameType::Nb);
    difficulty = ReadEnum(document["difficulty"], GameDifficulty::Nb);
    ranking = ReadEnum(document["ranking"], GameRanking::Nb);
    score = document["score"].AsInt();
    time = document["time"].AsInt();
    remaining = document["remaining"].AsInt();
    for (const Json& sample : document["scoreProgress"].Items()) scoreProgress.push_back(sample.AsInt());
    const Json& player = document["player"];
    jumped = player["jumped"].AsInt();
    actions = player["actions"].AsInt();
    wallBounces = player["wallBounces"].AsInt();

    const Json& game = document["game"];
    bodyPartHit = ReadEnum(game["bodyPartHit"], BodyPart::Nb);
    ballHit = ReadEnum(game["ballHit"], DodgeBall::Nb);
    ballsDodged = game["ballsDodged"].AsInt();
    wave = game["wave"].AsInt();
    Read(game["shardCount"], shardCount);
    Read(game["coinCount"], coinCount);
    basketJumpers = game["basketJumpers"].AsInt();
    ballsThrown = game["ballsThrown"].AsInt();
    Read(game["dunkCount"], dunkCount);
    dunkFinal = ReadEnum(game["dunkFinal"], DunkAccuracy::Nb);
    Read(game["tricksCount"], tricksCount);
    tricksFailed = game["tricksFailed"].AsInt();
    Read(game["fruitCount"], fruitCount);
    highestCombo = game["fruitCombo"].AsInt();
    superFruitCount = game["superFruitCount"].AsInt();
    smoothiesMade = game["smoothieCount"].AsInt();
}

}  // namespace hoplark
