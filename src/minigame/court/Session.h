#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "minigame/court/Direction.h"

namespace hoplark {

/// One jump of a coaching session: where it goes and how hard.
struct Instruction {
    enum class InstructionState { Initialized, DemonstratedByCoach, ExecutedCorrectlyByPupil, Retry, Failed };
    static constexpr float MinimumEnergy = 1;
    static constexpr float MaximumEnergy = 9;

    hoplark::Direction Direction = Direction::InPlace;
    float Energy = 1;
    InstructionState State = InstructionState::Initialized;
    bool IsExtended = false;  ///< made as a step between two of the session's own

    static void Describe(Schema<Instruction>& type);
    void Init() { State = InstructionState::Initialized; }
    std::string ToString() const;
};

/// A coach's lesson on a small court: a sequence of jumps that the coach shows and the pupil then repeats. The
/// extended sequence eases into each jump with jumps in place that turn a quarter (or the last eighth) at a time and
/// build up the energy a unit at a time.
class Session : public DebugBehaviour {
public:
    enum class SessionState { None, Init, DemonstratingByCoach, ExecutingByPupil, Retrying };
    static constexpr float DEFAULT_JUMPCURVE_UNIT_JUMPHEIGHT = 2;  ///< metres of a jump of energy 1
    static constexpr int DEFAULT_GIZMO_JUMPCURVE_STEPCOUNT = 20;
    static constexpr float DEFAULT_GIZMO_JUMPCURVE_NODERADIUS = 0.05f;  ///< metres, the edge of a sample's cube
    static constexpr float DEFAULT_GIZMO_CELLMID_SPHERERADIUS = 0.15f;  ///< metres

    std::vector<Instruction> Instructions;
    bool ShowExtendedInstructions = true;
    int CourtCellXCount = 3, CourtCellYCount = 3;
    int StartCellX = 0, StartCellY = 0;
    Vec2 CellSize{0};       ///< metres; x along the columns, y along the rows
    Vec3 CellPadMargin{0};  ///< metres between cells; its x and y are used
    /// Raised once the index reaches past the last instruction.
    std::function<void(Session&)> OnLastInstructionReached;

    static void Describe(Schema<Session>& type);

    SessionState State() const { return state_; }
    /// Throws std::out_of_range for None and Retrying, which no flow of a lesson reaches by itself.
    void SetState(SessionState state);
    int CurrentInstructionIndex() const { return index_; }
    void SetCurrentInstructionIndex(int index);
    /// Empty past the end.
    const Instruction* CurrentInstruction() const;

    void Init() { SetState(SessionState::Init); }
    void StartDemonstrationByCoach() { SetState(SessionState::DemonstratingByCoach); }
    void StartExecutingByPupil();
    bool AdvanceToNextInstruction();
    /// `count` default jumps in place of the present ones; none for 0 or fewer.
    void Prefill(int count);

    Vec3 GetCellMid(int x, int y) const;
    Vec3 StartCellPosition() const { return GetCellMid(StartCellX, StartCellY); }
    std::vector<Instruction> ExtendedInstructions() const;
    /// A point of the jump from `a` to `b`: a parabola through height 0 at both ends.
    static Vec3 GetJumpCurveSample(Vec3 a, Vec3 b, float energy, float fraction);

    /// The lesson's preview as gizmos, in the space of the session's node: each jump's curve in the colour of its
    /// energy, the cells it leaves from greying to white in order, and a white ball on the cell it ends on.
    void DrawGizmos() const;
    /// One jump's curve from `a` to `b` in `stepCount` pieces, with a small cube at each sample after the first.
    void DrawGizmoJump(Vec3 a, Vec3 b, const Instruction& instruction, int stepCount) const;

private:
    void LastReached(std::string_view where);

    SessionState state_ = SessionState::None;
    int index_ = 0;
};

}  // namespace hoplark
