#pragma once

#include <vector>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class ProfileClient;
class Texture;
class UnlockDialogue;

/// The choice of Easy, Medium or Hard when the player asks an attraction's character for a game. Each button shows
/// the best stars reached at its difficulty and, while the difficulty is locked, a lock with its price in LarkTokens;
/// a lock that the player can pay for opens a confirmation that spends the tokens. The same confirmation answers a
/// character's offer to unlock Easy, and its answer goes back to the dialogue.
class DifficultyPanel : public DebugBehaviour {
public:
    /// Each holds a lock "LOCKED", a button itself, with the texts "Level" (the price) and "UnlockText".
    Ref<Node> Easy, Medium, Hard;
    Ref<Animator> ConfirmationPanel;  ///< shown and hidden by its bool "Hide"
    Ref<Label> Price;                 ///< on the confirmation
    Ref<Node> tokensOnly;             ///< a note shown while Medium or Hard is locked
    Ref<UnlockDialogue> manager;
    std::vector<Ref<Image>> StarsEasy, StarsMedium, StarsHard;
    Asset<Texture> FilledStar, EmptyStar;
    GameType currentGame = GameType::Zoveze;
    GameDifficulty currentDifficulty = GameDifficulty::Easy;
    GameType SelectedGameType = GameType::Nb;

    static constexpr const char* kDifficultySetting = "Difficulty";
    static constexpr const char* kUnlockText = "USE\n\n\n\nTO UNLOCK";
    static constexpr const char* kLockedText = "LOCKED";

    static void Describe(Schema<DifficultyPanel>& type);
    static Ref<DifficultyPanel> GetInstance();

    void ShowDifficultyOptions(GameType gameType);
    /// Stores the difficulty of the button (1 Easy, 2 Medium, 3 Hard; 0 for anything else) and closes the panel.
    void StartGame(const Ref<Node>& button);
    void CloseDifficultyPanel();
    /// For a lock's button: the confirmation of the unlock of its difficulty.
    void AskForUnlock(const Ref<Node>& lock);
    /// Without a lock, the unlock of Easy that a dialogue offers.
    void AskForUnlock(const Ref<Node>& lock, GameType gameType);
    void UnlockDifficulty();
    void CancelUnlock();
    void SetManager(UnlockDialogue& uiManager);

    void OnCreate() override;

private:
    Routine StartUp();
    bool PrepareButton(const Ref<Node>& button, GameType game, GameDifficulty difficulty);
    void PrepareButtons(GameType game);
    void UpdateReachedStar(GameType game);
    void ShowStars(const std::vector<Ref<Image>>& stars, GameRanking rank);
    void HideConfirmation(bool hide);
    void AnswerDialogue(int choice);
    void Play(const char* state);

    Ref<Animator> animator_;
    Ref<ProfileClient> profileClient_;
};

}  // namespace hoplark
