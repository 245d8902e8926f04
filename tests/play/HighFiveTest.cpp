/*
 * Plays the high five from the lobby and from its own scene, and checks the picture, the sound,
 * the clothes and the input while it runs. A run starts with ActivateHighFiveSequence, shows once
 * the connector exists and "Stage" is active, and is over when the handler's isBusy falls. The
 * tests wait on those states rather than on fixed times, and only then look at the figures or the
 * lobby, since dressing and fading take a while.
 */
#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/LobbyMusic.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "play/LobbyVisit.h"
#include "social/highfive/HighFiveHandler.h"
#include "social/highfive/HighFiveHandler_Connector.h"

namespace hoplark {
namespace {

// Limits for the whole picture, measured once in mid-run and once just after the slap, when the
// puff is showing too.
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// Another visitor of the park, as the friends panel hands over their look.
CustomizationSet OtherPlayer() {
    // The second runner is later searched for BW_Party and HW_HairBunches, so a change of clothes
    // here must be made in those checks as well.
    CustomizationSet look;
    look.FromXML(
        "<Bodywear>BW_Party</Bodywear> <BodyColor>C68642</BodyColor> <Headwear>HW_HairBunches</Headwear> "
        "<HeadwearColor>1C1C1C</HeadwearColor> <Eyes>EY_AvatarEye00</Eyes> <EyesColor>5D4037</EyesColor> "
        "<EyeLashes>1</EyeLashes>");
    return look;
}

struct HighFiveScene : LobbyVisit {
    /// The outfit on a figure's body, by its product's name.
    static std::string Outfit(Node& figure) {
        // A figure without a "Body" node gives an empty name, which fails a comparison with an
        // expected outfit instead of stopping the test on a null reference.
        const Ref<Node> body = figure.FindNamed("Body");
        return body ? AvatarParts::ProductName(*body->Get<SkinnedMeshRenderer>(), AvatarParts::kOutfitMaterial) : "";
    }
    static void WaitForTheRun(Driver& game) {
        // The connector may still exist from an earlier run, but the stage is inactive between
        // runs, so this also waits properly for a second one.
        game.WaitUntil([] { return HighFiveHandler_Connector::Instance() && Named("Stage").IsActive(); }, "the stage");
        // Clothes are put on over several frames; an outfit read before this could still be the
        // previous one.
        game.WaitUntil([] { return CharacterCustomizer::Instance()->IsFinished(); }, "the dressing");
    }
};

TEST_F(HighFiveScene, TwoDressedFiguresRunAndSlapHandsOnTheirStageAndTheLobbyComesBack) {
    Open();
    HighFiveHandler& handler = *HighFiveHandler::Instance();
    // Taken before the sequence starts, as the same camera must be found switched off during the
    // run and on again after it.
    const Ref<Camera> lobbyCamera = Camera::Main();
    handler.ActivateHighFiveSequence(CharacterCustomizer::Instance()->playerCustomization, OtherPlayer());

    driver->WaitUntil([] { return HighFiveHandler_Connector::Instance() && Named("Stage").IsActive(); }, "the stage");
    EXPECT_FALSE(lobbyCamera->IsEnabled());
    SoundPoolManager& sounds = *SoundPoolManager::GetInstance();
    // Songs are numbered from 1, as in "LobbyMusic1", and any one of them playing counts.
    const auto lobbySong = [&] {
        for (int song = 1; song <= LobbyMusic::LOBBYMUSICAMOUNT; ++song) {
            if (sounds.isPlaying("LobbyMusic" + std::to_string(song))) return true;
        }
        return false;
    };
    // Only the new music is checked here: the lobby's is still fading and is not expected to be
    // silent until the slap.
    EXPECT_TRUE(sounds.isPlaying("HighFiveMusic"));
    driver->Wait(0.8f);
    Picture("highfive-run.png");
    const Driver::Stats running = driver->Measure();
    EXPECT_LT(running.triangles, kTriangleBudget);
    EXPECT_LT(running.draws, kDrawBudget);

    driver->WaitUntil([] { return Named("Puff").IsActive(); }, "the slap");
    EXPECT_LT(Time::Scale(), 0.5f) << "the slap falls in the slow motion";
    EXPECT_TRUE(sounds.isPlaying("HighFiveHit"));
    EXPECT_FALSE(lobbySong()) << "the lobby's music has faded out for the high five's";
    driver->Wait(0.03f);
    Picture("highfive-hit.png");
    const Driver::Stats hit = driver->Measure();
    EXPECT_LT(hit.triangles, kTriangleBudget);
    EXPECT_LT(hit.draws, kDrawBudget);

    // The comparison is exact, so the slow motion has to end by setting the scale to 1 and not
    // merely close to it.
    driver->WaitUntil([] { return Time::Scale() == 1; }, "the end of the slow motion");
    driver->Wait(0.4f);
    Picture("highfive-after.png");

    driver->WaitUntil([&] { return !handler.isBusy; }, "the end of the high five", 10);
    EXPECT_TRUE(lobbyCamera->IsEnabled());
    EXPECT_FALSE(Named("Stage").IsActive());
    driver->Wait(1);
    Picture("highfive-lobby.png");
    EXPECT_TRUE(lobbySong()) << "the lobby's music is back";
    EXPECT_TRUE(Avatar().Get<LobbyCharacterController>()->IsControllable());
}

TEST_F(HighFiveScene, EachRunnerWearsItsPlayersLookAndTheLobbyBehindTheStageTakesNoInput) {
    Open();
    HighFiveHandler& handler = *HighFiveHandler::Instance();
    CustomizationSet own;
    own.FromXML("<Bodywear>BW_Football</Bodywear> <Headwear>HW_BobbleHat</Headwear>");
    const std::string ownOutfit = "BW_Football";
    handler.ActivateHighFiveSequence(own, OtherPlayer());
    WaitForTheRun(*driver);
    Node& runner1 = Named("Runner1");
    Node& runner2 = Named("Runner2");
    EXPECT_EQ(Outfit(runner1), ownOutfit);
    EXPECT_TRUE(runner1.FindNamed("HW_BobbleHat"));
    EXPECT_EQ(Outfit(runner2), "BW_Party");
    EXPECT_TRUE(runner2.FindNamed("HW_HairBunches"));

    // The stick, Submit beside the check-in desk and a tap on the hall, all while the run plays.
    const Vec3 standing = Avatar().Position();
    // The same push is repeated after the run, where it must carry the avatar more than 0.5; that
    // shows the stillness here comes from blocked input and not from too short a push.
    driver->Stick({0, 1}, 0.6f);
    driver->Press(Key::Space);
    driver->Press(Key::Return);
    driver->Touch({640, 360});
    // Checking only after the end also catches input that was held back during the run and acted
    // on later.
    driver->WaitUntil([&] { return !handler.isBusy; }, "the end of the high five", 10);
    EXPECT_LT(Distance(Avatar().Position(), standing), 0.05f) << "the hidden avatar did not walk";
    EXPECT_FALSE(Named("UI").Get<UIManager>()->IsDialogueActive()) << "no dialogue began behind the stage";

    // Back in the lobby the stick walks again.
    driver->Stick({0, 1}, 0.6f);
    EXPECT_GT(Distance(Avatar().Position(), standing), 0.5f);

    // The next with no looks: both bare, with nothing left of the last one's clothes.
    handler.ActivateHighFiveSequence(std::nullopt, std::nullopt);
    WaitForTheRun(*driver);
    // The runners are still the nodes found in the first run, so this relies on the stage being
    // kept and reused between runs.
    EXPECT_NE(Outfit(runner1), ownOutfit);
    EXPECT_NE(Outfit(runner2), "BW_Party");
    EXPECT_FALSE(runner1.FindNamed("HW_BobbleHat"));
    EXPECT_FALSE(runner2.FindNamed("HW_HairBunches"));
    // A bare body's material name is not spelled out here; it is enough that both figures show the
    // same one and neither shows its former outfit.
    EXPECT_EQ(Outfit(runner1), Outfit(runner2));
    Picture("highfive-bare.png");
    driver->WaitUntil([&] { return !handler.isBusy; }, "the end of the bare high five", 10);
}

TEST_F(HighFiveScene, OpenedOnItsOwnTheStagePlaysOneRunAndGoesIntoTheLobby) {
    Launch("HighFive");
    // No handler is called in this test: the scene has to start and dress its run by itself.
    WaitForTheRun(*driver);
    EXPECT_TRUE(Named("Camera").Get<Camera>()->IsEnabled()) << "the stage's camera shows the run";
    EXPECT_TRUE(SoundPoolManager::GetInstance()->isPlaying("HighFiveMusic"));
    driver->WaitForScene("Lobby");
}

}  // namespace
}  // namespace hoplark
