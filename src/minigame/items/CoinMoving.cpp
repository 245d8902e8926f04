/*
 * Moves a coin from cell to cell of the court's grid through a small state machine that OnFrame
 * advances. Checking picks a direction and a free cell, Moving travels there with a growing step,
 * and Idle either starts the next hop or hovers for a while. CheckDirection and CheckCollision set
 * the target, the facing and the cell numbers that Moving relies on. Frames are skipped while the
 * coin is not alive, the field is not created, or the game is paused, frozen or not in play.
 */
#include "minigame/items/CoinMoving.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {
namespace {

constexpr float kMeetingDistance = 2.5f;  // metres at which two moving coins see each other

Quat Facing(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    // Normalizing a way of no length would give no valid direction, so nearly equal points yield
    // the unturned rotation.
    return glm::length(way) > 1e-4f ? LookRotation(glm::normalize(way)) : Quat(1, 0, 0, 0);
}

}  // namespace

void CoinMoving::Describe(Schema<CoinMoving>& type) {
    type.Base<CoinBase>()
        .Field("Directions", &CoinMoving::Directions)
        .Field("Direction", &CoinMoving::Direction)
        .Field("State", &CoinMoving::State)
        .Field("HighPoint", &CoinMoving::HighPoint)
        .Field("Speed", &CoinMoving::Speed)
        .Field("RotationSpeed", &CoinMoving::RotationSpeed)
        .Field("MaxSteps", &CoinMoving::MaxSteps)
        .Field("HoverIdleTime", &CoinMoving::HoverIdleTime)
        .Field("checkCollision", &CoinMoving::checkCollision)
        .Field("currentCellPos", &CoinMoving::currentCellPos)
        .Field("LastCell", &CoinMoving::LastCell);
}

void CoinMoving::StartHook() {
    CoinBase::StartHook();
    // The default list holds the four diagonal steps first and the four straight ones after them,
    // so dropping one half leaves the wanted kind. A list of another length is taken as it stands.
    if (Directions.size() == 8 && Direction == eDirection::Straight)
        Directions.erase(Directions.begin(), Directions.begin() + 4);
    if (Directions.size() == 8 && Direction == eDirection::Diagonal) Directions.resize(4);
    miniGame = MiniGame::GetInstance();
    courtPlacer = Placer();
    if (!courtPlacer) return;
    placerIndex = -1;
    for (size_t i = 0; i < courtPlacer->CurrentItems.size(); ++i) {
        if (courtPlacer->CurrentItems[i].item.Is(&Root())) placerIndex = static_cast<int>(i);
    }
    // Has to happen before the coin first moves, since the cell is found from its exact position.
    if (placerIndex >= 0) currentCellPos = CurrentCellPosition(placerIndex);
}

int CoinMoving::CurrentCellPosition(int itemIndex) {
    if (!courtPlacer || itemIndex < 0 || itemIndex >= static_cast<int>(courtPlacer->CurrentItems.size())) return -1;
    const Ref<Node>& item = courtPlacer->CurrentItems[itemIndex].item;
    if (!item) return -1;
    const Vec3 at = item->Position();
    for (size_t i = 0; i < courtPlacer->CellPositions.size(); ++i) {
        const Vec3 cell = courtPlacer->CellPositions[i];
        // An exact comparison: an item between two cells gives -1. Height is left out, as coins
        // hover above their cells.
        if (cell.x == at.x && cell.z == at.z) return static_cast<int>(i);
    }
    return -1;
}

int CoinMoving::CurrentItemPosition(int cellIndex) {
    if (!courtPlacer || cellIndex < 0 || cellIndex >= courtPlacer->CellCount()) return -1;
    const Vec3 cell = courtPlacer->CellPositions[cellIndex];
    for (size_t i = 0; i < courtPlacer->CurrentItems.size(); ++i) {
        const Vec3 placed = courtPlacer->CurrentItems[i].initialPosition;
        // Goes by the place where each item was laid, not by where it is now, so a cell counts as
        // taken for as long as its item is on the list.
        if (placed.x == cell.x && placed.z == cell.z) return static_cast<int>(i);
    }
    return -1;
}

// An even choice between the high and the low stop. The callers have checked courtPlacer already.
Vec3 CoinMoving::Raised(Vec3 cell) {
    const bool high = Dice().Range(0, 2) == 1;
    return cell + Vec3(0, high ? HighPoint : courtPlacer->Dimensions.LowPoint, 0);
}

bool CoinMoving::CheckDirection(Vec2 step) {
    if (!courtPlacer) return false;
    const int width = courtPlacer->Width();
    if (width <= 0) return false;
    const int row = currentCellPos / width;
    // Cells are numbered row by row. With a width of 5, cell 7 is column 2 of row 1, and a step of
    // (1, -1) leads to column 3 of row 0, which is cell 3.
    const Vec2 target = Vec2(currentCellPos - width * row, row) + step;
    // The columns need their own test: with a width of 5, a step to the right from cell 9 would
    // otherwise give cell 10, at the start of the next row.
    if (target.x < 0 || target.y < 0 || target.x >= static_cast<float>(width) ||
        target.y >= static_cast<float>(courtPlacer->Height()))
        return false;
    const int index = RoundToInt(target.x + target.y * static_cast<float>(width));
    if (index >= courtPlacer->CellCount() || CurrentItemPosition(index) != -1) return false;
    Target = Raised(courtPlacer->CellPositions[index]);
    TargetRotation = Facing(Root().Position(), Target);
    LastCell = currentCellPos;
    currentCellPos = index;
    return true;
}

void CoinMoving::CheckCollision() {
    // A coin already turning back is not turned again until it arrives; otherwise two coins close
    // together would restart each other's way every frame.
    if (BackToLastCell || !courtPlacer || LastCell < 0 || LastCell >= courtPlacer->CellCount()) return;
    for (const Ref<Collider>& shape : Physics::OverlapSphere(Owner().Position(), kMeetingDistance)) {
        Node& other = shape->Owner();
        const bool moving =
            other.Name() == "CoinObjectMoving" || (other.Parent() && other.Parent()->Name() == "CoinObjectMoving");
        // The coin's own colliders lie within the sphere too and must not count as a meeting.
        if (!moving || other.IsUnder(Root()) || &other == &Root()) continue;
        BackToLastCell = true;
        Target = Raised(courtPlacer->CellPositions[LastCell]);
        TargetRotation = Facing(Root().Position(), Target);
        intSpeed = 0;
        currentCellPos = LastCell;
        return;
    }
}

void CoinMoving::OnFrame() {
    if (!isAlive || !courtPlacer || !courtPlacer->FieldCreated) return;
    if (miniGame &&
        (miniGame->IsPaused() || miniGame->IsFrozen() || miniGame->GameState != MiniGame::eGameStates::Play))
        return;
    const float dt = Time::Delta();
    Node& root = Root();
    switch (State) {
        case eState::Checking:
            // One random try a frame. If the cell is taken or off the court, the state stays
            // Checking and the next frame tries again.
            if (!Directions.empty() && CheckDirection(Directions[Dice().Range(0, static_cast<int>(Directions.size()))]))
                State = eState::Moving;
            break;
        case eState::Moving:
            if (checkCollision) CheckCollision();
            // The step itself grows, so the coin speeds up: at 0.02 second frames and the default
            // speed it gains 0.002 metres a frame, and after 10 frames the coin has covered 0.11
            // metres.
            intSpeed += Speed * dt;
            root.SetPosition(MoveTowards(root.Position(), Target, intSpeed));
            root.SetRotation(Slerp(root.Rotation(), TargetRotation, std::min(1.f, RotationSpeed * dt)));
            if (glm::distance(root.Position(), Target) < 1e-4f) {
                BackToLastCell = false;
                _currentIdleTime = 0;
                intSpeed = 0;
                _idleTime = Dice().Range(HoverIdleTime.x, HoverIdleTime.y);
                State = eState::Idle;
            }
            break;
        case eState::Idle:
            // Hops left over from the last draw follow one another without a hover.
            if (intSteps > 0) {
                --intSteps;
                State = eState::Checking;
                break;
            }
            _currentIdleTime += dt;
            root.SetRotation(Slerp(root.Rotation(), Quat(1, 0, 0, 0), std::min(1.f, RotationSpeed * dt)));
            if (_currentIdleTime > _idleTime) {
                // Draws 0 to 2 further hops with the default of 3, so 1 to 3 in a row with the one
                // that starts now. The lower bound of 1 keeps the range from being empty when
                // MaxSteps is 0.
                intSteps = Dice().Range(0, std::max(1, MaxSteps));
                State = eState::Checking;
            }
            break;
        case eState::None: break;
    }
    if (ShadowBlob && courtPlacer->Dimensions.StartPoint) {
        const Vec3 at = root.Position();
        // Only x and z follow the coin; the height stays a centimetre above the floor, however
        // high the coin hovers.
        ShadowBlob->SetPosition({at.x, courtPlacer->Dimensions.StartPoint->Position().y + 0.01f, at.z});
    }
}

}  // namespace hoplark
