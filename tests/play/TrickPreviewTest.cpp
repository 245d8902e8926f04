#include "engine/animation/Animator.h"
#include "engine/ui/text/Label.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

/// The preview of the tricks, played with a finger: each swipe's direction picks its trick from the avatar's own
/// machine, and a quick second swipe fails it.
struct TrickPreview : CourtGameTest {
    Driver& game() { return *driver; }
    static PlayerControllerTrickJump& Tricks() { return *PlayerControllerTrickJump::GetInstance(); }
    static Animator& Machine() { return *Tricks().AvatarAnimation; }
    static bool Plays(std::string_view state) {
        return Machine().CurrentState(0).IsName(state) || Machine().NextState(0).IsName(state);
    }
    static std::string Banner() { return Named("TrickBanner").Get<Label>()->Text; }

    void Swipe(Vec2 from, Vec2 to) {
        game().Post({.kind = Kind::FingerDown, .position = from});
        game().Step();
        for (int frame = 1; frame <= 5; ++frame) {
            game().Post({.kind = Kind::FingerMove, .position = Lerp(from, to, static_cast<float>(frame) / 5)});
            game().Step();
        }
        game().Post({.kind = Kind::FingerUp, .position = to});
        game().Step();
    }
    /// Just after the avatar leaves the bed.
    void TakeOff() {
        game().WaitUntil([] { return Tricks().AnimationStartTime > 0.2f; }, "a jump under way");
        game().WaitUntil([] { return Tricks().AnimationStartTime < 0.05f; }, "a take-off");
    }
};

TEST_F(TrickPreview, ASwipeForcesTheTrickOfItsDirectionAndAQuickSecondOneFailsIt) {
    LaunchUntilPlay("TrickPreview");

    struct Case {
        Vec2 to;
        const char* trick;
        const char* banner;
    };
    // Screen y runs up: the first swipe goes up the screen.
    for (const Case& c : {Case{{640, 610}, "FrontFlip", "Front Flip"}, Case{{890, 360}, "CartWheel", "Cartwheel"},
                          Case{{640, 110}, "BackFlip", "Back Flip"}, Case{{460, 540}, "Helicopter", "Helicopter"}}) {
        SCOPED_TRACE(c.trick);
        TakeOff();
        Swipe({640, 360}, c.to);
        game().Step();
        EXPECT_TRUE(Plays(c.trick));
        EXPECT_EQ(Banner(), c.banner);
        // The blend back begins in the air, and by the next take-off the jump clip is all that plays.
        game().WaitUntil([] { return Tricks().IsBlending(); }, "the blend back");
        EXPECT_GT(Tricks().JumpPercentage(), 0.2f);
        TakeOff();
        EXPECT_TRUE(Machine().CurrentState(0).IsName(Tricks().currentJumpAnimation));
        EXPECT_FALSE(Machine().IsInTransition(0));
    }

    TakeOff();
    Swipe({640, 360}, {640, 610});
    game().Wait(0.1f);
    Swipe({640, 360}, {890, 360});
    EXPECT_TRUE(Tricks().FailTrick);
    EXPECT_EQ(Banner(), "Wobble!");
    game().Wait(0.3f);
    EXPECT_TRUE(Plays("FailState"));
    TakeOff();
    EXPECT_FALSE(Tricks().FailTrick);
    Picture("trick-preview.png");
}

}  // namespace
}  // namespace hoplark
