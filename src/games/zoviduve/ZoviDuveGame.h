#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "minigame/court/LevelText.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class FoamCubeControl;
class FoamJumper;
class Label;
class ParticleEffect;

/// What one difficulty of the foam-cube game plays: its levels, its thrower and where the camera stands.
struct ZoviDuveDifficulty {
    GameDifficulty difficulty = GameDifficulty::Easy;
    Asset<LevelText> levelText;  ///< one level a line, see `ZoviDuveLevel`
    Ref<Node> foamCubeControl;   ///< carries this difficulty's `FoamCubeControl`; shown only when it is played
    Ref<Node> cameraPos;         ///< the camera's pose in play

    static void Describe(Schema<ZoviDuveDifficulty>& type);
};

/// The foam-cube game: the player flicks foam cubes into the foam pit, whose foam rises with each good one, and the
/// damaged ones into the bad-block pit, where each raises the multiplier. A damaged cube in the foam pit costs five
/// cubes and the multiplier. Each level has a count-down and a target; when time is up a character dives into the
/// pit, and a met target drains it for the next level, while a missed one ends the game.
class ZoviDuveGame : public MiniGame {
public:
    static constexpr int kGoodBlockScore = 50;
    static constexpr int kDamagedBlockCost = 5;  ///< cubes of progress that a damaged cube in the foam pit undoes
    static constexpr float kPitDepth = 2.5f;     ///< metres from a full pit's foam down to an empty one's
    static constexpr float kDrainPause = 0.5f;   ///< seconds between an empty pit and the next level

    Ref<Node> cubePitVisual;  ///< the foam of the pit, which rises as it fills
    Ref<Node> cameraWrapper;  ///< the pose that the camera takes in play
    Ref<Animator> character;  ///< the diver: int "Trick", bool "Success", trigger "Jump"; at rest in a state "Idle"
    Ref<ParticleEffect> pitDrainParticles;
    std::vector<Ref<FoamJumper>> trampolineJumpers;  ///< in the order of the level fields
    int maxMultiplier = 8;
    std::vector<ZoviDuveDifficulty> difficulties;
    std::vector<Color> multiplierGradient;  ///< evenly spread from no multiplier to the highest
    Ref<Label> multiplierGraphic;

    Ref<FoamCubeControl> cubeControl;
    std::vector<std::string> levels;
    int level = 0;
    int requiredBlocks = 50;
    int collectedBlocks = 0;
    Vec3 highPitPos{0};
    Vec3 lowPitPos{0};
    bool drainPit = false;
    float drainTick = 0;
    bool pausedBehaviour = false;

    static void Describe(Schema<ZoviDuveGame>& type);

    void MakeLevel(int at);
    void DrainPit();
    /// A score before the multiplier, which counts as 1 until something raises it.
    void AddScore(float score);
    /// Up by one for `dir` above 0, else back to 1.
    void UpdateMultiplier(int dir);
    void AddBlock(bool goodBlock);
    void AddMultiplier() { UpdateMultiplier(1); }

    void EndGame();
    void WrongShot() { UpdateMultiplier(-1); }
    Routine TriggerGameOver();

    void TimesUp() override;
    void StartGame() override;

    void OnCreate() override;
    void OnFrame() override;

private:
    Routine DunkCharacter();
    void PlayStepOfLevel();
    void GameOverOfGame();
    void PlacePit(float fill);
    bool AnyJumperJumping() const;
};

}  // namespace hoplark
