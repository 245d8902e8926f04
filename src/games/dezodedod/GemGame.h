#pragma once

#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/Texture.h"
#include "games/dezodedod/FieldGem.h"
#include "minigame/court/LevelText.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class CourtPlacer;
class Image;
class Label;
class TrailRenderer;

/// The fruits of one colour: the shapes that may stand on the court, one drawn for each game, and the picture of
/// each shape for the blender's panel, in the same order.
struct GemList {
    std::vector<Asset<Mesh>> sprites;
    std::vector<Asset<Texture>> icons;

    static void Describe(Schema<GemList>& type);
};

/// One order of the blender: a chain of at least `amount` fruit of one colour.
struct GemMission {
    int amount = 0;
    GemType type = GemType::Empty;
    bool fulfilled = false;

    static void Describe(Schema<GemMission>& type);
};

/// The fruit game: every cell of the court holds a fruit, and hops from fruit to fruit of one colour make a chain that
/// a ground pound collects, for points that grow with its length. Collected cells refill from the row above, a long
/// chain leaves a super fruit that multiplies a later chain, and on Medium and Hard the blender asks for chains of
/// given colours and lengths and pays for each smoothie mixed.
class GemGame : public MiniGame {
public:
    // Settings of the scene.
    int gemAmount = 3;                  ///< colours in play: 3 on Easy, 4 above
    Ref<Node> cellTemplate;             ///< one cell's fruit, with a `FieldGem`
    int superGemMinimum = 6;            ///< chain length that leaves a super fruit
    std::vector<GemList> fruitSprites;  ///< by colour
    Asset<LevelText> EasyGameXML;
    Asset<LevelText> MediumGameXML;
    Asset<LevelText> HardGameXML;
    Ref<Node> hardUI;                      ///< the blender's panel
    std::vector<Ref<Node>> missionImages;  ///< each with an `Animator`, an `Image` and a `Label` as its first child
    Ref<Image> fluidA, fluidB;             ///< the blender's two liquids
    Ref<Label> smoothieText;
    Ref<Label> multiplierText;
    Ref<Node> tutorialText;         ///< the hint
    Ref<Label> BonusTimeText;       ///< the start time that the outfit adds; its parent shows it
    float StatTimeBoost = 5;        ///< seconds of start bonus per unit of the power curve
    Ref<Node> TrailObject;          ///< the speed trail, with a `TrailRenderer`
    Vec2 trailLenghtRange{0, 60};   ///< points of trail at speed stat 0 and 20
    Vec2 trailAlphaRange{20, 100};  ///< opacity of its start, 0 to 255, at speed stat 0 and 20
    Ref<Node> waveObject;           ///< runs back along a collected chain
    Ref<Animator> cupAnimation;     ///< the fruit cup: trigger "Fall", a state tagged "Idle" once down
    Vec2 audioRangePickPitch{0.5f, 2};
    float pitchGrowStrenght = 0.1f;
    float refillDelay = 0.2f;  ///< seconds from a received fruit to the next refill scan
    float missionDelay = 4;    ///< seconds from a smoothie to the next orders

    // Where the game stands.
    std::vector<Asset<Mesh>> currentGemSprites;   ///< one shape per colour, for this game
    std::vector<Asset<Texture>> currentGemIcons;  ///< the picture of that shape, per colour
    GemType missionExclude = GemType::Empty;      ///< a colour that refills hold back while the orders stand
    GemType lowestAmount = GemType::Empty;
    int lastField = -1;                 ///< the court cell last taken into the chain
    std::vector<Vec2> collectedFields;  ///< the chain, oldest first
    bool pausedBehaviour = false, pounding = false, timeBoost = false, missions = false;
    int maxMissionAmount = 4;
    Ref<CourtPlacer> courtPlacer;
    std::vector<GemMission> currentMissions;
    float nextMissionTick = 0;
    bool waitingForMission = false;
    bool tutorial = false;
    int tutorialCount = 3;
    float waveTick = 0;
    std::vector<Vec2> waveField;
    float waveDelay = FieldGem::DELAYAMOUNT;
    bool cupFall = false;
    float currentPitch = -1;

    static void Describe(Schema<GemGame>& type);

    int Width() const { return static_cast<int>(field_.size()); }
    int Height() const { return field_.empty() ? 0 : static_cast<int>(field_[0].size()); }
    /// The fruit cell at (column, row); null off the field.
    FieldGem* Field(int column, int row) const;
    bool FieldReady() const { return fieldReady_; }

    // Called by the fruit cells.
    void GetNewGem();
    Asset<Mesh> GetGemSprite(GemType type) const;
    void GemFallen(Vec2 cell);
    void GemReceived();

    void AddGem(int cell);
    void GroundPoundPush(float power) override;
    void TimesUp() override;
    void MakeMission();
    void CheckMissions(int amount, GemType type);
    void ResetMultiplier();

    void OnCreate() override;
    void OnFrame() override;

private:
    Routine SetUp();
    void BuildField();
    void Scramble();
    bool FieldPlayable() const;
    void ReadLevel();
    /// Whether the hint of a first game is shown: in a demo build, offline, or before a first star on Easy.
    static bool TutorialWanted();
    /// The start bonus of the outfit; `outfitBonus_` holds its seconds.
    void ApplyPowerBoost();
    void PlayFrame();
    void MissionPauseStep();
    void WaveStep();
    void DropChain();
    void PlayPick(int chainLength);
    Routine Blend(int mission);
    Routine Smoothie();
    Routine TimesUpAfterPound();
    void HideBlender();
    void DropTheCup();

    std::vector<std::vector<Ref<FieldGem>>> field_;  ///< [column][row]
    bool fieldReady_ = false;
    int outfitBonus_ = 0;  ///< seconds
    Running refill_;
    Running resetMultiplier_;
};

}  // namespace hoplark
