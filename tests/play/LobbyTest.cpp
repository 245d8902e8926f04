#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "lobby/camera/SimpleCamera.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/world/LobbyCharacterController.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

struct Lobby : PlayTest {
    Driver& Open(std::string date = "") {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        if (!date.empty()) options.platform.virtualTime = CalendarTime::ParseIso(date);
        Driver& game = Launch("Lobby", options);
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        game.Wait(1);
        return game;
    }
    static Node& Avatar() { return Named("Player"); }
    static LobbyPath& Guide() { return *Named("Guide").Get<LobbyPath>(); }
    static ConversationPoint Point(std::string_view name) {
        return *Named("Talk").Get<ConversationPointCollection>()->GetPoint(name);
    }

    /// Pushes the stick, as a thumb would, towards a place on the floor as the camera shows it.
    void SteerTowards(Vec3 place) {
        const Node& camera = Camera::Main()->Owner();
        const Vec3 way = LobbyCharacterController::ProjectOnXZNormalized(place - Avatar().Position());
        const Vec2 stick{Dot(way, LobbyCharacterController::ProjectOnXZNormalized(camera.Right())),
                         Dot(way, LobbyCharacterController::ProjectOnXZNormalized(camera.Forward()))};
        driver->Post({.kind = InputEvent::Kind::Stick, .position = stick});
        driver->Step();
    }
};

TEST_F(Lobby, TheStickWalksTheAvatarFromTheDoorsAlongTheFootprintsToZovezeWithTheCameraBehind) {
    Open();
    const Vec3 cameraStart = Camera::Main()->Owner().Position();
    const Ref<Node> stand = Point("DodgeEm").WalkPosition;
    // The lobby's flow asks for the way when it sends the player to a game; here the test asks in its place.
    Guide().SetTarget(stand);
    driver->Wait(0.2f);
    const std::vector<Ref<Node>> prints = Guide().ShownFeet();
    ASSERT_GE(prints.size(), 10u) << "the trail from the doors";
    EXPECT_LT(Distance(prints.front()->Position(), stand->Position()), 1.5f);
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        driver->Screenshot(std::filesystem::path(folder) / "lobby-trail.png");

    Node& holder = *Avatar().At("Holder");
    float fastest = 0, farthestCamera = 0;
    for (int step = 0; step < 60 * 20 && Distance(Avatar().Position(), stand->Position()) > 0.5f; ++step) {
        const std::vector<Ref<Node>> shown = Guide().ShownFeet();
        SteerTowards(shown.size() < 2 ? stand->Position() : shown[shown.size() - 2]->Position());
        fastest = std::max(fastest, holder.Get<Animator>()->GetFloat("Forward"));
        const Vec3 camera = Camera::Main()->Owner().Position();
        farthestCamera = std::max(farthestCamera, Distance(camera, Avatar().Position() + 2.f * kUp));
    }
    driver->Post({InputEvent::Kind::Stick});
    driver->Step();
    EXPECT_LT(Distance(Avatar().Position(), stand->Position()), 0.6f)
        << "got stuck at x " << Avatar().Position().x << ", z " << Avatar().Position().z;
    EXPECT_GT(fastest, 3) << "the legs walk as fast as the avatar goes";
    EXPECT_LT(farthestCamera, 11.5f) << "it keeps up, at most 10 from the point it follows";
    EXPECT_GT(Camera::Main()->Owner().Position().z, cameraStart.z + 10) << "the camera came along";
    EXPECT_FALSE(Guide().HasPath()) << "the trail is gone on arrival";
    EXPECT_GT(Avatar().Get<LobbyCharacterController>()->DistanceTravelled(), 20);
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        driver->Screenshot(std::filesystem::path(folder) / "lobby-zoveze.png");
}

TEST_F(Lobby, AFingerHeldOnTheAvatarMakesItGiggleUntilLetGo) {
    Open();
    Animator& figure = *Avatar().At("Holder")->Get<Animator>();
    const Vec2 belly(Camera::Main()->WorldToScreen(Avatar().Position() + kUp));
    driver->Post({.kind = InputEvent::Kind::FingerDown, .position = belly});
    driver->Wait(1);
    EXPECT_TRUE(figure.GetBool("Giggle"));
    driver->Post({.kind = InputEvent::Kind::FingerUp, .position = belly});
    driver->Wait(0.7f);
    EXPECT_FALSE(figure.GetBool("Giggle"));
}

TEST_F(Lobby, EveryTalkSpotIsWithinTheDrawingBudgetInEachSeason) {
    for (const std::string date : {"2025-05-14T12:00", "2025-10-31T12:00", "2025-12-24T12:00"}) {
        SCOPED_TRACE(date);
        Open(date);
        auto& talk = *Named("Talk").Get<ConversationPointCollection>();
        auto& avatar = *Avatar().Get<LobbyCharacterController>();
        auto& camera = *Camera::Main()->Owner().Get<SimpleCamera>();
        for (const ConversationPoint& point : talk._conversationPoints) {
            SCOPED_TRACE(point.Name);
            avatar.WalkTo(point.WalkPosition, true);
            driver->Wait(2);
            const Driver::Stats following = driver->Measure();
            EXPECT_LT(following.triangles, kTriangleBudget);
            EXPECT_LT(following.draws, kDrawBudget);
            camera.StartConversation(point.CameraPosition, true);
            driver->Wait(0.1f);
            const Driver::Stats talking = driver->Measure();
            if (const char* folder = std::getenv("HOPLARK_PICTURES")) {
                driver->Screenshot(std::filesystem::path(folder) /
                                   fmt::format("{}-{}.png", date.substr(5, 5), point.Name));
            }
            EXPECT_LT(talking.triangles, kTriangleBudget);
            EXPECT_LT(talking.draws, kDrawBudget);
            camera.StopConversation();
            avatar.RegainControl();
        }
    }
}

}  // namespace
}  // namespace hoplark
