/*
 * Steps through a list of jumps and works out their easing-in jumps and their preview. A change of
 * state rewinds the index to the first jump, and AdvanceToNextInstruction then moves it on until
 * it equals the size of the list, which counts as the end and calls the listener. The extended
 * sequence is computed afresh from Instructions on each call and is not stored. Cell positions and
 * jump curves are in the node's local space; the drawing methods take them to the world with the
 * node's matrix.
 */
#include "minigame/court/Session.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/drawing/Gizmos.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/EnergyExtensions.h"

namespace hoplark {
namespace {

constexpr float kQuarterTurn = 90;

/// A jump in place facing a straight direction; a diagonal has no such jump, so it is a plain one.
Direction InPlaceFacing(Direction direction) {
    const auto bits = static_cast<int32_t>(direction);
    // Only the values 1, 2, 4 and 8 are combined with the InPlace flag; any other value gives
    // plain InPlace.
    const bool straight = bits == 1 || bits == 2 || bits == 4 || bits == 8;
    return straight ? static_cast<Direction>(bits | static_cast<int32_t>(Direction::InPlace)) : Direction::InPlace;
}

const char* NameOf(Direction direction) {
    switch (direction) {
        case Direction::None: return "None";
        case Direction::Up: return "Up";
        case Direction::Right: return "Right";
        case Direction::UpRight: return "UpRight";
        case Direction::Down: return "Down";
        case Direction::DownRight: return "DownRight";
        case Direction::Left: return "Left";
        case Direction::UpLeft: return "UpLeft";
        case Direction::DownLeft: return "DownLeft";
        case Direction::InPlace: return "InPlace";
        case Direction::InPlaceUp: return "InPlaceUp";
        case Direction::InPlaceRight: return "InPlaceRight";
        case Direction::InPlaceDown: return "InPlaceDown";
        case Direction::InPlaceLeft: return "InPlaceLeft";
    }
    // A value that no case names still gets a printable text.
    return "?";
}

const char* NameOf(Session::SessionState state) {
    // Indexed by the enum's value, so the names must stay in the order in which SessionState
    // declares its states, and a new state needs its name at the same place.
    static constexpr const char* kNames[] = {"None", "Init", "DemonstratingByCoach", "ExecutingByPupil", "Retrying"};
    return kNames[static_cast<int>(state)];
}

}  // namespace

void Instruction::Describe(Schema<Instruction>& type) {
    type.Field("Direction", &Instruction::Direction)
        .Field("Energy", &Instruction::Energy)
        .Field("State", &Instruction::State)
        .Field("IsExtended", &Instruction::IsExtended);
}

std::string Instruction::ToString() const {
    return fmt::format("{}, Energy = {}", NameOf(Direction), Energy);
}

void Session::Describe(Schema<Session>& type) {
    type.Base<DebugBehaviour>()
        .Field("Instructions", &Session::Instructions)
        .Field("ShowExtendedInstructions", &Session::ShowExtendedInstructions)
        .Field("CourtCellXCount", &Session::CourtCellXCount)
        .Field("CourtCellYCount", &Session::CourtCellYCount)
        .Field("StartCellX", &Session::StartCellX)
        .Field("StartCellY", &Session::StartCellY)
        .Field("CellSize", &Session::CellSize)
        .Field("CellPadMargin", &Session::CellPadMargin);
}

void Session::SetState(SessionState state) {
    // Asking for the present state does nothing at all: the index is not rewound, and a second
    // Init in a row does not reset the instructions.
    if (state == state_) return;
    state_ = state;
    DebugLog(fmt::format("Session {} State is now {}", Owner().Name(), NameOf(state)));
    switch (state) {
        case SessionState::Init:
            // Only Init clears the progress marked on the instructions; the coach's and the
            // pupil's phases leave each State as it is.
            for (Instruction& instruction : Instructions) instruction.Init();
            break;
        case SessionState::DemonstratingByCoach:
        case SessionState::ExecutingByPupil: break;
        default: throw std::out_of_range("state");
    }
    SetCurrentInstructionIndex(0);
}

void Session::StartExecutingByPupil() {
    SetState(SessionState::ExecutingByPupil);
    // SetState returns early if the pupil is already executing, so this call is what rewinds the
    // lesson for another try. After a real change of state the index is 0 already and the call has
    // no effect.
    SetCurrentInstructionIndex(0);
}

// The index is not clamped. The list's size or more means that the lesson is over, and
// CurrentInstruction answers null for that and for a negative index.
void Session::SetCurrentInstructionIndex(int index) {
    if (index == index_) return;
    index_ = index;
    DebugLog(fmt::format("Session {} CurrentInstructionIndex is now {}", Owner().Name(), index));
    // The size is cast to int because a negative index compared with an unsigned size would turn
    // into a huge number and pass for the end.
    if (index_ >= static_cast<int>(Instructions.size())) LastReached("in Session State");
}

void Session::LastReached(std::string_view where) {
    // Calling an empty std::function throws, hence the test. The listener runs before the log
    // line, so a state that it sets is the one logged.
    if (OnLastInstructionReached) OnLastInstructionReached(*this);
    DebugLog(fmt::format("Session {} Last Instruction Reached! ({} {})", Owner().Name(), where, NameOf(state_)));
}

const Instruction* Session::CurrentInstruction() const {
    if (index_ < 0 || index_ >= static_cast<int>(Instructions.size())) return nullptr;
    // Points into the vector, so the pointer holds only until Instructions is refilled or resized.
    return &Instructions[index_];
}

// True means that there is a jump to carry out. With three instructions, reaching index 1 or 2
// gives true and reaching 3 gives false.
bool Session::AdvanceToNextInstruction() {
    SetCurrentInstructionIndex(index_ + 1);
    if (index_ < static_cast<int>(Instructions.size())) return true;
    LastReached("in AdvanceToNextInstruction(), Session State");
    return false;
}

void Session::Prefill(int count) {
    // A negative count would become an enormous size in assign, so it is raised to 0 first. The
    // state and the index are not touched.
    Instructions.assign(std::max(count, 0), Instruction{});
}

// Rows run towards -z. With cells of 3 by 3 and a margin of 0.5, cell (2, 1) lies at (7, 0, -3.5).
// The court's cell counts are not checked, so a jump off the court still gets a position.
Vec3 Session::GetCellMid(int x, int y) const {
    return {(CellSize.x + CellPadMargin.x) * static_cast<float>(x), 0,
            -(CellSize.y + CellPadMargin.y) * static_cast<float>(y)};
}

Vec3 Session::GetJumpCurveSample(Vec3 a, Vec3 b, float energy, float fraction) {
    // Maps the fraction from 0..1 to -1..1, so that 1 - f * f is 0 at both ends and 1 halfway.
    // Energy 3 peaks at 2 * 3 * 1 = 6, and a quarter of the way along it is at 6 * 0.75 = 4.5. The
    // heights of both end points are overwritten.
    const float f = 2 * fraction - 1;
    Vec3 point = Lerp(a, b, fraction);
    point.y = DEFAULT_JUMPCURVE_UNIT_JUMPHEIGHT * energy * (1 - f * f);
    return point;
}

std::vector<Instruction> Session::ExtendedInstructions() const {
    std::vector<Instruction> extended;
    if (Instructions.empty()) return extended;
    float energy = 0;
    // The run-up starts at energy 0 but already facing the first jump's way, so that jump is
    // preceded by a build-up and no turn. If its energy is 3, jumps in place of energy 1, 2 and 3
    // come before it.
    Direction running = Instructions.front().Direction;
    for (const Instruction& instruction : Instructions) {
        float turn = DirectionExtensions::ShortestAngleToDirection(running, instruction.Direction);
        float angle = DirectionExtensions::DirectionToAngle(running);
        // Truncation keeps the running energy whole, so unit steps bring the change to exactly 0
        // and the loop ends. A jump of 2.5 is led up to by 1 and 2, and then goes in with its own
        // 2.5.
        float change = std::trunc(instruction.Energy) - energy;
        // Turn and energy advance in the same jump while both remain: a turn of 135 degrees with a
        // change of 3 takes three jumps, turning 90, 45 and 0.
        while (turn != 0 || change != 0) {
            if (turn != 0) {
                // A quarter at a time; a diagonal's last eighth is a step of its own, so that every turn ends.
                const float step = std::copysign(std::min(kQuarterTurn, std::abs(turn)), turn);
                angle += step;
                turn -= step;
                running = DirectionExtensions::AngleToDirection(angle);
            }
            if (change != 0) {
                const float step = std::copysign(std::min(1.f, std::abs(change)), change);
                energy += step;
                change -= step;
            }
            extended.push_back({InPlaceFacing(running), energy, Instruction::InstructionState::Initialized, true});
        }
        extended.push_back(instruction);
        // The running energy needs no such update, as the steps have already brought it to this
        // jump's truncated energy.
        running = instruction.Direction;
    }
    return extended;
}

void Session::DrawGizmos() const {
    const std::vector<Instruction> steps = ShowExtendedInstructions ? ExtendedInstructions() : Instructions;
    Gizmos& gizmos = Gizmos::Current();
    const Mat4& space = Owner().WorldMatrix();
    int x = StartCellX, y = StartCellY;
    const auto count = static_cast<float>(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        // Taken before x and y move on, since each jump starts where the one before it ended.
        const Vec3 from = GetCellMid(x, y);
        x += DirectionExtensions::Dx(steps[i].Direction);
        y += DirectionExtensions::Dy(steps[i].Direction);
        DrawGizmoJump(from, GetCellMid(x, y), steps[i], DEFAULT_GIZMO_JUMPCURVE_STEPCOUNT);
        // Dividing by the count, not by the last index, keeps pure white for the final cell: four
        // jumps give 0, 0.25, 0.5 and 0.75.
        const float grey = std::clamp(static_cast<float>(i) / count, 0.f, 1.f);
        // Set after the curve is drawn, because DrawGizmoJump leaves the ink in the energy's
        // colour.
        gizmos.Ink = Color{grey, grey, grey, 1};
        gizmos.DrawSphere(Vec3(space * Vec4(from, 1)), DEFAULT_GIZMO_CELLMID_SPHERERADIUS);
    }
    if (steps.empty()) return;
    gizmos.Ink = Color::White();
    gizmos.DrawSphere(Vec3(space * Vec4(GetCellMid(x, y), 1)), DEFAULT_GIZMO_CELLMID_SPHERERADIUS);
}

void Session::DrawGizmoJump(Vec3 a, Vec3 b, const Instruction& instruction, int stepCount) const {
    Gizmos& gizmos = Gizmos::Current();
    const Mat4& space = Owner().WorldMatrix();
    const auto placed = [&](Vec3 point) { return Vec3(space * Vec4(point, 1)); };
    gizmos.Ink = EnergyExtensions::EnergyColor(instruction.Energy);
    Vec3 last = placed(GetJumpCurveSample(a, b, instruction.Energy, 0));
    // Stops one short of the end, and the last line goes to `b` itself: 20 pieces make 19 cubes. A
    // count of 1 or less skips the loop and draws one straight line.
    for (int k = 1; k < stepCount; ++k) {
        const float fraction = static_cast<float>(k) / static_cast<float>(stepCount);
        const Vec3 sample = placed(GetJumpCurveSample(a, b, instruction.Energy, fraction));
        gizmos.DrawLine(last, sample);
        gizmos.DrawCube(sample, DEFAULT_GIZMO_JUMPCURVE_NODERADIUS);
        last = sample;
    }
    gizmos.DrawLine(last, placed(b));
}

}  // namespace hoplark
