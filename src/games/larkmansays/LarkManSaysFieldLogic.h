#pragma once

#include <string>
#include <vector>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/gui/Gui.h"
#include "games/larkmansays/LarkManSaysRecords.h"

namespace hoplark {

class Animator;
class GridLayoutElementsResizer;
class LarkManSaysGameLogic;
class Label;
class SoundClip;

/// The rounds of the memory game: each round adds a random field to the sequence and lights the whole sequence up,
/// faster each round, then waits while the player pounds it back. A wrong field costs a life, and the last life ends
/// the game. It shows the round, the lives and a row of coloured squares that spells the sequence, and draws the
/// difficulty buttons at the start and "Restart" at the end on the screen's top layer.
class LarkManSaysFieldLogic : public DebugBehaviour {
public:
    std::vector<cFieldInfo> fields;
    std::vector<eSSFieldColor> activatedColors;
    bool shuffleFields = false;  ///< deal the field objects to the colours at random, once a game

    std::vector<int> stepsHistory;  ///< the sequence so far, as field indices
    std::vector<int> currentSteps;  ///< what the player still has to pound this round
    int round = 0;
    bool gameOver = false;

    float startSwitchTime = 1;          ///< seconds each step is shown in the first round
    float decreaseTimePercentage = 95;  ///< of the last round's time, each round
    float lowestSwitchTime = 0.4f;      ///< seconds
    float internalSwitchTime = 1;

    int lives = 1;
    Ref<Node> LiveCloneObject;  ///< the template of a life icon, beside which the copies stand
    std::vector<Ref<Node>> liveObjects;

    bool useColorDisplayBefore = true;     ///< the squares come up as the sequence is shown
    bool useColorDisplayWhilePlay = true;  ///< they hide after the show and come up as the player pounds them
    bool useColorDisplay = false;
    Ref<Node> cloneObject;  ///< the template of a square, beside which the copies stand
    std::vector<Ref<Node>> colorDisplayElements;
    Ref<GridLayoutElementsResizer> gridResizeObject;

    Ref<Label> currentRoundText;
    GuiStyle buttonStyle;
    Asset<SoundClip> buttonSound;  ///< the press of a button
    Vec2 bSize{512, 32};           ///< pixels, on a screen 720 high; larger screens scale it
    bool selection = true;         ///< the difficulty buttons are up
    bool makeSelection = false;    ///< the difficulty has been applied

    // What tells the player what is going on, beyond the round and the lives.
    Ref<Label> promptText;          ///< "Watch!", "Your turn!", "Oops!"
    Ref<Animator> promptAnimation;  ///< trigger "Show" for each prompt
    std::string watchPrompt = "Watch!";
    std::string turnPrompt = "Your turn!";
    std::string wrongPrompt = "Oops!";
    Ref<Node> turnHint;      ///< how to pound, shown through the player's turn
    std::string rightSound;  ///< the sound pool's ids for a field pounded in turn and a wrong one
    std::string wrongSound;

    static void Describe(Schema<LarkManSaysFieldLogic>& type);
    static Ref<LarkManSaysFieldLogic> GetInstance();

    /// A field of this colour was pounded.
    void SetStep(eSSFieldColor color);
    void PlayersTurn(bool enabled);
    void SetActiveFields();
    void ShuffleFields();
    void AddColorDisplayElement(int fieldIndex);
    /// As many life icons as lives.
    void LiveVisual();
    /// What a difficulty button does.
    void ChooseDifficulty(GameDifficulty difficulty);
    void Restart();

    void OnStart() override;
    void OnGui() override;

private:
    Ref<LarkManSaysGameLogic> Game();
    Routine StartUp();
    Routine Rounds();
    /// Seconds of unpaused play.
    Routine PlaySeconds(float seconds);
    void ShowSquares(int count);
    /// Shrinks the squares to their cells once the row holds more than fit at the template's size.
    void FitSquares();
    /// Stops the player's pounds and brings on the end.
    void EndGame();
    void Prompt(const std::string& text);
    void PlaySound(const std::string& id);
    /// Draws a button in the look of the game's kit; true when it was pressed.
    bool KitButton(Rect area, std::string_view text, Color colour);

    Ref<LarkManSaysGameLogic> game_;
    Running gameLogic;
};

}  // namespace hoplark
