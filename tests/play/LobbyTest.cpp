/*
 * Plays the lobby through a driver that works the stick, the keys and the screen. Most tests open
 * the hall, bring the avatar to something, wait until the game has reacted and then read the state
 * of its nodes; one samples navigation paths instead and walks nowhere. The two Crosses functions
 * are plain geometry, used to tell whether a prop stands between the camera and the avatar. Where
 * a test calls Screenshot itself, it does so only when HOPLARK_PICTURES names a folder.
 */
#include "backend/ProfileClient.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "lobby/camera/SimpleCamera.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "lobby/players/LobbyPlayerHandler.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "lobby/world/LobbyCharacterController.h"
#include "play/LobbyVisit.h"

namespace hoplark {
namespace {

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

struct Lobby : LobbyVisit {};

TEST_F(Lobby, TheStickWalksTheAvatarFromTheCheckInDeskAlongTheFootprintsToZovezeWithTheCameraBehind) {
    Open();
    const Vec3 cameraStart = Camera::Main()->Owner().Position();
    const Ref<Node> stand = Point("DodgeEm").WalkPosition;
    // The lobby's flow asks for the way when it sends the player to a game; here the test asks in its place.
    Guide().SetTarget(stand);
    driver->Wait(0.2f);
    const std::vector<Ref<Node>> prints = Guide().ShownFeet();
    ASSERT_GE(prints.size(), 10u) << "the trail from the desk";
    // The list begins at the goal's end of the trail, so its last entries are the ones nearest the
    // avatar. The steering below relies on that order.
    EXPECT_LT(Distance(prints.front()->Position(), stand->Position()), 1.5f);
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        driver->Screenshot(std::filesystem::path(folder) / "lobby-trail.png");

    Node& holder = *Avatar().At("Holder");
    float fastest = 0, farthestCamera = 0;
    // Steers for at most 1200 steps, so an avatar caught on something ends in the distance check
    // after the loop instead of hanging the test.
    for (int step = 0; step < 60 * 20 && Distance(Avatar().Position(), stand->Position()) > 0.5f; ++step) {
        const std::vector<Ref<Node>> shown = Guide().ShownFeet();
        // Aims at the last print but one, a little ahead of the avatar: with 12 prints shown,
        // index 10. Once fewer than two are left the goal itself is the aim, which also keeps the
        // unsigned index from wrapping below zero.
        SteerTowards(shown.size() < 2 ? stand->Position() : shown[shown.size() - 2]->Position());
        fastest = std::max(fastest, holder.Get<Animator>()->GetFloat("Forward"));
        const Vec3 camera = Camera::Main()->Owner().Position();
        farthestCamera = std::max(farthestCamera, Distance(camera, Avatar().Position() + 2.f * kUp));
    }
    LetGo();
    // A little wider than the 0.5 at which the loop stops, so a small drift after the stick is let
    // go does not fail the test.
    EXPECT_LT(Distance(Avatar().Position(), stand->Position()), 0.6f)
        << "got stuck at x " << Avatar().Position().x << ", z " << Avatar().Position().z;
    EXPECT_GT(fastest, 3) << "the legs walk as fast as the avatar goes";
    EXPECT_LT(farthestCamera, 11.5f) << "it keeps up, at most 10 from the point it follows";
    EXPECT_GT(Camera::Main()->Owner().Position().z, cameraStart.z + 10) << "the camera came along";
    EXPECT_FALSE(Guide().HasPath()) << "the trail is gone on arrival";
    EXPECT_GT(Avatar().Get<LobbyCharacterController>()->DistanceTravelled(), 15);
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        driver->Screenshot(std::filesystem::path(folder) / "lobby-zoveze.png");
}

TEST_F(Lobby, AFingerHeldOnTheAvatarMakesItGiggleUntilLetGo) {
    Open();
    Animator& figure = *Avatar().At("Holder")->Get<Animator>();
    const Vec2 belly(Camera::Main()->WorldToScreen(Avatar().Position() + kUp));
    // Posts the press alone, without its release, because the giggle has to be seen while the
    // finger is still down.
    driver->Post({.kind = InputEvent::Kind::FingerDown, .position = belly});
    driver->Wait(1);
    EXPECT_TRUE(figure.GetBool("Giggle"));
    driver->Post({.kind = InputEvent::Kind::FingerUp, .position = belly});
    driver->Wait(0.7f);
    EXPECT_FALSE(figure.GetBool("Giggle"));
}

TEST_F(Lobby, TheWalksBetweenTheTalkSpotsGoRoundTheWaysIntoTheGames) {
    Launch("Lobby");
    driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
    std::vector<const Node*> waysIn;
    // The predicate returns false for each node, so the search does not stop at a match and goes
    // through the whole scene; the list is filled as a side effect.
    Scenes::FindWhere([&](Node& node) {
        if (node.Name() == "NoWalks") waysIn.push_back(&node);
        return false;
    });
    ASSERT_EQ(waysIn.size(), 6u) << "one for each game's arch";
    // Works in the way's own space, so an arch may face any direction. The forbidden strip is 3.4
    // wide and 0.6 deep, and height is ignored: local (1.6, 0, 0.2) is inside, (1.8, 0, 0) is
    // beside it.
    const auto throughAWayIn = [&](Vec3 point) {
        return std::ranges::any_of(waysIn, [&](const Node* way) {
            const Vec3 local = way->PointToLocal(point);
            return std::abs(local.x) < 1.7f && std::abs(local.z) < 0.3f;
        });
    };
    const char* spots[] = {"Coin", "DodgeEm", "Basketball", "Foam", "RezureReze", "DezodEdod", "CheckIn"};
    for (const char* from : spots) {
        for (const char* to : spots) {
            const auto path =
                Navigation::FindPath(Point(from).WalkPosition->Position(), Point(to).WalkPosition->Position());
            ASSERT_TRUE(path) << from << " to " << to;
            for (size_t i = 1; i < path->Corners.size(); ++i) {
                // Samples a leg in steps of a twentieth of its length, so the spacing grows with
                // the leg: on a leg of 10 the points lie 0.5 apart.
                for (float t = 0; t <= 1; t += 0.05f) {
                    EXPECT_FALSE(throughAWayIn(Lerp(path->Corners[i - 1], path->Corners[i], t)))
                        << from << " to " << to;
                }
            }
        }
    }
}

TEST_F(Lobby, EveryTalkSpotIsWithinTheDrawingBudgetInEachSeason) {
    for (const std::string date : {"2025-05-14T12:00", "2025-10-31T12:00", "2025-12-24T12:00"}) {
        SCOPED_TRACE(date);
        Open(date);
        // The other players of the backend's list stand about the hall, and count.
        driver->WaitUntil([] { return Named("LobbyPlayers").Get<LobbyPlayerHandler>()->IsFilled(); }, "the players");
        const auto slots = Named("LobbyPlayers").FindAll<LobbyPlayerCustomization>();
        ASSERT_TRUE(std::ranges::all_of(slots, [](const auto& slot) { return slot->HasPlayer(); }));
        auto& talk = *Named("Talk").Get<ConversationPointCollection>();
        auto& avatar = *Avatar().Get<LobbyCharacterController>();
        auto& camera = *Camera::Main()->Owner().Get<SimpleCamera>();
        for (const ConversationPoint& point : talk._conversationPoints) {
            SCOPED_TRACE(point.Name);
            // A spot is measured twice, first with the camera following the avatar and then with
            // it posed for the talk, since the two views can draw different amounts.
            avatar.WalkTo(point.WalkPosition, true);
            driver->Wait(2);
            const Driver::Stats following = driver->Measure();
            EXPECT_LT(following.triangles, kTriangleBudget);
            EXPECT_LT(following.draws, kDrawBudget);
            camera.StartConversation(point.CameraPosition, true);
            driver->Wait(0.1f);
            const Driver::Stats talking = driver->Measure();
            if (const char* folder = std::getenv("HOPLARK_PICTURES")) {
                // For "2025-10-31T12:00" substr(5, 5) gives "10-31", so the pictures of the three
                // visits do not overwrite one another.
                driver->Screenshot(std::filesystem::path(folder) /
                                   fmt::format("{}-{}.png", date.substr(5, 5), point.Name));
            }
            EXPECT_LT(talking.triangles, kTriangleBudget);
            EXPECT_LT(talking.draws, kDrawBudget);
            // Undoes the pose before the next spot; otherwise its first measurement would be taken
            // with the camera still in conversation.
            camera.StopConversation();
            avatar.RegainControl();
        }
    }
}

/// Whether the line from a to b passes through the box.
bool Crosses(const Bounds& box, Vec3 a, Vec3 b) {
    // The line is a + t * (b - a) with t from 0 to 1. Here enter and leave bound the stretch of t
    // that lies within the box on the axes seen so far.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float along = b[axis] - a[axis];
        // A line that keeps level on this axis would divide by nearly zero below. It is within the
        // box's range here for its whole length or not at all, so the start point settles it.
        if (std::abs(along) < 1e-6f) {
            if (a[axis] < box.Min[axis] || a[axis] > box.Max[axis]) return false;
            continue;
        }
        // From x 0 to 10 against a box from 4 to 6, t0 is 0.4 and t1 is 0.6. If y then gives 0.7
        // to 0.9, enter becomes 0.7 while leave stays 0.6, and the line misses. Running the other
        // way swaps t0 and t1, hence the min and max.
        const float t0 = (box.Min[axis] - a[axis]) / along, t1 = (box.Max[axis] - a[axis]) / along;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave) return false;
    }
    return true;
}

/// Whether the line from a to b passes through one of the mesh's triangles: its box alone is too coarse near a thing
/// that the camera looks over.
bool Crosses(const Mesh& mesh, Vec3 a, Vec3 b) {
    if (!Crosses(mesh.LocalBounds(), a, b)) return false;
    const Vec3 along = b - a;
    for (const SubMesh& sub : mesh.SubMeshes) {
        for (size_t i = 0; i + 2 < sub.Indices.size(); i += 3) {
            // This is the Möller-Trumbore test: p is one corner, e1 and e2 are the edges from it,
            // and u and v place the hit along those edges. The hit is inside when neither is
            // negative and their sum is at most 1.
            const Vec3 p = mesh.Positions[sub.Indices[i]], e1 = mesh.Positions[sub.Indices[i + 1]] - p,
                       e2 = mesh.Positions[sub.Indices[i + 2]] - p;
            const Vec3 h = Cross(along, e2);
            const float det = Dot(e1, h);
            // Near zero the line is parallel to the triangle, or the triangle has no area, and the
            // divisions below would blow up. The sign is dropped, so triangles facing away count
            // too.
            if (std::abs(det) < 1e-9f) continue;
            const Vec3 s = a - p;
            const float u = Dot(s, h) / det;
            if (u < 0 || u > 1) continue;
            const Vec3 q = Cross(s, e1);
            const float v = Dot(along, q) / det;
            if (v < 0 || u + v > 1) continue;
            const float t = Dot(e2, q) / det;
            // As along is not normalised, t is a fraction of the way from a to b: on a line of 10
            // units, a triangle 4 along gives 0.4 and counts, while one at 12 gives 1.2 and lies
            // beyond b.
            if (t > 0 && t < 1) return true;
        }
    }
    return false;
}

struct BehindAProp {
    const char* prop;   ///< the node whose models might hide the avatar
    const char* child;  ///< a part of it, or "" for all of it
    float x, z;         ///< where the avatar stands
};

TEST_F(Lobby, TheCameraKeepsTheAvatarsFaceInSightBehindEveryPropOfTheHall) {
    constexpr float kFaceHeight = 1.5f;
    // Round the hall from the check-in desk, each place more than the camera's nearest distance beyond the thing.
    constexpr BehindAProp kPlaces[] = {
        {"CheckInSign", "", 0, -3.8f},        {"CheckInSign", "", 0, -2.6f},        {"CheckInSign", "", 0, -1.6f},
        {"HelpSign", "", -11, -5.6f},         {"ParkPoster", "", -8.4f, -5.3f},     {"ParkPoster", "", -8.4f, -4.4f},
        {"ParkPoster", "", -8.4f, -3.6f},     {"MoviePanel", "", -13.5f, -10.3f},   {"FactBoard", "", -16.6f, -10.2f},
        {"CoinGame", "Title", -12.5f, 12.6f}, {"BasketGame", "Title", 4.5f, 15.6f}, {"ShopBooth", "", 11, -4.2f},
    };
    Open();
    for (const BehindAProp& place : kPlaces) {
        // Of the position only z goes into the name, as in "ParkPoster--4.4". Two places at one
        // prop need different z values, or their pictures would share a file name.
        const std::string name = fmt::format("{}-{}", place.prop, place.z);
        SCOPED_TRACE(name);
        WalkTo(Vec3(place.x, 0, place.z), name, 0.3f);
        driver->Wait(1.5f);
        const Camera& camera = *Camera::Main();
        const Vec3 eye = camera.Owner().Position(), face = Avatar().Position() + kFaceHeight * kUp;
        // The depth z is tested as well as x and y, because a point behind the camera could still
        // land between 0 and 1 on the other two.
        const Vec3 inView = camera.WorldToViewport(face);
        EXPECT_TRUE(inView.z > 0 && inView.x > 0 && inView.x < 1 && inView.y > 0 && inView.y < 1) << "in the picture";
        Node& prop = *Named(place.prop).At(place.child);
        for (const Ref<MeshRenderer>& renderer : prop.FindAll<MeshRenderer>()) {
            const Node& part = renderer->Owner();
            // The mesh's corners are in the part's own space, so both ends of the line are brought
            // there. A renderer without a model hides nothing and passes.
            EXPECT_FALSE(renderer->Model && Crosses(*renderer->Model, part.PointToLocal(eye), part.PointToLocal(face)))
                << part.Path() << " stands between the camera and the avatar";
        }
        Picture(fmt::format("behind-{}.png", name));
    }
}

/// A talk button of the lobby as a player finds it, and the dialogue it opens.
struct TalkButton {
    const char* button;  ///< the bubble or padlock on the screen
    const char* spot;    ///< where its dialogue is held
    int dialogue;        ///< its number
    bool bySubmit;       ///< pressed by the keyboard's Submit from close by, rather than tapped
};

TEST_F(Lobby, EveryCharacterAndClosedGateIsWalkedUpToAndTalkedToThroughItsButton) {
    constexpr int kLockedGame = 10;
    // Round the hall from the check-in desk; a new player finds every gate but Zoveze's closed.
    constexpr TalkButton kRound[] = {{"TalkCheckIn", "CheckIn", 3, true},
                                     {"TalkHelpdesk", "Helpdesk", 5, false},
                                     {"TalkJanitor", "Janitor", 4, false},
                                     {"TalkZoveze", "DodgeEm", 1, true},
                                     {"BasketballLock", "Basketball", kLockedGame, false},
                                     {"TalkFoam", "Foam", 7, false},
                                     {"DezodEdodLock", "DezodEdod", kLockedGame, true},
                                     {"RezureRezeLock", "RezureReze", kLockedGame, true},
                                     {"CoinLock", "Coin", kLockedGame, false}};
    Open();
    UIManager& manager = *Named("UI").Get<UIManager>();
    auto& avatar = *Avatar().Get<LobbyCharacterController>();
    const SimpleCamera& camera = *Camera::Main()->Owner().Get<SimpleCamera>();
    Animator& worldLayer = *Named("TalkButtons").Get<Animator>();
    const Node& filmButtons = *Named("MoviePanel").At("Controls/Player");
    for (const TalkButton& talk : kRound) {
        SCOPED_TRACE(talk.button);
        const Ref<Node> stand = Point(talk.spot).WalkPosition;
        // The janitor does not stand still for anyone: the player walks up to him.
        const bool walksAbout = std::string_view(talk.spot) == "Janitor";
        WalkTo(walksAbout ? stand->Parent() : stand, walksAbout ? 2.5f : 0.5f);
        if (talk.bySubmit) {
            driver->Press(Key::Return);
        } else {
            driver->Tap(talk.button);
        }
        driver->WaitUntil([&] { return manager.IsDialogueActive(); }, "the dialogue");
        EXPECT_EQ(DialogueRunner::Current().Running(), talk.dialogue);
        driver->WaitForText(manager.CurrentText());
        EXPECT_FALSE(worldLayer.GetBool("Appear")) << "the bubbles are away while someone talks";
        EXPECT_FALSE(filmButtons.IsActive()) << "the film's buttons stay off the dialogue box";
        Picture(fmt::format("talk-{}.png", talk.button));
        TalkThrough();

        driver->WaitUntil([&] { return avatar.IsControllable(); }, "the avatar's control");
        EXPECT_FALSE(camera.InConversation());
        EXPECT_TRUE(worldLayer.GetBool("Appear"));
    }
    const Vec3 before = Avatar().Position();
    driver->Stick({0, -1}, 1);
    EXPECT_GT(Distance(Avatar().Position(), before), 1.5f) << "the player walks away from the last one";
}

TEST_F(Lobby, APadlockThatTheTokensPayForOpensItsGateAndHandsTheTalkToTheGamesHost) {
    Open();
    // Written straight into the profile before the gate is asked. The price is 2, so 8 must be
    // left after the unlocking.
    ProfileClient::Instance()->Varoint().LarkTokens = 10;
    UIManager& manager = *Named("UI").Get<UIManager>();
    WalkTo(Point("DezodEdod").WalkPosition);
    driver->Tap("DezodEdodLock");
    driver->WaitForText("I keep Dezod's fruit game shut.");
    driver->Tap("ButtonNext");
    driver->WaitForText("LarkTokens. Shall we open it?");
    EXPECT_TRUE(driver->Shows("It opens for 2 LarkTokens")) << "the price is in the line";
    Picture("gate-price.png");
    driver->Tap("ButtonYes");
    driver->Tap("ConfirmUnlock");
    driver->WaitForText("Click, clack, open!");
    EXPECT_TRUE(TokenClient::Instance()->IsGameUnlocked(GameType::DezodEdod, GameDifficulty::Easy));
    EXPECT_EQ(ProfileClient::Instance()->Varoint().LarkTokens, 8);
    driver->Tap("ButtonNext");
    // The gate's dialogue gives way to number 11 without the player tapping another bubble.
    driver->WaitUntil([] { return DialogueRunner::Current().Running() == 11; }, "the fruit game's own dialogue");
    EXPECT_FALSE(Named("DezodEdodGate").IsActive()) << "the padlock is gone";
    driver->WaitForText(manager.CurrentText());
    Picture("gate-host.png");
    TalkThrough();
    driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); },
                      "the avatar's control");
    EXPECT_TRUE(Named("TalkDezodEdod").IsActive()) << "the host's bubble is there in the padlock's place";
}

}  // namespace
}  // namespace hoplark
