#include <cmath>

#include "backend/ProfileClient.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "lobby/camera/LobbyFirstPersonCamera.h"
#include "lobby/collectibles/Collectible.h"
#include "lobby/collectibles/CollectibleManager.h"
#include "platform/StoredSettings.h"
#include "play/GameRecords.h"
#include "play/LobbyVisit.h"
#include "progression/missions/MissionSteps.h"

namespace hoplark {
namespace {

constexpr float kLookDegreesPerPixel = 0.2f;             ///< of a right-button drag
constexpr float kAimed = 4;                              ///< degrees off the middle of the view that will do for a tap
constexpr int kMostTriangles = 60000, kMostDraws = 200;  ///< of a picture, for the software renderer
constexpr const char* kLitter = "LitterCollected";
constexpr const char* kLetters = "LettersCollected";

/// The lobby's hunts played by stick and mouse: the litter walked into, the letters tapped in first-person view.
class Hunts : public LobbyVisit {
protected:
    /// A player whom the tutorial has brought as far as the first-person view, back in the lobby after check-in.
    Driver& Visit() {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        options.platform.virtualTime = CalendarTime::FromUnixMs(VisitTime(visits_++));
        Driver& game = Launch("Lobby", options, [](Game&) { StoredSettings::Current().SetInt("FPSUnlocked", 1); });
        game.PointWithMouse(true);
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        game.WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
        if (DialogueSystem::GetGlobalBoolean(kFirstVisit)) {
            game.WaitForText("the bounciest place in town!");
            game.Tap("Next");
            game.WaitForText("It keeps bouncing.");
            game.Tap("Next");
            game.WaitForText("Type it in and tap OK.");
            game.Tap("Field");
            game.Type("Pia");
            game.Tap("AcceptName");
        }
        TalkThrough();
        game.WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "the intro");
        game.WaitUntil([] { return Missions().IsReady(); }, "the missions");
        game.Wait(1);
        return game;
    }
    int visits_ = 0;
    CalendarTime firstVisit_{2025, 5, 14, 12};  ///< a day of no season
    /// Each visit a little later than the one before, as the backend orders the writes by their time.
    int64_t VisitTime(int visit) const {
        constexpr int64_t kBetweenVisits = 10 * 60 * 1000;
        return firstVisit_.UnixMs() + kBetweenVisits * visit;
    }
    static CollectibleManager& Missions() { return *CollectibleManager::Instance(); }
    static LobbyFirstPersonCamera& Eyes() { return *Named("Eyes").Get<LobbyFirstPersonCamera>(); }
    static int Balance() { return ProfileClient::Instance()->Varoint().LarkBucks; }
    static std::vector<Ref<Node>> Lying(const char* spawner) {
        std::vector<Ref<Node>> shown;
        for (const Ref<Node>& pickUp : Named(spawner).At("ObjectCollection")->Children()) {
            if (pickUp->IsActive()) shown.push_back(pickUp);
        }
        return shown;
    }
    static std::string Local(const char* name) { return ProfileClient::Instance()->AccessVariable(name, "0")->value(); }
    void Settled() {
        driver->WaitUntil([] { return ProfileClient::Instance()->WaitingTransactions() == 0; }, "the backend");
    }

    /// Presses the right button, drags by so many pixels and lets go, as a player looks round on a desktop.
    void Look(Vec2 pixels) {
        const Vec2 from{640, 360};
        driver->Post({.kind = InputEvent::Kind::MouseMove, .position = from});
        driver->Post({InputEvent::Kind::KeyDown, Key::MouseRight});
        driver->Step();
        constexpr int kFrames = 12;
        for (int frame = 1; frame <= kFrames; ++frame) {
            driver->Post({.kind = InputEvent::Kind::MouseMove, .position = from + pixels * (float(frame) / kFrames)});
            driver->Step();
        }
        driver->Post({InputEvent::Kind::KeyUp, Key::MouseRight});
        driver->Wait(0.6f);
    }
    /// Turns the view until the letter is in the middle, then taps it with the mouse.
    void CatchLetter(const Ref<Node>& letter) {
        const Node& head = *Eyes().HeadCam();
        for (int turn = 0; turn < 8; ++turn) {
            const Vec3 way = head.DirectionToLocal(letter->Position() - head.Position());
            const float yaw = std::atan2(way.x, way.z) * 57.29578f;
            const float pitch = std::atan2(way.y, std::hypot(way.x, way.z)) * 57.29578f;
            if (std::abs(yaw) < kAimed && std::abs(pitch) < kAimed) break;
            Look(Vec2(yaw, pitch) / kLookDegreesPerPixel);
        }
        driver->Touch(Vec2(head.Get<Camera>()->WorldToScreen(letter->Position())));
        driver->Wait(0.7f);
    }
    void IntoFirstPerson() {
        driver->Tap("FirstPerson");
        driver->WaitUntil([] { return Eyes().IsLooking(); }, "the first-person view");
    }
    void OutOfFirstPerson() {
        driver->Tap("FirstPerson");
        driver->WaitUntil([] { return !Eyes().IsActive(); }, "the lobby's camera again");
    }
    /// No letter may turn up inside a sign or a prop of the hall, where it could hardly be seen; and each is within a
    /// tap's reach of the middle of the hall, where the player can walk.
    static void LetterSpotsAreClearAndWithinReach() {
        constexpr float kLetterReach = 0.6f;  ///< round a spot, that the letter fills as it turns
        std::vector<Ref<MeshRenderer>> scenery;
        for (const Ref<MeshRenderer>& renderer : Scenes::FindAll<MeshRenderer>()) {
            if (!renderer->Owner().Path().starts_with("Missions/")) scenery.push_back(renderer);
        }
        const Vec3 middle = Named("Missions").Position();
        ASSERT_TRUE(Navigation::FindPath(Avatar().Position(), middle)) << "the middle of the hall is walked on";
        const Vec3 eyes = middle + Named("Eyes").LocalPosition() + Vec3(0, Avatar().Position().y, 0);
        const float reach = Eyes().MaxDistanceCollectible;
        for (const Ref<Node>& spot : Named("LetterSpawner").At("LocationCollection")->Children()) {
            const Vec3 at = spot->Position();
            const Bounds letter{at - Vec3(kLetterReach), at + Vec3(kLetterReach)};
            for (const Ref<MeshRenderer>& renderer : scenery) {
                const Bounds piece = renderer->WorldBounds();
                const bool overlaps =
                    glm::all(glm::lessThan(letter.Min, piece.Max)) && glm::all(glm::lessThan(piece.Min, letter.Max));
                EXPECT_FALSE(overlaps) << spot->Name() << " is inside " << renderer->Owner().Path();
            }
            EXPECT_LT(Distance(eyes, at), reach - 1) << spot->Name() << " is out of reach";
        }
    }
    /// Every balance that the hunts touch agrees between the game and the backend, and so do the two variables.
    void ServerAgrees() {
        Settled();
        const OnServer server = OnServer::Read(dataFolder.Path(), GameType::DudezevAvez, GameDifficulty::Easy);
        const VarointData& local = ProfileClient::Instance()->Varoint();
        EXPECT_EQ(server.block.LarkBucks, local.LarkBucks);
        EXPECT_EQ(server.block.ExpPoints, local.ExpPoints);
        EXPECT_EQ(server.block.Level, local.Level);
        EXPECT_EQ(server.block.QuestCount, local.QuestCount) << "the quests' counters";
        for (const char* name : {kLitter, kLetters}) {
            const std::string kept = ServerVariable(dataFolder.Path(), name);
            EXPECT_EQ(kept.empty() ? "0" : kept, Local(name)) << name << ", never written, is the default on both";
        }
    }
};

TEST_F(Hunts, APlayerFillsTheCanByWalkingAndSpellsTheWordByTapsAndTheBackendAgreesAfterARestart) {
    Driver& game = Visit();
    const MissionTuning tuning = *MissionSteps::Tuning(*ProfileClient::Instance());
    const int start = Balance();
    ASSERT_EQ(Lying("LitterSpawner").size(), size_t(tuning.litterSpawnNb)) << "a fresh profile gets a full batch";
    ASSERT_EQ(Lying("LetterSpawner").size(), size_t(7));
    LetterSpotsAreClearAndWithinReach();
    Picture("hunts-lobby.png");
    EXPECT_LT(game.Measure().triangles, kMostTriangles);

    // The litter, piece by piece, nearest first.
    for (int piece = 0; piece < tuning.litterSpawnNb; ++piece) {
        std::vector<Ref<Node>> lying = Lying("LitterSpawner");
        ASSERT_FALSE(lying.empty());
        std::ranges::sort(lying, {}, [](const Ref<Node>& p) { return Distance(p->Position(), Avatar().Position()); });
        if (piece == 0) {
            // Up to the first piece, and on into it until the avatar grabs it on the move.
            WalkTo(lying.front(), 1.3f);
            Animator& body = *Avatar().At("Holder")->Get<Animator>();
            bool grabbed = false;
            for (int frame = 0; frame < 60 && !grabbed; ++frame) {
                SteerTowards(lying.front()->Position());
                grabbed = body.CurrentState(1).IsName("Grab");
            }
            EXPECT_TRUE(grabbed) << "the avatar grabs the piece";
            Picture("hunts-pick-up.png");
        }
        WalkTo(lying.front(), 0.2f);
        driver->WaitUntil([&] { return !lying.front()->IsActive(); }, "the piece to be picked up", 3);
        if (piece == 0) {
            // The can on the screen is the one that the season laid in its place, and it comes up.
            Node& place = Named("LitterDisplay");
            ASSERT_EQ(place.ChildCount(), 1);
            EXPECT_EQ(place.Child(0)->Name(), "DefaultCan");
            EXPECT_FALSE(place.Child(0)->Get<Animator>()->GetBool("Hide"));
        }
        if (piece == tuning.litterSpawnNb - 2) Picture("hunts-can.png");
    }
    driver->WaitUntil([] { return Missions().LitterCount() == 0; }, "the full can to pay");
    Picture("hunts-can-full.png");
    EXPECT_EQ(Balance(), start + tuning.litterRewardFull.larkBucks);

    // The letters, from the middle of the hall, where all are within reach.
    WalkTo(Named("Missions"), 0.6f);
    IntoFirstPerson();
    driver->Wait(0.5f);
    EXPECT_TRUE(Named("Look").IsActive() && !Named("AllFound").IsActive()) << "how to look round";
    Picture("hunts-first-person.png");
    const Driver::Stats looking = driver->Measure();
    EXPECT_LT(looking.triangles, kMostTriangles);
    EXPECT_LT(looking.draws, kMostDraws);
    driver->Touch({640, 40});
    EXPECT_EQ(Missions().LettersFound(), 0) << "a tap on nothing collects nothing";
    for (const Ref<Node>& letter : Lying("LetterSpawner")) {
        CatchLetter(letter);
        EXPECT_FALSE(letter->IsActive()) << letter->Name() << " was not caught";
        if (Missions().LettersFound() == 0b1111) Picture("hunts-letters.png");
    }
    EXPECT_EQ(Missions().LettersFound(), MissionRules::kLettersMask);
    driver->Wait(1.5f);
    Picture("hunts-word.png");
    for (const Ref<Node>& tile : Named("LetterDisplay").Children())
        EXPECT_TRUE(tile->Get<Animator>()->CurrentState().IsName("Cheer")) << tile->Name() << " joins the show";
    EXPECT_TRUE(Named("AllFound").IsActive() && !Named("Look").IsActive()) << "no more letters to tap today";
    driver->WaitUntil([] { return Missions().LettersFound() == 0; }, "the word to pay", 6);
    EXPECT_EQ(Balance(), start + tuning.litterRewardFull.larkBucks + tuning.lettersRewardComplete.larkBucks);
    OutOfFirstPerson();
    driver->Wait(1);
    Picture("hunts-back.png");
    ServerAgrees();

    // Started again, against the same backend: nothing new to pick up until the batches are due.
    Visit();
    EXPECT_TRUE(Lying("LitterSpawner").empty());
    EXPECT_TRUE(Lying("LetterSpawner").empty());
    EXPECT_EQ(Balance(), start + tuning.litterRewardFull.larkBucks + tuning.lettersRewardComplete.larkBucks);
    ServerAgrees();
}

TEST_F(Hunts, EveryLetterSpotIsClearOfEachSeasonsDecorations) {
    for (const CalendarTime day : {CalendarTime{2025, 10, 20, 12}, CalendarTime{2025, 12, 15, 12}}) {
        SCOPED_TRACE(day.month);
        GameOptions options;
        options.platform.virtualTime = day;
        Driver& game = Launch("Lobby", options);
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        game.WaitUntil([] { return Missions().IsReady(); }, "the missions");
        LetterSpotsAreClearAndWithinReach();
    }
}

/// The litter of a visit on the day given, in whatever dress the hall wears then.
class LitterInEverySeason : public Hunts, public testing::WithParamInterface<CalendarTime> {};

TEST_P(LitterInEverySeason, EverySpotIsWalkedToByTheStickAndWhatLiesThereIsPickedUp) {
    // The avatar's belly (0.85 m up, 0.3 m round) meets a piece's sphere (0.3 m up, 0.55 m round) this near.
    const float pickUpReach = std::sqrt(0.85f * 0.85f - 0.55f * 0.55f);
    firstVisit_ = GetParam();
    Visit();
    const std::vector<Ref<Node>> lying = Lying("LitterSpawner");
    ASSERT_FALSE(lying.empty());
    std::vector<Ref<Node>> spots = Named("LitterSpawner").At("LocationCollection")->Children();
    while (!spots.empty()) {
        const auto nearest = std::ranges::min_element(
            spots, {}, [](const Ref<Node>& spot) { return Distance(spot->Position(), Avatar().Position()); });
        const Ref<Node> spot = *nearest;
        spots.erase(nearest);
        WalkTo(spot, 0.2f);
        const Vec3 off = spot->Position() - Avatar().Position();
        EXPECT_LT(Length(Vec2(off.x, off.z)), pickUpReach) << spot->Name() << " is out of the avatar's reach";
    }
    driver->Wait(1);
    for (const Ref<Node>& piece : lying)
        EXPECT_FALSE(piece->IsActive()) << "a piece at " << piece->Position().x << ", " << piece->Position().z;
    Picture(fmt::format("hunts-litter-{}.png", SeasonalLobby::Instance()->CurrentSeasonName()));
}

INSTANTIATE_TEST_SUITE_P(Seasons, LitterInEverySeason,
                         testing::Values(CalendarTime{2025, 5, 14, 12}, CalendarTime{2025, 10, 20, 12},
                                         CalendarTime{2025, 12, 15, 12}),
                         [](const testing::TestParamInfo<CalendarTime>& day) {
                             return fmt::format("Month{}", day.param.month);
                         });

TEST_F(Hunts, APlayerWhoLeavesDuringTheWordsShowIsPaidOnTheNextVisitOnce) {
    Visit();
    // The start, on the backend: six letters found on earlier visits, all but the K.
    const std::string profile = ProfileClient::Instance()->Profile().ToString();
    driver->Quit();
    SetServerVariable(dataFolder.Path(), profile, kLetters, "63", VisitTime(1) - 60 * 1000);
    Visit();
    ASSERT_EQ(Local(kLetters), "63") << "the game took the backend's start";
    const MissionTuning tuning = *MissionSteps::Tuning(*ProfileClient::Instance());
    const std::vector<Ref<Node>> lying = Lying("LetterSpawner");
    ASSERT_EQ(lying.size(), size_t(1));
    EXPECT_EQ(lying.front()->Get<Collectible>()->Letter(), "K");

    WalkTo(Named("Missions"), 0.6f);
    IntoFirstPerson();
    const int start = Balance();
    CatchLetter(lying.front());
    EXPECT_EQ(Local(kLetters), "127");
    EXPECT_EQ(Balance(), start) << "paid at the end of the show";
    Settled();
    const int before = OnServer::Read(dataFolder.Path(), GameType::DudezevAvez, GameDifficulty::Easy).block.LarkBucks;

    // Gone before the show is over; the next visit settles the word.
    Visit();
    EXPECT_EQ(Local(kLetters), "0");
    EXPECT_EQ(Balance(), start + tuning.lettersRewardComplete.larkBucks);
    ServerAgrees();
    EXPECT_EQ(OnServer::Read(dataFolder.Path(), GameType::DudezevAvez, GameDifficulty::Easy).block.LarkBucks,
              before + tuning.lettersRewardComplete.larkBucks);

    Visit();
    EXPECT_EQ(Balance(), start + tuning.lettersRewardComplete.larkBucks) << "once";
    ServerAgrees();
}

}  // namespace
}  // namespace hoplark
