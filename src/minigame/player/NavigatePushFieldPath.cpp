// How the navigator finds places on the court, plans a path of hops through them, hands the jump controller one hop a
// landing, keeps the court's marks of who stands where, and pounds.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/CourtPositioning.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr float kUnlimited = -1;
constexpr float kStep = 4.5f;             ///< metres from one place towards the next one on a path
constexpr float kStepFromBorder = 3.5f;   ///< from a place by the walls onto a cell
constexpr float kBorderDrop = 3;          ///< from a place by the walls back onto the court
constexpr float kDiagonal = 0.5f;         ///< each part of a diagonal step, before its length
constexpr float kStraightEnough = 0.01f;  ///< a direction part below this counts as none
constexpr float kFeetOverBed = 0.06f;
constexpr float kTurnForInterest = 45;  ///< degrees off the line where an item of interest is looked for

// Left squared to spare a root, so a limit compared with it must be squared as well: 4 means
// within 2 metres.
float SquaredDistance(Vec3 a, Vec3 b) {
    return Dot(a - b, a - b);
}

// Zero counts as positive, so the result is never 0 and a snapped direction always keeps its
// length.
float SignOf(float value) {
    return value < 0 ? -1.f : 1.f;
}

/// A whole number that is all of `text`.
bool ParseWhole(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: `from_chars` stops without an error at the first character that is
    // not a digit, so "3a" would otherwise pass as 3. A minus sign is accepted, which leaves
    // negative numbers to the caller.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Found on first use and then kept, the controller's own court before the shared instance. While
// neither exists, each call looks again. `Places`, `CellFromName` and `GetFieldOfInterestItem` are
// const and read `court_` directly, so something must have called this before them.
Ref<CourtPlacer> NavigatePushField::courtPlacer() {
    if (!court_)
        court_ = playerController && playerController->Court ? playerController->Court : CourtPlacer::GetInstance();
    return court_;
}

float NavigatePushField::courtHeight() {
    const Ref<CourtPlacer> court = courtPlacer();
    if (!court) return 0;
    if (court->Dimensions.StartPoint) return court->Dimensions.StartPoint->Position().y;
    return court->CellPositions.empty() ? 0 : court->CellPositions.front().y;
}

Vec3 NavigatePushField::relativePlayerPosition() {
    const Node& avatar = playerController && playerController->Avatar ? *playerController->Avatar : Owner();
    Vec3 at = avatar.Position();
    at.y = courtHeight();
    return at;
}

const std::vector<Vec3>& NavigatePushField::Places(bool border) const {
    // Gives the returned reference something lasting to point at when there is no court; callers
    // then see an empty list.
    static const std::vector<Vec3> none;
    if (!court_) return none;
    return border ? court_->borderPositions : court_->CellPositions;
}

courtPositionInfo NavigatePushField::GetClosestTrampoline(Vec3 currentPosition, float minDistance) {
    const Ref<CourtPlacer> court = courtPlacer();
    courtPositionInfo nearest;
    if (!court) return nearest;
    float smallest = std::numeric_limits<float>::infinity();
    const auto walk = [&](const std::vector<Vec3>& places, bool border) {
        for (int i = 0; i < static_cast<int>(places.size()); ++i) {
            const float distance = SquaredDistance(places[i], currentPosition);
            // The comparison is strict, so on a tie the place met first wins: a cell before a
            // place by the walls, and a lower index before a higher one. With no place within the
            // limit the result stays unset.
            if (distance < smallest && (minDistance == kUnlimited || distance < minDistance)) {
                smallest = distance;
                nearest = {i, border};
            }
        }
    };
    walk(court->CellPositions, false);
    if (court->useBorderPositions) walk(court->borderPositions, true);
    return nearest;
}

// Reads the column between 'x' and the next underscore and the row from 'y' to the end. On a court
// 5 cells wide, "Cell_x3_y2" gives 3 + 2 * 5 = 13.
courtPositionInfo NavigatePushField::CellFromName(std::string_view name) const {
    const size_t x = name.find('x');
    if (x == std::string_view::npos) return {};
    const size_t gap = name.find('_', x + 1);
    const size_t y = name.find('y');
    if (gap == std::string_view::npos || y == std::string_view::npos) return {};
    int column = 0, row = 0;
    if (!ParseWhole(name.substr(x + 1, gap - x - 1), column) || !ParseWhole(name.substr(y + 1), row)) return {};
    // A name of another court, or of something that only looks like a cell, is no cell of this one.
    const int width = court_ ? court_->Width() : 0;
    // The column has to be checked by itself: at width 5, column 5 of row 0 would otherwise pass
    // as index 5, the first cell of row 1. A width of 0, as with no court, refuses every name.
    if (column < 0 || column >= width || row < 0) return {};
    const int index = column + row * width;
    if (index >= static_cast<int>(Places(false).size())) return {};
    return {index, false};
}

courtPositionInfo NavigatePushField::GetClosestTrampoline(std::string_view fieldname, Vec3 currentPosition,
                                                          float minDistance) {
    // Called for its side effect: it fills `court_`, which `CellFromName` needs for the width and
    // the number of cells.
    courtPlacer();
    const courtPositionInfo named = CellFromName(fieldname);
    return named.isSet() ? named : GetClosestTrampoline(currentPosition, minDistance);
}

Vec3 NavigatePushField::CourtPosInfoToV3(courtPositionInfo position) const {
    const std::vector<Vec3>& places = Places(position.border);
    // `isSet` alone is not enough, since a border place counts as set even when its index is still
    // -99. An invalid place logs a warning and gives the world origin, which callers cannot tell
    // from a real position.
    if (!position.isSet() || position.positionIndex < 0 || position.positionIndex >= static_cast<int>(places.size())) {
        Log::Warning("{} @CourtPosInfoToV3(); received invalid CourtPositionInfo.", Owner().Name());
        return Vec3(0);
    }
    return places[position.positionIndex];
}

int NavigatePushField::GetFieldOfInterestItem(courtPositionInfo position) const {
    const std::vector<Vec3>* interests = nullptr;
    if (court_) interests = position.border ? &court_->borderPositionsInterest : &court_->cellPositionsInterest;
    if (!interests || !position.isSet() || position.positionIndex < 0 ||
        position.positionIndex >= static_cast<int>(interests->size())) {
        Log::Warning("{} @GetFieldOfInterestItem(); received invalid FieldItem.", Owner().Name());
        return 0;
    }
    // The item number is kept as a float in the x part of the interest vector, so it is rounded
    // rather than cut off.
    return RoundToInt((*interests)[position.positionIndex].x);
}

// Walks from the start towards the goal, the last entry, and inserts each place it finds just
// before that goal: [goal] becomes [a, goal], then [a, b, goal]. It stops when the next place is
// the goal itself, when no place is found or when a step makes no headway. Entries already ahead
// of the goal stay in front of the new ones.
void NavigatePushField::FillUpSwipeList(courtPositionInfo startPosition, bool preferDiagonal) {
    isCalculatingSwipe = true;
    courtPlacer();
    // Every step inserts a place, and a path never needs more than the court has.
    size_t stepsLeft = Places(false).size() + Places(true).size();
    courtPositionInfo start = startPosition;
    while (!swipeList.empty() && !(start == swipeList.back()) && stepsLeft-- > 0) {
        // A copy, not a reference, because the insertion below may move the list's storage.
        const courtPositionInfo goal = swipeList.back();
        const Vec3 from = CourtPosInfoToV3(start);
        Vec3 d = CourtPosInfoToV3(goal) - from;
        d.y = 0;
        d = Normalized(d);
        const float length = start.border && !goal.border ? kStepFromBorder : kStep;
        courtPositionInfo next = GetClosestTrampoline(from + d * length, kUnlimited);
        // Replaces the straight guess above. Where both parts of the direction count, it is
        // snapped to a diagonal: (0.9, 0, 0.43) becomes (0.5, 0, 0.5), and over 4.5 metres that
        // looks 2.25 metres along each axis. A direction along one axis is kept as it is.
        if (preferDiagonal || (fieldOfInterest && !aggressiveFOI)) {
            Vec3 diagonal = d;
            if (std::abs(d.x) > kStraightEnough && std::abs(d.z) > kStraightEnough) {
                diagonal = {SignOf(d.x) * kDiagonal, 0, SignOf(d.z) * kDiagonal};
            }
            bool straightHolds = false;
            // Before going diagonal, the place along the stronger axis is tried: for (0.8, 0, 0.6)
            // that is (1, 0, 0). It is taken only if it holds the item of interest. With equal
            // parts the diagonal itself is tried.
            if (fieldOfInterest && next.isSet() && !(next == goal)) {
                Vec3 straight = diagonal;
                if (std::abs(d.x) > std::abs(d.z)) straight = {SignOf(d.x), 0, 0};
                if (std::abs(d.x) < std::abs(d.z)) straight = {0, 0, SignOf(d.z)};
                const courtPositionInfo ahead = GetClosestTrampoline(from + straight * length, kUnlimited);
                if (ahead.isSet() && GetFieldOfInterestItem(ahead) == currentInterest) {
                    next = ahead;
                    straightHolds = true;
                }
            }
            if (!straightHolds) next = GetClosestTrampoline(from + diagonal * length, kUnlimited);
        }
        // The goal is already in the list, so reaching it ends the walk without an insertion.
        if (!next.isSet() || next == goal) break;
        if (fieldOfInterest && aggressiveFOI && GetFieldOfInterestItem(next) != currentInterest) {
            // The side at +45 degrees is tried first and the first match wins; with no match on
            // either side `next` stays as it was. The goal is passed over, since inserting it
            // would put it in the path twice.
            for (const float turn : {kTurnForInterest, -kTurnForInterest}) {
                const courtPositionInfo aside =
                    GetClosestTrampoline(from + AngleAxis(turn, kUp) * d * length, kUnlimited);
                if (!aside.isSet() || aside == goal) continue;
                if (GetFieldOfInterestItem(aside) == currentInterest) {
                    next = aside;
                    break;
                }
            }
        }
        // A step that comes back to where it began would be taken for ever.
        if (next == start) break;
        swipeList.insert(swipeList.end() - 1, next);
        start = next;
        // The caller's choice governs the first step alone; later steps go diagonal wherever both
        // axes still differ.
        preferDiagonal = true;
    }
    isCalculatingSwipe = false;
}

// With `newPlayerIndex` set this does more than compute: it overwrites `playerIndex` with the
// expected landing and may shorten `swipeList`. A caller that still needs the old place must save
// it first.
Vec2 NavigatePushField::GetVector2Direction(courtPositionInfo from, courtPositionInfo target, bool newPlayerIndex) {
    const float height = courtHeight();
    Vec3 to = CourtPosInfoToV3(target), at = CourtPosInfoToV3(from);
    to.y = at.y = height;
    const Vec3 d = Normalized(to - at);
    if (newPlayerIndex) {
        if (!target.border && !from.border) {
            const Ref<CourtPlacer> court = courtPlacer();
            const Quat turn =
                court && court->Dimensions.StartPoint ? court->Dimensions.StartPoint->Rotation() : Quat(1, 0, 0, 0);
            // Between two cells the landing is searched for by position, so it need not be
            // `target`. `GiveSwipeListDirection` later compares it with the path to see which
            // entries were used up.
            playerIndex = GetClosestTrampoline(at - turn * d * kStep, kUnlimited);
        } else if (!target.border || swipeList.size() > 1) {
            playerIndex = target;
        } else {
            // The path's last entry is a place by the walls, where the avatar does not stay. The
            // landing is looked for 3 metres back towards the court's middle cell, along the
            // stronger axis only: (-0.8, 0, 0.6) becomes (-1, 0, 0). `waitTillBorderDrop` then
            // holds back further steering until `CheckMovement` sees the avatar down.
            Log::Info("Changing Course");
            const std::vector<Vec3>& cells = Places(false);
            Vec3 back = cells.empty() ? Vec3(0) : Normalized(cells[cells.size() / 2] - to);
            if (std::abs(back.x) > std::abs(back.z)) {
                back = {SignOf(back.x), back.y, 0};
            } else {
                back = {0, back.y, SignOf(back.z)};
            }
            playerIndex = GetClosestTrampoline(to + back * kBorderDrop, kUnlimited);
            if (!swipeList.empty()) swipeList.erase(swipeList.begin());
            waitTillBorderDrop = true;
        }
    }
    // Turns the court direction a quarter turn into stick axes: +x on the court gives (0, 1) and
    // +z gives (-1, 0).
    return Normalized(Vec2(-d.z, d.x));
}

// Settles the pound first, then steers, because a pound under way must stop the path from being
// walked. Needs a `playerController`, which is used unchecked. When there is nothing to steer, the
// bot input is zeroed so that the last hop's direction does not linger.
void NavigatePushField::CheckMovement() {
    PlayerController& controller = *playerController;
    const bool jumping = controller.WaitForIdle;
    if (tap == eTapType::Double && doubleTapGroundPound && !playerIndex.border &&
        controller.State == PlayerController::eStates::Jump) {
        // A path that ends by the walls cannot end in a pound, so the double tap is lowered to a
        // single one.
        if (!swipeList.empty() && swipeList.back().border) {
            tap = eTapType::Single;
        } else if (checkingGroundPound && jumping) {
            // The pound waits for the end of the path: it starts only with no path left or with
            // the avatar over the path's last place. Otherwise the watch is dropped, and taken up
            // again below at the next landing.
            if (isGroundPounding || swipeList.empty() ||
                swipeList.back() == GetClosestTrampoline(relativePlayerPosition(), kUnlimited)) {
                CheckGroundPound();
            } else {
                checkingGroundPound = false;
            }
        }
        // Armed only while the avatar is down, so the presses start with a fresh jump and not
        // halfway through one.
        if (!checkingGroundPound && !jumping) checkingGroundPound = true;
    }
    // The first press of a pound is made before its hold begins. If the watch for the double tap gives up in
    // between (a tap on another cell, a path to a border), no hold will end the pound, and the avatar would take
    // no more moves until the next double tap.
    if (isGroundPounding && !holdingAtPeak_ && !(tap == eTapType::Double && checkingGroundPound)) {
        isGroundPounding = false;
        checkingGroundPound = false;
        JumpState = 0;
    }
    if (swipeList.empty()) intChainTapHistory = 0;
    if (!swipeList.empty() && !isGroundPounding && !waitTillBorderDrop) {
        if (!controller.LockControls) GiveSwipeListDirection();
        // Notes that a path was walked, so that once it is done `playerIndex` is read again from
        // where the avatar really stands instead of from the expected landing.
        endCheck = true;
        return;
    }
    if (!controller.WaitForIdle && controller.State == PlayerController::eStates::Jump) {
        if (endCheck) {
            playerIndex = GetClosestTrampoline(relativePlayerPosition(), kUnlimited);
            endCheck = false;
        }
        waitTillBorderDrop = false;
    }
    controller.botDirection = Vec2(0);
}

// Works in two halves with `GaveDirection` as the latch. On the ground it gives one direction and
// sets the latch; in the air it clears the latch and removes what the hop covers. From cell 0 with
// path [6, 12], the landing steers to 6, the flight leaves [12], and the next landing steers to
// 12.
void NavigatePushField::GiveSwipeListDirection() {
    PlayerController& controller = *playerController;
    if (controller.WaitForIdle) {
        if (!GaveDirection) return;
        GaveDirection = false;
        if (playerIndex == swipeList.front()) {
            swipeList.erase(swipeList.begin());
        } else if (swipeList.size() >= 2 && playerIndex == swipeList[1]) {
            swipeList.erase(swipeList.begin(), swipeList.begin() + 2);
        } else {
            controller.botDirection = Vec2(0);
        }
        // The drawn path shortens as it is walked, and goes with the last hop.
        ShowPlannedPath();
        return;
    }
    if (GaveDirection) return;
    GaveDirection = true;
    // Must be saved before `GetVector2Direction` overwrites `playerIndex`: `RefuseMove` goes back
    // to it, and `LeavingField` marks it.
    lastStartPoint = playerIndex;
    if (handleOtherPlayers && jumpRecover > 0) {
        controller.botDirection = Vec2(0);
        --jumpRecover;
        return;
    }
    // Already standing on the first entry: the avatar bounces in place, and the airborne half then
    // removes that entry.
    if (playerIndex == swipeList.front()) {
        controller.botDirection = Vec2(0);
        return;
    }
    // May remove the last entry of the path, so the front of `swipeList` must not be read after
    // this. The taken-cell check comes later because only now is the landing known.
    const Vec2 direction = GetVector2Direction(playerIndex, swipeList.front(), true);
    const Ref<CourtPlacer> court = courtPlacer();
    if (handleOtherPlayers && playerIndex.isSet() &&
        ((court && court->CellOccupied(playerIndex.positionIndex, playerIndex.border)) || HeldByAnother(playerIndex))) {
        RefuseMove();
        return;
    }
    if (handleOtherPlayers) {
        Start(LeavingField(lastStartPoint));
        Start(EnteringField(playerIndex));
        const Ref<CourtPositioning> grid = occupancy();
        // Turns the index back into column and row: 13 at width 5 is column 3, row 2.
        if (grid && !playerIndex.border && grid->Width() > 0) {
            grid->GoToPosition(Owner(), playerIndex.positionIndex % grid->Width(),
                               playerIndex.positionIndex / grid->Width());
            leftCellInGrid_ = true;
        }
    }
    controller.botDirection = direction;
}

// The first answer is kept even when it is null, so a game without a grid is not searched again
// every frame.
Ref<CourtPositioning> NavigatePushField::occupancy() {
    if (!occupancyFetched_) {
        const Ref<MiniGame> game = miniGame();
        if (game) occupancy_ = game->Owner().Get<CourtPositioning>();
        occupancyFetched_ = true;
    }
    return occupancy_;
}

void NavigatePushField::HoldStartInGrid(courtPositionInfo start) {
    const Ref<CourtPositioning> grid = occupancy();
    if (grid && start.isSet() && !start.border) grid->StartPos(Owner(), start.positionIndex);
}

void NavigatePushField::NoteLandingInGrid() {
    const Ref<CourtPositioning> grid = occupancy();
    if (!grid || !playerController) return;
    if (playerController->WaitForIdle) {
        leftCellInGrid_ = true;
        return;
    }
    // Clears the flag as it reads it, so one flight reports one landing however many frames the
    // avatar stays down.
    if (!std::exchange(leftCellInGrid_, false)) return;
    // A place along the walls is off the grid: the player holds no cell there.
    grid->Landed(Owner(), playerIndex.border ? -1 : playerController->CellIndex);
}

// A place that is not available may be held by this very player, so the holder's ID is compared
// with its own. Places outside the grid count as free.
bool NavigatePushField::HeldByAnother(courtPositionInfo position) {
    const Ref<CourtPositioning> grid = occupancy();
    if (!grid || position.border || grid->Available(position.positionIndex)) return false;
    const int width = grid->Width();
    if (width <= 0 || position.positionIndex < 0 || position.positionIndex / width >= grid->Height()) return false;
    return grid->At(position.positionIndex % width, position.positionIndex / width).playerID !=
           grid->GetPlayerID(Owner());
}

void NavigatePushField::RefuseMove() {
    playerController->botDirection = Vec2(0);
    swipeList.clear();
    // Comes before `playerIndex` is put back, because the handler is to be told of the refused
    // place, not the start. An override finds `swipeList` already empty.
    HandleOtherPlayer(playerIndex);
    if (followTrail) followTrail->Points.clear();
    // Releases the latch, so a new path can be steered from this same landing without waiting for
    // another bounce.
    GaveDirection = false;
    checkingGroundPound = false;
    tap = eTapType::Single;
    playerIndex = lastStartPoint;
}

void NavigatePushField::HandleOtherPlayer(courtPositionInfo collideField) {
    DebugLog(fmt::format("CellID: {} is taken by a other player{}", collideField.positionIndex,
                         collideField.border ? " at a border." : "."));
}

Routine NavigatePushField::LeavingField(courtPositionInfo position) {
    const Ref<CourtPlacer> court = courtPlacer();
    if (!court || !position.isSet()) co_return;
    court->SetCellStateAdvanced(static_cast<int>(CellState::Leaving), position.positionIndex, position.border);
    co_await Seconds(CellStateTransitionTime);
    // The court is tested again because the wait lies between this and the first test.
    if (court) court->SetCellStateAdvanced(static_cast<int>(CellState::Empty), position.positionIndex, position.border);
}

Routine NavigatePushField::EnteringField(courtPositionInfo position) {
    const Ref<CourtPlacer> court = courtPlacer();
    if (!court || !position.isSet()) co_return;
    court->SetCellStateAdvanced(static_cast<int>(CellState::Entering), position.positionIndex, position.border);
    co_await Seconds(CellStateTransitionTime);
    if (court) {
        // No timer ends this mark; it stays until a later `LeavingField` empties the place or
        // something else sets its state.
        court->SetCellStateAdvanced(static_cast<int>(CellState::Occupied), position.positionIndex, position.border);
    }
}

// Called once a frame while airborne and armed. The first call presses the action button, the
// second presses again and starts the hold, and the third disarms and lowers the tap to single.
// `isGroundPounding` stays set after that, until `HoldAtPeak` clears it.
void NavigatePushField::CheckGroundPound() {
    if (JumpState > 1) {
        checkingGroundPound = false;
        JumpState = 0;
        tap = eTapType::Single;
        return;
    }
    isGroundPounding = true;
    playerController->ActionButtonPush();
    if (JumpState == 1) Start(HoldAtPeak());
    ++JumpState;
}

Routine NavigatePushField::HoldAtPeak() {
    float elapsed = 0;
    // Every wait gives up once the whole sequence has taken `errorChargeTime`.
    const auto going = [&] { return elapsed < errorChargeTime && playerController; };
    const auto jumping = [&] { return playerController->WaitForIdle; };
    isGroundPounding = true;
    holdingAtPeak_ = true;
    // With the 0.06 added, the default `chargeHeight` of 3 is reached when the avatar's centre is
    // 2.94 metres above the court.
    while (going() && playerController->AvatarCenter().y - courtHeight() + kFeetOverBed < chargeHeight) {
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    // The button is held and pressed anew each frame until the avatar is down. The hold is let go
    // only after the next wait, once it is in the air again or time has run out.
    while (going() && jumping()) {
        playerController->ActionButtonHold = true;
        playerController->ActionButtonPush();
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    while (going() && !jumping()) {
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    if (playerController) playerController->ActionButtonHold = false;
    while (going() && jumping()) {
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    // Reached after the landing that follows, and also when the waits gave up, since each loop
    // then falls through at once.
    if (handleOtherPlayers) DoGroundPoundToPlayers();
    isGroundPounding = false;
    holdingAtPeak_ = false;
}

void NavigatePushField::DoGroundPoundToPlayers() {
    // Searched for at the first pound and then kept. The list holds this navigator too, hence the
    // test against `this` below.
    if (players.empty()) {
        players = Scenes::FindAll<NavigatePushField>();
        Log::Info("Updating player array");
    }
    const Vec3 here = relativePlayerPosition();
    for (const Ref<NavigatePushField>& player : players) {
        if (!player || &*player == this) continue;
        // Each position is brought down to its court's height, so with both on one level only the
        // distance across the court counts, and players in mid-air are hit as well. An offset of 4
        // and 5 metres is about 6.4, inside the default 6.5.
        if (Distance(player->relativePlayerPosition(), here) <= poundRadius) {
            player->GroundPoundedByOtherPlayer();
            Log::Info("GroundPounded other player! @{}", player->Owner().Name());
        }
    }
}

}  // namespace hoplark
