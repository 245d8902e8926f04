#include "minigame/court/ReactionTrampoline.h"
#include "minigame/player/PlayerController.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

using JumpPreview = PlayTest;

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
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("JumpPreview", options);
    PlayerController& player = *Named("Jumper").Get<PlayerController>();
    game.WaitUntil([&] { return player.State == PlayerController::eStates::Jump; }, "play");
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
