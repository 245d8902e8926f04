#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/LobbyMusic.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "play/LobbyVisit.h"
#include "social/highfive/HighFiveHandler.h"
#include "social/highfive/HighFiveHandler_Connector.h"

namespace hoplark {
namespace {

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// Another visitor of the park, as the friends panel hands over their look.
CustomizationSet OtherPlayer() {
    CustomizationSet look;
    look.FromXML(
        "<Bodywear>BW_Party</Bodywear> <BodyColor>C68642</BodyColor> <Headwear>HW_HairBunches</Headwear> "
        "<HeadwearColor>1C1C1C</HeadwearColor> <Eyes>EY_AvatarEye00</Eyes> <EyesColor>5D4037</EyesColor> "
        "<EyeLashes>1</EyeLashes>");
    return look;
}

struct HighFiveScene : LobbyVisit {};

TEST_F(HighFiveScene, TwoDressedFiguresRunAndSlapHandsOnTheirStageAndTheLobbyComesBack) {
    Open();
    HighFiveHandler& handler = *HighFiveHandler::Instance();
    const Ref<Camera> lobbyCamera = Camera::Main();
    handler.ActivateHighFiveSequence(CharacterCustomizer::Instance()->playerCustomization, OtherPlayer());

    driver->WaitUntil([] { return HighFiveHandler_Connector::Instance() && Named("Stage").IsActive(); }, "the stage");
    EXPECT_FALSE(lobbyCamera->IsEnabled());
    SoundPoolManager& sounds = *SoundPoolManager::GetInstance();
    const auto lobbySong = [&] {
        for (int song = 1; song <= LobbyMusic::LOBBYMUSICAMOUNT; ++song) {
            if (sounds.isPlaying("LobbyMusic" + std::to_string(song))) return true;
        }
        return false;
    };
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

}  // namespace
}  // namespace hoplark
