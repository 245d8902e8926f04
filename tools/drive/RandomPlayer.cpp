/*
 * Plays random moves through the driver, drawing kind, place, angle and length of each from one
 * seeded generator. The loop looks at the game between moves: while it is paused it spends its
 * turn on resuming, otherwise on a new move. Moves run frames as they go, and that is what brings
 * the deadline nearer.
 */
#include "drive/RandomPlayer.h"

#include "engine/input/Screen.h"
#include "engine/scene/Time.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

constexpr const char* kPauseButton = "PauseButton";
constexpr const char* kResumeButton = "Resume";

/// How often each move comes, out of the sum of them.
enum class MoveKind { Tap, Swipe, Drag, Stick, Press, Hold, Idle, Pause };
// In the order of `MoveKind`, since the drawn index is cast to it. They are shares of their sum,
// 102, not per cent: a tap comes 30 times in 102.
constexpr int kWeights[] = {30, 20, 6, 20, 10, 8, 5, 3};

bool Paused() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    return game && game->IsPaused();
}

}  // namespace

bool RandomPlayer::PlayUntil(const std::function<bool()>& done, float seconds) {
    const float end = Time::RealNow() + seconds;
    bool held = false;
    // `done` is asked before the clock, so it counts even with no time left. Neither is looked at
    // during a move, which may therefore overrun the deadline.
    while (!(held = done()) && Time::RealNow() < end) {
        if (Paused()) {
            TakeBackThePause();
        } else {
            Move();
        }
    }
    // Let go whatever the last move was; the step gives the game a frame with these events. `held`
    // dates from before that frame.
    driver_.Post({Kind::Stick});
    driver_.Post({Kind::KeyUp, Key::Space});
    driver_.Step();
    return held;
}

Vec2 RandomPlayer::AnyPlace() {
    const Vec2 size = Screen::Size();
    return {Between(0, size.x), Between(0, size.y)};
}

void RandomPlayer::Move() {
    ++moves_;
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    switch (static_cast<MoveKind>(pick(dice_))) {
        case MoveKind::Tap: driver_.Touch(AnyPlace()); break;
        case MoveKind::Swipe: {
            const Vec2 from = AnyPlace();
            const float angle = Between(0, 6.2832f);
            // The end may lie off the screen: 100 pixels leftwards from x = 10 ends at x = -90.
            const Vec2 to = from + Between(60, 400) * Vec2(std::cos(angle), std::sin(angle));
            driver_.Swipe(from, to, Between(0.05f, 0.3f));
            break;
        }
        case MoveKind::Drag: driver_.Swipe(AnyPlace(), AnyPlace(), Between(0.3f, 1.5f)); break;
        case MoveKind::Stick: {
            const float angle = Between(0, 6.2832f);
            driver_.Stick(Between(0.3f, 1) * Vec2(std::cos(angle), std::sin(angle)), Between(0.1f, 1.5f));
            break;
        }
        case MoveKind::Press: driver_.Press(Key::Space); break;
        case MoveKind::Hold:
            driver_.Post({Kind::KeyDown, Key::Space});
            driver_.Wait(Between(0.2f, 2));
            driver_.Post({Kind::KeyUp, Key::Space});
            driver_.Step();
            break;
        case MoveKind::Idle: driver_.Wait(Between(0.1f, 1.5f)); break;
        case MoveKind::Pause:
            if (!driver_.Offers(kPauseButton)) break;
            driver_.Tap(kPauseButton);
            break;
    }
}

void RandomPlayer::TakeBackThePause() {
    ++pauses_;
    driver_.Wait(Between(0.2f, 3));
    // The pause may have ended during the wait, or its button may not be touchable. A frame still
    // has to pass then.
    if (driver_.Offers(kResumeButton)) {
        driver_.Tap(kResumeButton);
    } else {
        driver_.Step();
    }
}

}  // namespace hoplark
