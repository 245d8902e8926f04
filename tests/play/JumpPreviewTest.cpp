#include "minigame/court/ReactionTrampoline.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using JumpPreview = CourtGameTest;

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// How far the bed nearest a point gives now, in its own units.
float SagNear(Vec3 point) {
    float nearest = 1e9f, sag = 0;
    for (const Ref<ReactionTrampoline>& bed : Scenes::FindAll<ReactionTrampoline>()) {
        const float distance = Distance(bed->Owner().Position(), point);
        if (distance >= nearest || bed->Vertices().empty()) continue;
        nearest = distance;
        sag = 0;
        for (size_t i = 0; i < bed->Vertices().size(); ++i) {
            sag = std::max(sag, std::abs(bed->Vertices()[i].z - bed->RestVertices()[i].z));
        }
    }
    return sag;
}

TEST_F(JumpPreview, TheDressedAvatarSagsTheBedsItLandsOnAndStaysWithinTheDrawingBudget) {
    Driver& game = LaunchIntoPlay("JumpPreview");
    PlayerController& player = Jumper();
    float deepest = 0;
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

}  // namespace
}  // namespace hoplark
