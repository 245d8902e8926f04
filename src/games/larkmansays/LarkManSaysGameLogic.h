#pragma once

#include "minigame/game/MiniGame.h"

namespace hoplark {

class Collider;
class LarkManSaysFieldLogic;

/// The memory game LarkManSays: the game shows a growing sequence of coloured fields, and the player hops to them and
/// ground-pounds them in the same order. It scores no points; the round reached is its measure. The scene leaves it
/// disabled until a difficulty is chosen on the screen.
class LarkManSaysGameLogic : public MiniGame {
public:
    GameDifficulty tempDifficulty = GameDifficulty::Easy;  ///< picked with the buttons
    bool groundPoundActivated = false;                     ///< a pound in the player's turn waits for its field
    bool playerSequence = false;                           ///< it is the player's turn

    static void Describe(Schema<LarkManSaysGameLogic>& type);
    /// The scene's one, enabled or not; empty without.
    static Ref<LarkManSaysGameLogic> GetInstance();

    /// The capsule of the avatar's body, which the fields feel.
    Ref<Collider> PlayerShape();
    Ref<LarkManSaysFieldLogic> FieldLogic();

    void GroundPoundPush(float power) override;

    /// The difficulty's rules, once it has been chosen.
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Collider> playerShape_;
    Ref<LarkManSaysFieldLogic> fieldLogic_;
};

}  // namespace hoplark
