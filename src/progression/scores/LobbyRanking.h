#pragma once

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "progression/scores/HighScoreList.h"

namespace hoplark {

class Animator;
class Label;
class MeshRenderer;
class SceneFade;
class ScoreBoardRanking;
class SoundPoolManager;

/// The score board that stands in the lobby. While it is in view it moves on every 20 s to the next game's board, and
/// past the last game to the next difficulty, with a curtain of letters between boards. A player who walks up to it
/// stops the rotation and picks the game, difficulty, time span and scope; the kiosk's boards build on it.
class LobbyRanking : public DebugBehaviour {
public:
    static constexpr int LINECHARACTERS = 34;  ///< the curtain's width, in letters
    static constexpr int LINEAMOUNT = 12;      ///< and its height, in lines
    static constexpr float kSwitchSeconds = 20;
    /// The rotation's order of games.
    static constexpr std::array<GameType, 5> kGameOrder{GameType::Zoveze, GameType::BasketBall, GameType::RezureReze,
                                                        GameType::DudezevAvez, GameType::DezodEdod};

    std::vector<Ref<MeshRenderer>> letters;  ///< the title's; the board is in view while any of them is
    Ref<Animator> rankingPanelAnimation;     ///< "Appear"
    Ref<Animator> podiumAnimation;           ///< "Hide"
    Ref<ScoreBoardRanking> scoreBoard;
    Ref<Label> textOverlay;       ///< the curtain
    Ref<Label> orientationTitle;  ///< the subtitle, and its child "Text" gets it too
    Ref<Node> orientationPanel;   ///< the scope buttons: "Global", "Local", and "NoBase" for a player without a park

    GameType currentGame = GameType::Zoveze;
    GameDifficulty currentDifficulty = GameDifficulty::Easy;
    ScoreboardMode currentMode = ScoreboardMode::AllTime;
    ScoreboardLocal currentLocal = ScoreboardLocal::Global;
    int atGame = 0;  ///< in `kGameOrder`
    int atDifficulty = 0;
    bool changing = false;
    bool localBoardDisabled = false;
    std::string homeBaseName;

    static void Describe(Schema<LobbyRanking>& type);

    /// The player arrives at the board: the rotation stops and the choices come up.
    void StartShop();
    /// The player leaves: the rotation goes on, its next step a whole period later.
    void StopShop();

    // The choice panel's buttons. Each is ignored while a change runs, and then shows the board chosen.
    void ShowGameRanking(const std::string& game);
    void SetDifficulty(const std::string& difficulty);
    void ChangeOrientation(ScoreboardLocal orientation);
    void ChangeTimeMode(ScoreboardMode timeMode);

    /// Puts everything below on this board's render layer, newly dressed podium wear included.
    void UpdateWearableLayers();
    /// "All-Time Global", "Daily Versus" ...
    std::string Subtitle() const;
    bool HasSyncedOnce() const { return hasSyncedOnce_; }

    void OnStart() override { Component::Start(Start()); }

protected:
    using DebugBehaviour::Start;
    virtual Routine Start();
    virtual void SwitchRanking();
    virtual Routine StartOverlay();
    virtual Routine StopOverlay();
    virtual Routine ChangeRanking(bool isVisible);
    virtual bool IsVisible();

    /// Shows the board chosen on clean podium figures, once its list is there.
    Routine RefillBoard();
    /// Gives the podium figures back what they hold, and the board's layer.
    Routine EquipPodium();
    void CheckHomeBase();
    void ChangeVisualSubtitle();
    /// Draws the curtain: each line some spaces and then some glyphs.
    void ShowOverlay(const std::vector<std::pair<int, int>>& lines);
    void PlayAtBoard(const std::string& sound);
    void Push(const std::string& sound);

    int lineCharacters_ = LINECHARACTERS;
    int lineAmount_ = LINEAMOUNT;
    Ref<Label> orientationTitleDuplicate_;
    Ref<SceneFade> sceneFade_;
    Ref<SoundPoolManager> soundManager_;
    int lastOrientation_ = -1;
    int lastTimeMode_ = -1;
    bool hasSyncedOnce_ = false;

private:
    void FindTitleDuplicate();
    void ScheduleRotation(float first);
};

}  // namespace hoplark
