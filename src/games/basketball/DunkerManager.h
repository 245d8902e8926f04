#pragma once

#include <deque>
#include <vector>

#include "backend/protocol/GameStats.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "games/basketball/BasketRecords.h"

namespace hoplark {

class Animator;
class BasketBallGame;
class Dunker;
class Image;
class PlayerStats;

/// The dunkers' coach: it keeps the pool of dunkers and of pass circles, sends the next dunker off along a route drawn
/// for the difficulty so that no two reach the ring too close together, and turns their dunks into the game's score,
/// cheers and ring effects. At the end it lets one last dunker go for the final dunk.
class DunkerManager : public DebugBehaviour {
public:
    static constexpr float INTERVALTIME = 2.5f;  ///< seconds between launch attempts
    static constexpr float MAXDUNKTIME = 1.5f;   ///< least seconds between two dunkers' arrivals at the ring
    static constexpr float kRetryTick = 2.4f;    ///< a launch held back for the gap tries again 0.1 s later
    static constexpr int kLookers = 5;           ///< spectators who turn to watch the dunker being readied

    Ref<BasketBallGame> gameControl;
    Ref<Node> court;    ///< parent of the dunkers while they are out
    Ref<Node> dunkers;  ///< parent of the resting pool
    Ref<Node> circles;  ///< parent of the pass circles
    Ref<Animator> camStateMachine;
    Ref<Animator> ringStateMachine;
    Ref<Node> ringEffectNormal, ringEffectLate, ringEffectPerfect;
    Ref<Node> GoodText, GreatText, PerfectText;
    std::vector<DunkRoute> dunkRoutes;
    int NrBallJumps = 1, NrNoBallJumps = 1, NrFreeJumps = 1, NrLateDunks = 1, NrNormalDunks = 1, NrFails = 1;
    bool spawnCharacters = false;  ///< launches are allowed

    static void Describe(Schema<DunkerManager>& type);

    // Called by the game.
    /// The game has entered its end state; called every frame of it.
    void StopGame();
    /// No dunker is out, and none is still to go.
    bool CharactersDone() const;
    void Pause(bool state);
    Routine SetBalls(Asset<Mesh> mesh, Asset<Material> material);

    // Called by the dunkers.
    void ReadyToDunk(Dunker& dunker);
    void MissedShot();
    void TravelDone(Dunker& dunker, Ref<Image> image);
    void DunkDone(Dunker& dunker);
    void EmitRingParticles(bool start, DunkAccuracy type);
    void ShakeCamera();
    void Cheer(int amount);
    void Score(float fraction);

    const std::vector<Ref<Dunker>>& ActiveDunkers() const { return activeDunkers; }
    Ref<Dunker> NextDunker() const { return nextDunker; }
    int FreeCircles() const { return static_cast<int>(circleImages.size()); }
    bool IsPaused() const { return pause; }
    bool IsGameOver() const { return gameOver; }
    bool LastLaunchPending() const { return spawnOneMore; }

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Spawn();
    void CheerLook(int n);
    void Bummer();
    GameDifficulty Difficulty() const;

    std::deque<Ref<Dunker>> passiveDunkers;
    std::vector<Ref<Dunker>> activeDunkers;
    Ref<Dunker> nextDunker;
    std::vector<Ref<Image>> circleImages;
    std::vector<DunkRoute> randomApproachList;
    bool pause = false;
    float spawnTick = 0;
    bool spawnOneMore = false;
    bool gameOver = false;
    bool stopDecided_ = false;  ///< the end state's first frame has chosen between one more launch and none
    Ref<PlayerStats> Stats;
};

}  // namespace hoplark
