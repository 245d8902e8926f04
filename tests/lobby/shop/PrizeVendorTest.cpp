/*
 * Works the prize vendor's screen the way a player does: drag the token into the slot, turn the
 * handle clockwise through a full turn, and wait for the capsule to land and open. The state moves
 * from Token to Turn, Waiting and Done, and each step needs the one before it. The first fixture
 * shows the screen without a client, to test the machine alone; the second runs it over the
 * economy's clients with prices and prizes of its own, to test what is offered.
 */
#include "core/objects/ContactRelays.h"
#include "economy/EconomyTest.h"
#include "economy/EconomyTypes.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTest.h"
#include "lobby/shop/PrizeVendor.h"
#include "lobby/shop/VendorTuning.h"

namespace hoplark {
namespace {

/// The vendor's screen of the lobby's content, alone: without a vendor client no play is paid, but the machine works.
struct PrizeVendorTest : LobbyTest {
    /// The handle turns round the middle of the screen; each canvas unit is a pixel.
    static constexpr Vec2 kCentre{PrizeVendor::kHandleCentreX, PrizeVendor::kHandleCentreY};
    static constexpr float kGrip = 120;  ///< how far from the middle the finger holds the handle

    PrizeVendorTest() { RegisterEconomyTypes(TypeRegistry::Current()); }

    // There is no client to charge for a go, so the test swaps the Ask page for the Play page
    // itself and then starts the machine. The half second lets the panel finish opening, so that
    // positions read later are final.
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
    // Angles start at the right and grow anticlockwise with y upwards: 0 degrees is 120 units
    // right of the centre and 90 degrees is 120 above it. Turning clockwise therefore means going
    // to smaller angles.
    static Vec2 OnHandle(float degrees) {
        const float radians = Radians(degrees);
        return kCentre + kGrip * Vec2(std::cos(radians), std::sin(radians));
    }
    /// A finger on the handle at one angle, moved in steps of at most 5 degrees to the other, and lifted.
    void Crank(float from, float to) {
        Down(OnHandle(from));
        // Going from 90 to 0 takes 18 steps of 5 degrees. At least one step is made, so even a
        // tiny turn sends a move between press and release.
        const int steps = std::max(1, static_cast<int>(std::abs(to - from) / 5));
        for (int step = 1; step <= steps; ++step) MoveTo(OnHandle(from + (to - from) * step / steps));
        Up(OnHandle(to));
    }
    // Drags the token 20 * 25 = 500 units down. The first move, before the button goes down, puts
    // the pointer over the token, as a press carries no position of its own.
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
    // Moves 80 to the side as well as 150 down, to show that the sideways part is ignored.
    MoveTo(at + Vec2(80, -150));
    EXPECT_EQ(Token().Offset, start + Vec2(0, -150)) << "up and down only";
    Up(at + Vec2(80, -150));
    RunSeconds(1);
    EXPECT_NEAR(Token().Offset.y, start.y, 1) << "back where it started";
    EXPECT_EQ(Vendor().State(), VendorState::Token);

    InsertTheTokenWithTheMouse();
    EXPECT_EQ(Vendor().State(), VendorState::Turn) << "the mouse's button holds the token as a finger does";
    // The token sits exactly in the slot, wherever the drag ended.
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
    // From 10 to -10 there are four steps: 10 to 5 and 5 to 0, then the one across the line, then
    // -5 to -10. The three that stay on one side give 15. Going from -5 to 5, the angle may jump
    // from 355 to 0, which must not pass for 355 degrees clockwise.
    const Turn turns[] = {
        {90, 0, 90, "a quarter turn clockwise"},
        {0, 90, 0, "back again counts nothing"},
        {10, -10, 15, "over the line to the right: the step across it counts nothing"},
        {-5, 5, 0, "over the line the other way: not nearly a whole turn"},
        {170, 95, 75, "lifted and held again, it goes on from where it was"},
    };
    // RotationAmount is what is left of the turn, so it runs down: 360, 270, 270, 255, 255, 180.
    // Half the turn is done after the last row, which is what the token's push is checked against.
    float left = 360;
    for (const Turn& turn : turns) {
        Crank(turn.from, turn.to);
        left -= turn.counted;
        EXPECT_NEAR(Vendor().RotationAmount(), left, 0.1f) << turn.what;
    }
    EXPECT_NEAR(Named("Handle").LocalEuler().z, left, 0.1f);
    EXPECT_NEAR(Token().Offset.x, PrizeVendor::kTokenPushedX, 0.1f) << "the first half turn pushed the token in";
    EXPECT_NEAR(Named("Gate").Get<UiRect>()->Offset.x, 0, 0.1f);

    Node& close = *Named("Vendor").At("Window/Close");
    EXPECT_TRUE(close.IsActive());
    // With 180 left this turns from 90 to -120, 210 degrees in all. The extra 30 make up for the
    // step across the line to the right, which counts nothing.
    Crank(90, 90 - left - 30);
    ASSERT_EQ(Vendor().State(), VendorState::Waiting);
    EXPECT_FALSE(close.IsActive()) << "no way out while the capsule drops, or the prize paid would go unseen";
    Animator& capsule = *Named("Capsule").Get<Animator>();
    EXPECT_FALSE(capsule.CurrentState(0).IsTag("Idle")) << "the capsule is dropping";
    // The capsule is in a state tagged Idle only when it is at rest, so leaving that state and
    // coming back to it marks the drop and the landing. Done follows the landing, hence the second
    // wait.
    ASSERT_TRUE(RunUntil([&] { return capsule.CurrentState(0).IsTag("Idle"); }, 3)) << "and lands";
    ASSERT_TRUE(RunUntil([] { return Vendor().State() == VendorState::Done; }, 2));
    EXPECT_TRUE(close.IsActive()) << "back once the prize is shown";
    EXPECT_TRUE(Named("Prize").IsActive());
    EXPECT_FALSE(Named("Redo").IsActive()) << "no tokens for another go";
    EXPECT_FALSE(Named("Sell").IsActive());
}

/// The vendor's screen over the game's clients, with a prize table and prices of the test's own.
struct PrizeVendorOffer : EconomyTest {
    PrizeVendorOffer() { RegisterLobbyTypes(TypeRegistry::Current()); }

    // The tokens are given in a session that is stopped before the vendor's scene loads, so the
    // screen finds the balance already there. The tuning comes first of all, so both sessions run
    // with the test's prices.
    void Open(std::string_view vendorset, int tokens) {
        ServeVendorTuning(backend, content, vendorset);
        Play();
        Fund(0, tokens);
        Stop();
        Load(fmt::format("{}- {{name: Vendor, template: lobby/Vendor}}\n", kScene));
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Vendor().IsReady(); }));
        At("").Get<Animator>()->Play("CenterPanelOpen");
        RunSeconds(0.5f);
    }
    // An empty path stands for the screen itself, which the other helpers use to reach its own
    // components.
    static Node& At(std::string_view path) {
        const Ref<Node> screen = Scenes::FindNamed("Vendor");
        return path.empty() ? *screen : *screen->At(path);
    }
    static std::string Text(std::string_view path) { return At(path).Get<Label>()->Text; }
    static PrizeVendor& Screen() { return *At("").Get<PrizeVendor>(); }

    // A member and not a local of Open, so the folder with the tuning lasts as long as the test.
    TempFolder content;
};

TEST_F(PrizeVendorOffer, ABargainNamesBothPricesAndThePriceThatLeavesTheTokensIsTheOneCharged) {
    // 4 tokens lie between the reduced price of 3 and the list price of 5, so the result tells
    // which of the two is compared with the balance.
    Open("vendorset: {tokenCost: 5, tokenCostDiscounted: 3, prizes: [{chance: 1, product: 301}]}", 4);
    EXPECT_EQ(Text("Window/Body/Ask/Cost"), "Get an Epic outfit for a limited time at\nonly 3 instead of 5 Tokens!");
    EXPECT_EQ(Text("Window/Tokens/Reduce/Minus"), "-3<icon=token>");
    EXPECT_TRUE(At("Window/Body/Ask/Buttons/PlayVendor").IsActive());
    // Takes the place of the check that the Ask page triggers: with enough tokens it leads on to
    // the Play page.
    Screen().CheckForTokens(At("Window/Body/Ask/Check").Get<ExecuteEventOnTrigger>());
    EXPECT_TRUE(At("Window/Body/Play").IsActive()) << "4 tokens cover the bargain, though not the list price";
}

TEST_F(PrizeVendorOffer, AnEmptyMachineSaysSoAndOffersNoGoEvenToAPlayerWithTokens) {
    // 10 tokens cover the price of 3 easily, so the empty prize table is the one thing that can
    // keep the machine shut. Both prices are equal, so there is no bargain to announce either.
    Open("vendorset: {tokenCost: 3, tokenCostDiscounted: 3, prizes: []}", 10);
    EXPECT_EQ(Text("Window/Body/Ask/Cost"), Screen().emptyText);
    EXPECT_FALSE(At("Window/Body/Ask/Buttons/PlayVendor").IsActive());
    EXPECT_FALSE(At("Window/Body/Play/Prize/Buttons/Continue").IsActive());
    EXPECT_TRUE(At("Window/Body/Ask/Buttons/NotNow").IsActive()) << "the way out stays";
    // The check could lead to the Play page or to the one for too few tokens; with nothing to win
    // it must lead to neither and leave the player on Ask.
    Screen().CheckForTokens(At("Window/Body/Ask/Check").Get<ExecuteEventOnTrigger>());
    EXPECT_FALSE(At("Window/Body/Play").IsActive()) << "the machine stays shut";
    EXPECT_FALSE(At("Window/Body/NoTokens").IsActive());
    EXPECT_TRUE(At("Window/Body/Ask").IsActive());
}

}  // namespace
}  // namespace hoplark
