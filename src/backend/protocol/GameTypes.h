#pragma once

namespace hoplark {

// The mini-games and their results, as the game, its tuning documents and the backend all number them.

enum class GameType { Zoveze, DudezevAvez, ZoviDuve, BasketBall, RezureReze, DezodEdod, Nb };
enum class GameDifficulty { Easy, Medium, Hard, Nb };
/// The stars of a finished game.
enum class GameRanking { Failed, OneStar, TwoStars, ThreeStars, Nb };
enum class BodyPart { Head, Chest, Legs, Nb };
enum class DodgeBall { Normal, Medium, Hard, Cannon, Nb };
enum class DunkAccuracy { Failed, Regular, Fancy, Perfect, Nb };

inline constexpr int kGameTypes = static_cast<int>(GameType::Nb);
inline constexpr int kGameDifficulties = static_cast<int>(GameDifficulty::Nb);
inline constexpr int kGameRankings = static_cast<int>(GameRanking::Nb);

}  // namespace hoplark
