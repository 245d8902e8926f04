// How the jump controller reads the stick: the direction kept from the descent, snapped to one of eight grid steps
// at the landing, and the move that the step makes.
#include <cmath>

#include "core/ui/controls/CanvasJoystick.h"
#include "engine/animation/Animator.h"
#include "engine/ui/graphics/Image.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

constexpr float kSectorDegrees = 45;

}  // namespace

void PlayerController::GetDirection() {
    // The stick counts only during the descent that CheckAnimation detects; a bot may choose at
    // any time.
    if (!_aniFalling && !botControl) return;
    Vec2 input{0};
    if (MovementDisabled) {
        input = Vec2(0);
    } else if (botControl) {
        input = botDirection;
    } else if (Joystick) {
        input = Joystick->Direction();
    }
    // Letting go of the stick keeps the direction already chosen, so a flick before the landing
    // still makes a hop. For a bot and at the border, a zero input does overwrite it.
    if (input != Vec2(0) || botControl || State == eStates::Border || State == eStates::BorderBounce) Dir = input;
}

// Rounds to a whole sector, where odd sectors are the diagonals and JoyStickDiagonalMargin is
// their width. With a margin of 0.6, 1.25 gives 1 but 1.4 gives 2; a margin of 1 makes all sectors
// equal.
float PlayerController::RoundAngle(float amount) const {
    const float a = std::abs(amount);
    const float r = std::fmod(a, 2.f);
    const float half = JoyStickDiagonalMargin / 2;
    const float c = r < 1 - half ? 0.f : (r > 1 + half ? 2.f : 1.f);
    return (amount < 0 ? -1.f : 1.f) * (a - r + c);
}

Vec2 PlayerController::SnapStick(Vec2 stick) const {
    if (Length(stick) <= JoyStickError) return Vec2(0);
    if (FlipX) stick.x = -stick.x;
    if (FlipY) stick.y = -stick.y;
    const float turn = Radians(ControlsAngle);
    const Vec2 turned{stick.x * std::cos(turn) + stick.y * std::sin(turn),
                      stick.y * std::cos(turn) - stick.x * std::sin(turn)};
    // The arguments are swapped so that 0 degrees is stick up and angles grow clockwise.
    const float bearing = Degrees(std::atan2(turned.x, turned.y));
    const float sector = Radians(kSectorDegrees * RoundAngle(bearing / kSectorDegrees));
    // Up the stick means a lower row, hence the minus. A stick at (1, 1), unturned, has bearing 45
    // and gives the step (1, -1).
    return {static_cast<float>(RoundToInt(std::sin(sector))), static_cast<float>(RoundToInt(-std::cos(sector)))};
}

void PlayerController::CalculateMovement() {
    WaitForIdle = true;
    Vec2 step{0};
    if (Dir != Vec2(0) && !LockControls) {
        step = SnapStick(Dir);
        newDir = Dir;
    }
    Dir = Vec2(0);
    if (step == Vec2(0)) {
        if (borderWalk) {
            EndBorderWalk();
        } else {
            State = eStates::Jump;
            StartMove(JumpUp(false));
        }
    } else {
        CheckDirection(step);
    }
    // Set after the move is started, because HoptoCell compares newDir with lastDir to find a
    // reversal.
    lastDir = newDir;
    LastDirection = step;
}

void PlayerController::CheckDirection(Vec2 step) {
    // Kept so that HoptoCell can put CellPos back when an end jump cuts the hop short.
    OldCellPos = CellPos;
    const Vec2 target = CellPos + step;
    if (borderWalk) {
        State = eStates::Border;
        BorderPosition(step, true);
        return;
    }
    bool walled = false;
    if (!Court || Court->IsPointInCourt(target, walled)) {
        // Cells are numbered row by row: on a court 3 wide, (1, 2) is cell 7.
        CellIndex = RoundToInt(target.x + target.y * CellsWide());
        State = eStates::Hop;
        CellPos = target;
        // A diagonal covers more ground, so a flatter launch takes back some of its extra height
        // and time.
        _initJump = step.x != 0 && step.y != 0 ? JumpAngle * 0.95f : JumpAngle;
        StartMove(HoptoCell(CellWorld(CellIndex), false));
    } else if (!walled) {
        State = eStates::Jump;
        StartMove(JumpUp(false));
    } else {
        State = eStates::Border;
        BorderPosition(step, false);
    }
}

void PlayerController::HideControls(bool hide) {
    if (Joystick && Joystick->Owner().IsActive()) {
        Joystick->Hide = MovementDisabled || botControl || hide;
        if (const Ref<Animator> animator = Joystick->Owner().Get<Animator>())
            animator->SetBool("Appear", !Joystick->Hide);
    }
    if (ActionButtonAnimation && ActionButtonAnimation->Owner().IsActive()) {
        const bool hidden = botControl || hide || !UseJumpAction;
        ActionButtonAnimation->SetBool("Hide", hidden);
        if (ActionButtonFiller) ActionButtonFiller->Owner().SetActive(!hidden);
    }
}

}  // namespace hoplark
