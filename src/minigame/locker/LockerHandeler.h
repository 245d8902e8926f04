#pragma once

#include "backend/protocol/GameStats.h"
#include "core/logging/DebugBehaviour.h"
#include "economy/rules/RewardBundle.h"
#include "engine/content/Content.h"

namespace hoplark {

class Animator;
class Label;
class PlayerStats;
class PrizeGridHandler;
class Texture;

/// The prize locker after a game: it opens on what the game won (or says sorry), lets the player tap each prize
/// open, fills the experience bar, and offers a retry at a difficulty of the player's choosing, or the way on to the
/// trophy scene. Those are the only two ways out.
class LockerHandeler : public DebugBehaviour {
public:
    struct LockerSequence {
        std::vector<Ref<Node>> MainObjects;  ///< the doors, each with an animation
        std::string AnimAppear = "Appear";
        static void Describe(Schema<LockerSequence>& type);
    };
    struct Sequence {
        Ref<Node> MainObject;
        static void Describe(Schema<Sequence>& type);
    };
    struct RetryDifficultySequence {
        Ref<Node> MainObject;                       ///< the panel
        std::vector<Ref<Node>> SelectOverlayArray;  ///< a highlight for each difficulty
        GameDifficulty SelectedDifficulty = GameDifficulty::Easy;
        Ref<Node> ProLock;  ///< over the Medium button, which is its parent
        Ref<Label> ProLevelText;
        Ref<Node> AceLock;  ///< over the Hard button
        Ref<Label> AceLevelText;
        static void Describe(Schema<RetryDifficultySequence>& type);
    };

    Ref<Node> StarRatingRoot;
    std::string RetryScene;  ///< set by the star rating
    std::string TrophySceneName = "TrophyScene";
    float TapLockerDelay = 1;  ///< seconds
    float MusicTick = 1;       ///< seconds
    bool StingerStart = false;
    bool OpenLocker = false;
    bool allowDifficultyPanel = true;
    int ToggledDifficulty = 0;
    int totalItems = 0;
    GameType currentGameType = GameType::Zoveze;
    RewardBundle tempReward;
    LockerSequence Locker;
    Sequence TabLocker, Sorry, Retry, ToLobby, Continue;
    RetryDifficultySequence RetryDifficulty;
    Ref<Animator> PrizePanelAnimation;
    Ref<PrizeGridHandler> PrizeGrid;
    Ref<Node> XpLevel;
    Asset<Texture> LockIcon;
    Asset<Texture> CheckIcon;
    /// Seconds between two prize tiles as they come out of the locker.
    float TileInterval = 0.22f;

    static void Describe(Schema<LockerHandeler>& type);

    /// After the star count: the game's record and what it earned.
    void Activate(const PlayerStats& stats);
    void Activate(const GameStats& stats, const RewardBundle& reward);
    void DisplayPrize();
    void CheckItem();
    void OpenDifficultyPanelLocker();
    void SetRetryDifficulty(int index);
    void ConfirmRetryDifficulty(bool confirm);
    void RetryMiniGame();
    /// The way on, to the trophy scene.
    void ContinueToTrophies();

    bool IsActivated() const { return _isActivated; }
    bool PrizeShown() const { return prizeShown_; }
    /// The experience is shown and the high scores have come: retry and continue are offered.
    bool Finished() const { return finished_; }

    void OnStart() override;
    void OnFrame() override;

private:
    Routine TapPrompt();
    Routine ExperienceRoutine();
    Routine ShowTiles();
    void StartExperience();
    void MusicStep();
    void SetUpDifficulties();
    void ShowLock(const Ref<Node>& lock, const Ref<Label>& price, GameDifficulty difficulty, bool locked);
    void Highlight(int index);
    bool IsUnlocked(int difficulty) const;
    /// A scene that cannot be loaded is refused with a sound, and the locker stays.
    bool Leave(const std::string& scene);
    void Play(const std::string& sound) const;

    bool _isActivated = false;
    bool prizeShown_ = false;
    bool experienceStarted_ = false;
    bool finished_ = false;
    bool leaving_ = false;
};

}  // namespace hoplark
