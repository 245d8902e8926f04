/*
 * Turns what the screen shows into moves on the court. Look, which the driver calls, notes the
 * fields that light during the show and afterwards ticks them off as they light again. Decide
 * reads that record and takes the player through a hop, a raised jump, the wait for the light, the
 * charge and the answer. Step runs Decide before the court bot, so the input chosen is carried out
 * in the same step. Both halves share sequence_ and next_, and next_ moves on when the field
 * lights, not when the button is released.
 */
#include "play/LarkManSaysBot.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/text/Label.h"
#include "games/larkmansays/LarkManSaysField.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

/// How tall a field's column stands, as a share of its full height, when the bot takes the field to have lit.
constexpr float kLitHeight = 1;
/// Game seconds that the bot gives a raised jump to light the button, and a pound to be answered.
constexpr float kPatience = 4;

PlayerController* Controller() {
    return Scenes::Find<PlayerController>().Get();
}

}  // namespace

LarkManSaysBot::LarkManSaysBot(Driver& driver)
    : driver_(driver), court_(driver, CourtBot::Habits{.hop = false, .poundWhenNear = 0}) {
    // The callback holds this bot's address, so the destructor must replace it with an empty one:
    // the driver outlives the bot.
    driver_.Watch([this] { Look(); });
}

LarkManSaysBot::~LarkManSaysBot() {
    driver_.Watch({});
}

std::string LarkManSaysBot::Prompt() {
    // Looked up again whenever the kept label is gone, as after a scene reload; with no such node
    // the prompt reads as empty.
    if (!prompt_) {
        if (const Ref<Node> node = Scenes::FindNamed("Prompt")) prompt_ = node->Get<Label>();
    }
    return prompt_ ? prompt_->Text : std::string();
}

void LarkManSaysBot::Look() {
    if (fields_.empty()) {
        // sequence_ stores indices into this list, so it is filled once and its order must not
        // change; lastHeights_ runs parallel to it.
        fields_ = Scenes::FindAll<LarkManSaysField>();
        lastHeights_.assign(fields_.size(), 0);
    }
    const std::string prompt = Prompt();
    const bool watching = prompt == "Watch!";
    // Clears on the change to "Watch!" alone; clearing on every look would drop the fields already
    // noted.
    if (watching && !watching_) sequence_.clear(), next_ = 0;
    watching_ = watching;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!fields_[i] || !fields_[i]->Owner().IsActive()) continue;
        const float height = fields_[i]->Owner().At("Column")->LocalScale().y;
        // Counts the crossing, not the height: 0.6 then 1 is a rise, 1 then 1 is not, and the
        // column must sink below 1 before it can count again.
        const bool rose = height >= kLitHeight && lastHeights_[i] < kLitHeight;
        lastHeights_[i] = height;
        if (!rose) continue;
        if (watching_) {
            sequence_.push_back(static_cast<int>(i));
        } else if (next_ < sequence_.size() && sequence_[next_] == static_cast<int>(i)) {
            // With three fields noted, the third match brings next_ to 3 and ends the round; later
            // lights are then ignored.
            if (++next_ == sequence_.size()) ++roundsDone_;
        }
    }
}

// Needs next_ within the sequence, which Decide checks first. With mistakes on, the first other
// active field is taken: 1 when 0 is right, 0 when 2 is right.
int LarkManSaysBot::Target() const {
    const int right = sequence_[next_];
    if (!mistakes) return right;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (static_cast<int>(i) != right && fields_[i]->Owner().IsActive()) return static_cast<int>(i);
    }
    return right;
}

void LarkManSaysBot::Step() {
    Decide();
    court_.Step();
}

void LarkManSaysBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    // Patience is counted in steps, 60 to the second, so 90 s allows 5400. A condition that
    // already holds takes no step.
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
}

void LarkManSaysBot::Decide() {
    PlayerController* player = Controller();
    const Ref<MiniGame> game = MiniGame::GetInstance();
    const bool myTurn = !watching_ && next_ < sequence_.size() && !Prompt().empty();
    if (!player || !game || game->GameState != MiniGame::eGameStates::Play || game->IsPaused() || !myTurn) {
        // Dropping the input and the plan here keeps a half-made pound from running on into a
        // pause or the next show.
        court_.LetGo();
        plan_ = Plan::Hop;
        return;
    }
    using State = PlayerController::eStates;
    planTime_ += kFrameSeconds;
    switch (plan_) {
        case Plan::Hop: {
            const Vec2 here = player->CellPos;
            const Vec2 there = court_.CellOf(fields_[static_cast<size_t>(Target())]->Owner().Position());
            // Gives the sign of the way on each axis: from (0, 2) to (1, 0) the stick points to
            // (1, -1), and on the right cell it rests.
            const auto towards = [](float from, float to) { return to > from ? 1.f : to < from ? -1.f : 0.f; };
            const Vec2 step{towards(here.x, there.x), towards(here.y, there.y)};
            court_.Steer(step);
            if (step == Vec2(0) && !player->WaitForIdle) plan_ = Plan::RaiseJump, planTime_ = 0;
            break;
        }
        case Plan::RaiseJump:
            court_.Steer(Vec2(0));
            // A jump that is strong enough needs no tap; a weaker one is raised by a tap when the
            // feet are close to the bed.
            if (player->State == State::Jump && player->UpForce() >= player->JumpPower2th) {
                plan_ = Plan::AwaitLight;
            } else if (player->State == State::Jump && player->WaitForIdle && !player->ActionButtonPressed &&
                       player->FeetAboveBed() <= player->LowPowerJumpError) {
                court_.TapButton();
                plan_ = Plan::AwaitLight;
            }
            break;
        case Plan::AwaitLight:
            if (court_.LitAtTheTop()) {
                court_.HoldButton();
                plan_ = Plan::Charge;
            }
            break;
        case Plan::Charge:
            // A charge also ends when the player stops charging before full power; the button is
            // let go either way, but only a full charge counts as a pound.
            if (player->ActionPower >= 1 || !player->ActionCharge) {
                if (player->ActionPower >= 1) ++pounds_;
                court_.ReleaseButton();
                plan_ = Plan::AwaitAnswer;
                planTime_ = 0;
            }
            break;
        case Plan::AwaitAnswer:
            // The pound lands on the next jump's way down; the field answers by lighting, or the prompt by "Oops!".
            if (!player->WaitForIdle && !player->LockControls) plan_ = Plan::Hop;
            break;
    }
    // RaiseJump and AwaitLight share one allowance, as the clock is not reset between them.
    // Running out goes back to Hop, which aims at the same field again.
    if (plan_ != Plan::Hop && plan_ != Plan::Charge && planTime_ > kPatience) plan_ = Plan::Hop;
}

}  // namespace hoplark
