#include <cstdlib>

#include "engine/physics/Collider.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/AvatarHitCalculator.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using JumpPreview = CourtGameTest;

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// How far the bed nearest a point gives now, in its own units.
float SagNear(Vec3 point) {
    // The sag belongs to the nearest bed alone and starts again at 0 whenever a nearer one turns
    // up: a bed 3 away sagging 0.4, then one 1 away sagging 0.1, gives 0.1. With no bed that has
    // vertices the result is 0.
    float nearest = 1e9f, sag = 0;
    for (const Ref<ReactionTrampoline>& bed : Scenes::FindAll<ReactionTrampoline>()) {
        const float distance = Distance(bed->Owner().Position(), point);
        if (distance >= nearest || bed->Vertices().empty()) continue;
        nearest = distance;
        sag = 0;
        for (size_t i = 0; i < bed->Vertices().size(); ++i) {
            // The largest shift of a vertex along the bed's own z counts, in either direction, so
            // a bed swinging back past its rest shape also gives a value.
            sag = std::max(sag, std::abs(bed->Vertices()[i].z - bed->RestVertices()[i].z));
        }
    }
    return sag;
}

TEST_F(JumpPreview, TheDressedAvatarSagsTheBedsItLandsOnAndStaysWithinTheDrawingBudget) {
    Driver& game = LaunchIntoPlay("JumpPreview");
    PlayerController& player = Jumper();
    float deepest = 0;
    // Two seconds of play, sampled at every sixtieth, because the bed springs back and a single
    // look could miss its lowest point.
    for (int frame = 0; frame < 120; ++frame) {
        game.Wait(1.f / 60);
        deepest = std::max(deepest, SagNear(player.AvatarCentre()));
    }
    EXPECT_GT(deepest, 0.1f) << "the bed gives under a landing";
    game.Stick({1, 0}, 0.6f);
    game.Wait(0.5f);
    const Driver::Stats stats = game.Measure();
    EXPECT_LE(stats.triangles, kTriangleBudget);
    EXPECT_LE(stats.draws, kDrawBudget);
}

TEST_F(JumpPreview, ThroughTheIntroTheAvatarsShapeIsTheOneOnItsHipsAndInPlayItsOwn) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("JumpPreview", options);
    // Found while it may still be inactive, since the wait below is for it to become active.
    Node& follower = Named("IntroShape");
    game.WaitUntil([&] { return follower.IsActive(); }, "the intro");
    game.Wait(0.5f);
    const Ref<Node> hips = Jumper().HipJoint;
    ASSERT_TRUE(hips);
    EXPECT_LT(Distance(follower.Position(), hips->Position()), 0.01f);
    // The two shapes take turns: during the intro the player's own capsule is off while the
    // follower stands in for it, and in play it is the other way round.
    EXPECT_FALSE(Named("Player").Get<CapsuleCollider>()->IsEnabled());
    EXPECT_GT(SagNear(Jumper().AvatarCentre()), 0.02f) << "the bed gives under the stand-in";
    game.WaitUntil([this] { return Jumper().State == PlayerController::eStates::Jump; }, "play");
    game.Wait(0.1f);
    EXPECT_FALSE(follower.IsActive());
    EXPECT_TRUE(Named("Player").Get<CapsuleCollider>()->IsEnabled());
}

TEST_F(JumpPreview, ABallsHitFlingsTheAvatarOffACellAndTheEndScreenFollowsItsLanding) {
    Driver& game = LaunchIntoPlay("JumpPreview");
    // With HOPLARK_PICTURES set to a folder, keeps a picture of the flight and of the landing there.
    const auto picture = [&](const char* name) {
        if (const char* folder = std::getenv("HOPLARK_PICTURES"))
            game.Screenshot(std::filesystem::path(folder) / fmt::format("hit-{}.png", name));
    };
    // The hit is given only after a landing, so that the starting position is that of an avatar on
    // a cell.
    game.WaitUntil([this] { return !Jumper().WaitForIdle; }, "a landing");
    const Vec3 from = Jumper().Avatar->Position();
    // As a ball flying across the court towards +x would.
    Named("Jumper").Get<AvatarHitCalculator>()->Hit(Named("Player"), 90);
    // The knock shows as the Hop state; waiting for it first makes sure that the landing awaited
    // next is the one after the hit.
    game.WaitUntil([this] { return Jumper().State == PlayerController::eStates::Hop; }, "the knock");
    game.Wait(0.3f);
    picture("flying");
    game.WaitUntil([this] { return Jumper().EndPosition; }, "the landing");
    picture("landed");
    EXPECT_GT(Distance(Jumper().Avatar->Position(), from), 2.f) << "a cell away";
    // By the landing the game must already have left play, before the end screen's text comes up.
    EXPECT_NE(MiniGame::GetInstance()->GameState, MiniGame::eGameStates::Play);
    game.WaitForText("Tap to continue");
    picture("end");
}

}  // namespace
}  // namespace hoplark
