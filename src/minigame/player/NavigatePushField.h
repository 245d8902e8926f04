#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

class Camera;
class CourtPlacer;
class CourtPositioning;
class LineRenderer;
class MiniGame;
class ParticleEffect;
class PlayerController;
class SoundPoolManager;
class TrailRenderer;

/// A place on the court: a cell, or a place by the walls when `border` is set. -99 is no place.
struct courtPositionInfo {
    static constexpr int kNone = -99;

    int positionIndex = kNone;
    bool border = false;

    bool isSet() const { return positionIndex != kNone || border; }
    friend bool operator==(const courtPositionInfo&, const courtPositionInfo&) = default;
};

enum class eTapType { None, Single, Double };

/// Steers the avatar across a court of trampolines by taps and swipes on the cells themselves, instead of the stick.
/// A tap plans a path of cells to the tapped one, a swipe draws it cell by cell, and the avatar's jump controller gets
/// one direction a landing through its bot input until the path is walked. A second tap on the same cell soon after
/// the first pounds it. Cells being entered or left are marked on the court, so that two navigating players never
/// land on one cell, and a pound stuns the others nearby. Where the game has an occupancy grid (`CourtPositioning`)
/// beside it, the navigator also holds its cells there, and keeps off those that other jumpers hold. One per
/// navigating player, beside its `PlayerController` and before it on the node, so that it sees each landing.
class NavigatePushField : public DebugBehaviour {
public:
    // Settings. Distances are metres, times seconds.
    bool canSwipe = false;             ///< a held pointer draws the path
    float swipeDistanceError = 0.75f;  ///< how near a cell's middle a swipe must pass to take it
    float swipeTraceDistance = 0.5f;   ///< squared metres the finger moves between two swipe steps
    bool relativeHitPoint = false;     ///< trace the middle of the cell hit rather than the point hit
    bool doubleTapGroundPound = true;
    bool waitForMiniGamePlay = true;  ///< work only while the game is in play, after the fader
    float doubleTapTime = 0.8f;
    float chargeHeight = 3;          ///< metres of the avatar's centre above the court before the pound is held
    bool fieldOfInterest = false;    ///< paths prefer cells that hold the tapped cell's item
    bool aggressiveFOI = false;      ///< and look 45 degrees off the line for it
    bool handleOtherPlayers = true;  ///< mark cells, refuse taken ones, pound other players
    Ref<Node> singleTapParticle, doubleTapParticle;  ///< templates of the effect at a tapped cell
    float errorHeight = 0.1f;                        ///< metres the tap effects stand above the cell
    Ref<TrailRenderer> trailObject;                  ///< follows the finger during a swipe
    float trailHeight = 1.5f;
    Ref<LineRenderer> followTrail;  ///< drawn through the planned path
    Vec2 audioRangeSinglePitch{0, 0};
    Vec2 audioRangeDoublePitch{0, 0};
    bool progressivePitch = false;  ///< taps in a row rise in pitch
    float pitchGrowStrenght = 0.05f;
    bool chainTaps = true;     ///< a tap while a path is pending adds to it
    int chainTapHistory = -1;  ///< most taps chained, -1 for no limit
    float CellStateTransitionTime = 0.2f;
    float poundRadius = 6.5f;
    float errorChargeTime = 3;  ///< the pound gives up after this

    Ref<PlayerController> playerController;

    // What the path is; the computer players and the games read these.
    std::vector<courtPositionInfo> swipeList, lastswipeList;
    eTapType tap = eTapType::None;
    courtPositionInfo targetIndex, lastTargetIndex, playerIndex, lastStartPoint;
    int currentInterest = 0;
    int jumpRecover = 0;  ///< moves still skipped after a pound by another player
    float intTapTime = 0;
    int intChainTapHistory = 0;
    bool isSwiping = false, isTouching = false, isCalculatingSwipe = false, waitTillBorderDrop = false;
    bool GaveDirection = false, endCheck = false, endAnimCheck = false, setupDone = false;
    int JumpState = 0;
    bool isGroundPounding = false, checkingGroundPound = false;
    float currentPitch = -1;

    static void Describe(Schema<NavigatePushField>& type);

    /// The nearest place to a point, whose squared distance is below `minDistance` unless that is -1.
    courtPositionInfo GetClosestTrampoline(Vec3 currentPosition, float minDistance);
    /// The cell that a cell's node is named for ("Cell_x<column>_y<row>"), else the nearest place.
    courtPositionInfo GetClosestTrampoline(std::string_view fieldname, Vec3 currentPosition, float minDistance);
    /// Puts the places between `startPosition` and the last of `swipeList` before that last.
    void FillUpSwipeList(courtPositionInfo startPosition, bool preferDiagonal);
    /// The stick direction that hops from one place towards another; `newPlayerIndex` also notes where it lands.
    Vec2 GetVector2Direction(courtPositionInfo from, courtPositionInfo target, bool newPlayerIndex);
    Vec3 CourtPosInfoToV3(courtPositionInfo position) const;
    int GetFieldOfInterestItem(courtPositionInfo position) const;
    static bool isCourtPosInfoEqual(courtPositionInfo a, courtPositionInfo b) { return a == b; }

    Ref<MiniGame> miniGame();
    Ref<CourtPlacer> courtPlacer();
    float courtHeight();
    /// The avatar's feet, brought down to the court.
    Vec3 relativePlayerPosition();

    virtual void CheckMovement();
    virtual void HandleOtherPlayer(courtPositionInfo collideField);
    void GroundPoundedByOtherPlayer();

    void OnStart() override;
    void OnFrame() override;

protected:
    virtual Routine StartUp();
    /// Holds the start place in the occupancy grid, if the game has one.
    void HoldStartInGrid(courtPositionInfo start);
    /// Tells the occupancy grid of a landing since the last call; call it every frame of play, before any move.
    void NoteLandingInGrid();
    void TraceInput();
    void GiveSwipeListDirection();
    void CheckGroundPound();
    void DoGroundPoundToPlayers();
    void TapVisual(Vec3 position, Quat rotation);
    void AudioTapPlay(Vec3 position, bool breakProgression);

private:
    /// The places of one list of the court.
    const std::vector<Vec3>& Places(bool border) const;
    /// The cell a name gives, or none when it names no cell of this court.
    courtPositionInfo CellFromName(std::string_view name) const;
    /// What the pointer's ray hits on the courts' layer: the traced point and the node hit.
    bool TracePointer(Vec3& point, Ref<Node>& hit);
    void ShowPlannedPath();
    void RefuseMove();
    Ref<CourtPositioning> occupancy();
    /// Whether another jumper holds the place in the occupancy grid; never for a place along the walls.
    bool HeldByAnother(courtPositionInfo position);

    bool Playing();
    Routine LeavingField(courtPositionInfo position);
    Routine EnteringField(courtPositionInfo position);
    Routine HoldAtPeak();

    Ref<CourtPlacer> court_;
    Ref<SoundPoolManager> soundPoolManager;
    Ref<Camera> cam;
    Ref<MiniGame> miniGame_;
    bool miniGameFetched_ = false;
    Ref<CourtPositioning> occupancy_;
    bool occupancyFetched_ = false;
    bool leftCellInGrid_ = false;  ///< set off, or in the air, since the grid last heard of a landing
    bool pressOnControl_ = false;  ///< the touch under way began on a control
    bool holdingAtPeak_ = false;   ///< the pound's hold is under way, and will end the pound
    Vec3 lastTracePos{0};
    std::vector<Ref<NavigatePushField>> players;
    Ref<Node> singleTapCopy_, doubleTapCopy_;
    Ref<ParticleEffect> singleTapEffect_, doubleTapEffect_;
};

}  // namespace hoplark
