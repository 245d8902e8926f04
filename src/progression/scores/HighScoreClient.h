#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "backend/protocol/GameTypes.h"
#include "core/singletons/SceneSingleton.h"
#include "progression/scores/HighScoreList.h"

namespace hoplark {

class ProfileClient;
class ProfileVariable;
struct WebRequestResponse;

/// The player's copies of the backend's score lists: for every game, difficulty, time span and scope, a top ten that
/// the boards read in place. A finished game's score goes into them at once; the backend's lists replace them when
/// asked for, one request at a time, and the last reply of each is kept for the next launch.
class HighScoreClient : public SceneSingleton<HighScoreClient> {
public:
    /// How old, in milliseconds, a list that a board shows may be before it is asked for again.
    static constexpr uint64_t kBoardAge = 60000;
    static constexpr int kModes = static_cast<int>(ScoreboardMode::Nb);
    static constexpr int kScopes = static_cast<int>(ScoreboardLocal::Nb);

    static void Describe(Schema<HighScoreClient>& type);

    /// Null until the lists are built.
    HighScoreList* HighScores(GameType game, GameDifficulty difficulty, ScoreboardMode mode, ScoreboardLocal local);

    /// Only when the list is older than `age` milliseconds, and the network has not failed; gives up at a failure.
    void SynchronizeSoft(GameType game, GameDifficulty difficulty, ScoreboardMode mode, ScoreboardLocal local,
                         uint64_t age);
    void SynchronizeHard(GameType game, GameDifficulty difficulty, ScoreboardMode mode, ScoreboardLocal local);
    /// The all-time and daily lists, global and of the home park, in one request.
    void SynchronizeTrophy(GameType game, GameDifficulty difficulty);
    /// Puts a finished game into the nine lists of its game and difficulty. `ranking` is not used.
    void InsertScore(GameType game, GameDifficulty difficulty, GameRanking ranking, int score, int time,
                     uint64_t timestamp);

    void Cancel();
    void Retry();
    bool IsFinished() const;
    bool AutoAbort() const;
    bool NetworkFailure() const;

    /// In the data folder: "HighScore.<game>.<difficulty>.<mode>.<scope>.cache".
    static std::filesystem::path CacheFile(int game, int difficulty, int mode, int scope);

    void OnStart() override;
    void OnFrame() override;

private:
    using Lists = std::array<HighScoreList, static_cast<size_t>(kGameTypes) * kGameDifficulties * kModes * kScopes>;

    struct Pending {
        std::shared_ptr<WebRequestResponse> request;
        int game = 0;
        int difficulty = 0;
        int mode = 0;
        int local = 0;
        bool trophy = false;
    };

    Routine StartUp();
    void BuildLists();
    HighScoreList& At(int game, int difficulty, int mode, int scope);
    /// The lists that the pending request refreshes.
    std::vector<HighScoreList*> Refreshing();
    void SynchronizeInternal(int game, int difficulty, int mode, int local, bool trophy);
    void Poll();
    void HighScoreResponse(int game, int difficulty, int mode, int scope, const Json& reply);
    void InsertInto(HighScoreList& list, ScoreboardLocal scope, int score, int time, uint64_t timestamp);
    Json PlayerLook() const;

    Ref<ProfileClient> profileClient_;
    std::shared_ptr<ProfileVariable> homeBase_;
    std::shared_ptr<ProfileVariable> playerName_;
    std::unique_ptr<Lists> highScores_;
    Pending wrr_;
};

}  // namespace hoplark
