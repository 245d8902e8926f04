#include "play/CourtBot.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/items/CoinBase.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

constexpr int kFramesPerTap = 3;
/// Game seconds that the bot waits for a raised jump to light the button before it gives the pound up.
constexpr float kPatienceForLight = 4;
/// Metres a frame that the avatar still rises by when the bot takes it to be at the top of its jump.
constexpr float kNearTheTop = 0.03f;

int Chebyshev(Vec2 a, Vec2 b) {
    return static_cast<int>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)));
}

}  // namespace

PlayerController* CourtBot::Controller() {
    if (!controller_) controller_ = Scenes::Find<PlayerController>();
    return controller_.Get();
}

CourtPlacer* CourtBot::Court() {
    if (!court_) court_ = Scenes::Find<CourtPlacer>();
    return court_.Get();
}

MiniGame* CourtBot::Game() {
    if (!game_) game_ = Scenes::Find<MiniGame>();
    return game_.Get();
}

void CourtBot::Step() {
    Decide();
    if (Controller()) lastFeet_ = controller_->FeetAboveBed();
    driver_.Step();
}

void CourtBot::Play(float seconds) {
    for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) Step();
}

void CourtBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
}

void CourtBot::LetGo() {
    Steer(Vec2(0));
    ReleaseButton();
    plan_ = Plan::Hop;
}

void CourtBot::Steer(Vec2 step) {
    Vec2 stick{0};
    if (step != Vec2(0) && Controller()) {
        // Whatever turn or flip the scene gives the stick, the direction that the controller reads as this step.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float bearing = Radians(45.f * static_cast<float>(eighth));
            const Vec2 candidate{std::sin(bearing), std::cos(bearing)};
            if (controller_->SnapStick(candidate) == step) stick = candidate;
        }
    }
    if (stick == stick_) return;
    stick_ = stick;
    driver_.Post({.kind = Kind::Stick, .position = stick});
}

void CourtBot::HoldButton() {
    releaseIn_ = 0;
    if (held_) return;
    held_ = true;
    driver_.Post({Kind::KeyDown, Key::Space});
}

void CourtBot::ReleaseButton() {
    releaseIn_ = 0;
    if (!held_) return;
    held_ = false;
    driver_.Post({Kind::KeyUp, Key::Space});
}

void CourtBot::TapButton() {
    HoldButton();
    releaseIn_ = kFramesPerTap;
}

bool CourtBot::ButtonLit() {
    const Ref<Animator>& button = controller_->ActionButtonAnimation;
    return button && button->GetBool("HeightReached");
}

bool CourtBot::LitAtTheTop() {
    return Controller() && ButtonLit() && controller_->FeetAboveBed() - lastFeet_ < kNearTheTop;
}

void CourtBot::Decide() {
    if (releaseIn_ > 0 && --releaseIn_ == 0) ReleaseButton();
    PlayerController* player = Controller();
    MiniGame* game = Game();
    if (!player || !game || !Court() || game->GameState != MiniGame::eGameStates::Play || game->IsPaused()) {
        LetGo();
        return;
    }
    using State = PlayerController::eStates;
    switch (plan_) {
        case Plan::Hop:
            // One pound a cell: if it left the items there, another would too.
            if (habits_.keepPounding || (habits_.poundWhenNear > 0 && player->CellPos != poundedCell_ &&
                                         ItemsAround(player->CellPos) >= habits_.poundWhenNear)) {
                poundedCell_ = player->CellPos;
                plan_ = Plan::RaiseJump;
                planTime_ = 0;
            } else if (habits_.hop) {
                Steer(StepToNearestItem());
            }
            break;
        case Plan::RaiseJump:
            // A press while low in a jump in place makes the next jump the highest, the only one that lights the
            // button.
            Steer(Vec2(0));
            if (player->State == State::Jump && player->UpForce() >= player->JumpPower2th) {
                plan_ = Plan::AwaitLight;
            } else if (player->State == State::Jump && player->WaitForIdle && !player->ActionButtonPressed &&
                       player->FeetAboveBed() <= player->LowPowerJumpError) {
                TapButton();
                plan_ = Plan::AwaitLight;
            }
            break;
        case Plan::AwaitLight:
            // The button lights on the way up, some way below where a press can begin the charge: a player who
            // pressed at once would spend the jump's one press for nothing, so the bot waits for the top.
            Steer(Vec2(0));
            if (LitAtTheTop()) {
                HoldButton();
                plan_ = Plan::Charge;
            }
            break;
        case Plan::Charge:
            if (player->ActionPower >= 1 || !player->ActionCharge) {
                if (player->ActionPower >= 1) ++pounds_;
                ReleaseButton();
                plan_ = Plan::Hop;
            }
            break;
    }
    planTime_ += kFrameSeconds;
    if ((plan_ == Plan::RaiseJump || plan_ == Plan::AwaitLight) && planTime_ > kPatienceForLight) plan_ = Plan::Hop;
}

Vec2 CourtBot::CellOf(Vec3 point) {
    const CourtPlacer& court = *Court();
    int nearest = 0;
    float best = INFINITY;
    for (int index = 0; index < court.CellCount(); ++index) {
        const Vec3 cell = court.CellPositions[index];
        const float distance = (cell.x - point.x) * (cell.x - point.x) + (cell.z - point.z) * (cell.z - point.z);
        if (distance < best) best = distance, nearest = index;
    }
    return {static_cast<float>(nearest % court.Width()), static_cast<float>(nearest / court.Width())};
}

Vec2 CourtBot::StepToNearestItem() {
    const PlayerController& player = *controller_;
    const Vec2 here = player.CellPos;
    // The cell that a hop is landing on holds an item that the landing takes; look past it.
    const bool landingHere = player.WaitForIdle && player.State != PlayerController::eStates::Jump;
    Vec2 target = here;
    std::pair<int, float> best{INT32_MAX, 0};
    for (const cCurrentItems& listed : court_->CurrentItems) {
        if (!listed.item || (listed.coinBase && (listed.coinBase->isPickedUp || listed.coinBase->Disabled))) continue;
        const Vec2 cell = CellOf(listed.item->Position());
        if (landingHere && cell == here) continue;
        const std::pair<int, float> distance{Chebyshev(cell, here), Length(cell - here)};
        if (distance < best) best = distance, target = cell;
    }
    const auto towards = [](float from, float to) { return to > from ? 1.f : to < from ? -1.f : 0.f; };
    return {towards(here.x, target.x), towards(here.y, target.y)};
}

int CourtBot::ItemsAround(Vec2 cell) {
    int count = 0;
    for (const cCurrentItems& listed : court_->CurrentItems) {
        if (!listed.item || (listed.coinBase && (listed.coinBase->isPickedUp || listed.coinBase->Disabled))) continue;
        if (Chebyshev(CellOf(listed.item->Position()), cell) <= 1) ++count;
    }
    return count;
}

}  // namespace hoplark
