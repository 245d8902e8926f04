#include "economy/EconomyTypes.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyTest.h"
#include "lobby/shop/PrizeVendor.h"

namespace hoplark {
namespace {

/// The vendor's screen of the lobby's content, alone: without a vendor client no play is paid, but the machine works.
struct PrizeVendorTest : LobbyTest {
    /// The handle turns round the middle of the screen; each canvas unit is a pixel.
    static constexpr Vec2 kCentre{PrizeVendor::kHandleCentreX, PrizeVendor::kHandleCentreY};
    static constexpr float kGrip = 120;  ///< how far from the middle the finger holds the handle

    PrizeVendorTest() { RegisterEconomyTypes(TypeRegistry::Current()); }

    void Open() {
        Show("- {name: Vendor, template: lobby/Vendor}");
        Named("Vendor").Get<Animator>()->Play("CenterPanelOpen");
        RunSeconds(0.5f);
        Named("Ask").SetActive(false);
        Named("Play").SetActive(true);
        Vendor().StartVendor();
        RunFrames();
    }
    static PrizeVendor& Vendor() { return On<PrizeVendor>("Vendor"); }
    static UiRect& Token() { return On<UiRect>("Token"); }
    static Vec2 OnHandle(float degrees) {
        const float radians = Radians(degrees);
        return kCentre + kGrip * Vec2(std::cos(radians), std::sin(radians));
    }
    /// A finger on the handle at one angle, moved in steps of at most 5 degrees to the other, and lifted.
    void Crank(float from, float to) {
        Down(OnHandle(from));
        const int steps = std::max(1, static_cast<int>(std::abs(to - from) / 5));
        for (int step = 1; step <= steps; ++step) MoveTo(OnHandle(from + (to - from) * step / steps));
        Up(OnHandle(to));
    }
    void InsertTheTokenWithTheMouse() {
        const Vec2 at = BoxOf("Token").Centre();
        Post({.kind = Kind::MouseMove, .position = at});
        Post({Kind::KeyDown, Key::MouseLeft});
        for (int step = 1; step <= 20; ++step) Post({.kind = Kind::MouseMove, .position = at - Vec2(0, step * 25.f)});
        Post({Kind::KeyUp, Key::MouseLeft});
    }
};

TEST_F(PrizeVendorTest, TheTokenFollowsTheFingerDownEasesBackWhenLetGoAndTheMouseDropsItIntoTheSlot) {
    Open();
    ASSERT_EQ(Vendor().State(), VendorState::Token);
    const Vec2 start = Token().Offset;
    const Vec2 at = BoxOf("Token").Centre();
    Down(at);
    MoveTo(at + Vec2(80, -150));
    EXPECT_EQ(Token().Offset, start + Vec2(0, -150)) << "up and down only";
    Up(at + Vec2(80, -150));
    RunSeconds(1);
    EXPECT_NEAR(Token().Offset.y, start.y, 1) << "back where it started";
    EXPECT_EQ(Vendor().State(), VendorState::Token);

    InsertTheTokenWithTheMouse();
    EXPECT_EQ(Vendor().State(), VendorState::Turn) << "the mouse's button holds the token as a finger does";
    EXPECT_EQ(Token().Offset, Vec2(0, PrizeVendor::kTokenInsertedY));
    EXPECT_TRUE(Named("TurnHint").IsActive());
    EXPECT_FALSE(Named("TokenHint").IsActive());
}

TEST_F(PrizeVendorTest, OnlyClockwiseTurnsOfTheHandleCountAndAFullTurnDropsTheCapsuleThatOpensOnceItLands) {
    Open();
    InsertTheTokenWithTheMouse();
    ASSERT_EQ(Vendor().State(), VendorState::Turn);

    struct Turn {
        float from, to, counted;
        const char* what;
    };
    const Turn turns[] = {
        {90, 0, 90, "a quarter turn clockwise"},
        {0, 90, 0, "back again counts nothing"},
        {10, -10, 15, "over the line to the right: the step across it counts nothing"},
        {-5, 5, 0, "over the line the other way: not nearly a whole turn"},
        {170, 95, 75, "lifted and held again, it goes on from where it was"},
    };
    float left = 360;
    for (const Turn& turn : turns) {
        Crank(turn.from, turn.to);
        left -= turn.counted;
        EXPECT_NEAR(Vendor().RotationAmount(), left, 0.1f) << turn.what;
    }
    EXPECT_NEAR(Named("Handle").LocalEuler().z, left, 0.1f);
    EXPECT_NEAR(Token().Offset.x, PrizeVendor::kTokenPushedX, 0.1f) << "the first half turn pushed the token in";
    EXPECT_NEAR(Named("Gate").Get<UiRect>()->Offset.x, 0, 0.1f);

    Crank(90, 90 - left - 30);
    ASSERT_EQ(Vendor().State(), VendorState::Waiting);
    Animator& capsule = *Named("Capsule").Get<Animator>();
    EXPECT_FALSE(capsule.CurrentState(0).IsTag("Idle")) << "the capsule is dropping";
    ASSERT_TRUE(RunUntil([&] { return capsule.CurrentState(0).IsTag("Idle"); }, 3)) << "and lands";
    ASSERT_TRUE(RunUntil([] { return Vendor().State() == VendorState::Done; }, 2));
    EXPECT_TRUE(Named("Prize").IsActive());
    EXPECT_FALSE(Named("Redo").IsActive()) << "no tokens for another go";
    EXPECT_FALSE(Named("Sell").IsActive());
}

}  // namespace
}  // namespace hoplark
