#pragma once

#include "backend/protocol/GameStats.h"
#include "core/logging/DebugBehaviour.h"
#include "progression/scores/HighScoreList.h"

namespace hoplark {

class CurveText3D;
class HighScoreClient;
class Label;
class SceneFade;

/// Draws one of the player's score lists on a board in the world: a title, ten rows, the player's own line and a
/// closing line about the player, the best player's look on the podium and name on a curved text, and a sign while the
/// backend cannot be reached. The lobby's boards drive it; after a game the trophy scene shows the game just played.
class ScoreBoardRanking : public DebugBehaviour {
public:
    /// Labels laid over the columns, that show the player's own row and the closing line in another style.
    struct cHighLight {
        std::vector<Ref<Label>> HighLightRank;
        std::vector<Ref<Label>> HighLightName;
        std::vector<Ref<Label>> HighLightScore;
        std::vector<Ref<Label>> HighLightTimeStamp;

        static void Describe(Schema<cHighLight>& type);
    };

    GameType CurrentGame = GameType::Zoveze;
    GameDifficulty CurrentDifficulty = GameDifficulty::Easy;
    Ref<SceneFade> sceneFade;
    Ref<CurveText3D> CurveText;  ///< the best player's name, if set
    int MaxPlayerCharacter = 9;  ///< longest name shown whole
    bool PlaySounds = false;     ///< plays a jingle at the next fill, once
    std::vector<Ref<Label>> GameName;
    // Each label of a column gets the whole column, a line a row.
    std::vector<Ref<Label>> Ranks;
    std::vector<Ref<Label>> Names;
    std::vector<Ref<Label>> Scores;
    std::vector<Ref<Label>> TimeStamps;
    Ref<Node> noConnectionObject;
    cHighLight HighLight;
    std::vector<Ref<Node>> CustomCharacterRoots;  ///< the podium's figures
    float switchTimeSeconds = 2.5f;               ///< of the coin game's boards, between scores and play times
    std::string LobbySceneName = "Lobby";

    static void Describe(Schema<ScoreBoardRanking>& type);
    /// The loaded scenes' board, or none.
    static Ref<ScoreBoardRanking> GetInstance();

    bool IsDone() const { return !updating_; }
    /// The list shown, or none before the lists are built.
    const HighScoreList* CurrentList() const;

    /// The all-time global list of the game played. `netErr`: a refresh has just been asked for, and the board may
    /// show dashes until it comes.
    void PushPlayerStats(const GameStats& stats, bool netErr);
    void PushPlayerStats(GameType game, GameDifficulty difficulty, bool netErr);
    void PushPlayerStats(GameType game, GameDifficulty difficulty, ScoreboardMode mode, ScoreboardLocal local,
                         bool netErr);

    /// Plays the board's game again.
    void RetryGame();
    /// The way on from the trophies, to the lobby.
    void ContinueToLobby();
    void EndRequests();
    /// The name of the player's home park, else of the park the player is at, else the empty text.
    std::string LocalHoplarkName() const;
    void activateConnectionMessage();

    /// Minutes and seconds, "01:15"; "--:--" for none.
    static std::string GetMinutesTime(int64_t milliseconds);
    /// "14 May 25", or with `compare` how long ago, "3 days ago".
    static std::string GetDTCTime(uint64_t milliseconds, bool compare);

    void OnCreate() override;

private:
    Routine CollectHighScores(bool netErr);
    void PushInfo(bool connected, bool alreadyPushed);
    void ShowConnection(bool connected);
    void DressPodium(const HighScoreList& list);
    void PlayJingle(bool onBoard);
    static void SetAll(const std::vector<Ref<Label>>& labels, const std::string& text);
    Routine PongScoreAndTime();
    bool Leave(const std::string& scene);

    Ref<HighScoreClient> highScoreClient_;
    ScoreboardMode mode_ = ScoreboardMode::AllTime;
    ScoreboardLocal local_ = ScoreboardLocal::Global;
    bool hasList_ = false;
    bool updating_ = false;
    bool doConnectionMessage_ = false;
    Running collecting_;
    Running pong_;
    /// Scores, the player's score, play times, the player's play time.
    std::array<std::string, 4> scoreDisplayArray_;
};

}  // namespace hoplark
