#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

class Animator;
class GemGame;
class MeshRenderer;
class WorldText;

/// The fruit colours; those in play are 0 up to the game's `gemAmount`.
enum class GemType { Empty = -1, Red = 0, Green = 1, Yellow = 2, Orange = 3, Nb = 4 };

/// Where a cell's fruit stands in its life: sitting, falling out, dropping in, being collected, or gone.
enum class GemState { None = -1, Ready, Falling, Fallen, Receiving, PreCollect, Collecting, Waiting };

/// One trampoline cell of the fruit game: it holds the cell's fruit, shows it and its super marker, and steps through
/// its falls and collections one animation at a time, each ending on a state tagged "Done". It tells the game when its
/// fruit has fallen to the cell below, when it has received one, and when it stands empty; a collected cell shows its
/// points rising off it.
class FieldGem : public Component {
public:
    static constexpr float DELAYAMOUNT = 0.175f;  ///< seconds between the cells of a chain as it is collected
    static constexpr int SCOREAMOUNT = 20;        ///< points per step from the pounded end of a chain

    GemType currentGem = GemType::Empty;
    GemState currentState = GemState::None;
    GemState lastState = GemState::None;  ///< the state last seen by the frame step; a difference is an entry
    Vec2 cellPos{0};                      ///< column and row in the game's field
    Ref<Animator> animator;               ///< bool "Highlight"; states Ready, GemFall, GemDrop, Collect, GemEmpty
    Ref<Node> gemPlane;                   ///< the fruit
    Ref<Node> superGemObject;             ///< the super marker
    Ref<WorldText> textObject;            ///< the points that rise off a collected cell
    Ref<GemGame> gameManager;
    bool makeSuperGem = false;  ///< the collection under way leaves a super fruit
    bool superGem = false;
    float tick = 0;   ///< seconds waited before a staggered collection
    float delay = 0;  ///< seconds to wait
    bool paused = false;

    static void Describe(Schema<FieldGem>& type);

    void Init(Ref<GemGame> game, Vec2 position);
    void SetGem(GemType type, bool newSuperGem);
    void SetGem(int type, bool newSuperGem) { SetGem(static_cast<GemType>(type), newSuperGem); }
    void SetState(GemState state);
    void Highlight(bool on);
    /// Starts collecting the cell `score` steps from the pounded end of a chain; returns its points.
    int Collect(int score, bool newSuperGem);
    void Pause(bool on);
    bool IsSuperGem() const { return superGem; }
    static float DelayAmount() { return DELAYAMOUNT; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Enter(GemState state);
    bool AnimationDone();
    void FinishStep();
    Routine ScorePopUp();

    Ref<MeshRenderer> renderer_;
};

}  // namespace hoplark
