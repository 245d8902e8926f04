#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/parks/GameFeed.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "lobby/world/LobbyCharacterController.h"
#include "minigame/locker/ExperienceGUI.h"
#include "play/CheckInTaps.h"
#include "play/LockerTaps.h"
#include "play/PlayTest.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {

/// The lobby as a player goes round it: checked in at the desk, then walking by stick and talking by taps.
struct LobbyVisit : PlayTest {
    static constexpr int kFirstVisit = 0;
    static constexpr const char* kHomePark = "Hoplark Mile High";
    static constexpr float kStickSlack = 0.05f;
    static constexpr int kMostWalkFrames = 60 * 60;
    /// Game seconds that the locker may take after a game, from its stars to the way to the trophies.
    static constexpr float kLongestLocker = 400;
    Vec2 held_{0};
    /// Shown as the camera's view, if set.
    std::filesystem::path cameraFile;

    /// Opens the lobby on this date (ISO, the test's usual day if empty), and waits for its hall.
    Driver& Enter(std::string date = "") {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        if (!date.empty()) options.platform.virtualTime = CalendarTime::ParseIso(date);
        options.platform.cameraFile = cameraFile;
        Driver& game = Launch("Lobby", options);
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        return game;
    }
    /// Opens the lobby and checks in at its desk, as a new player with the name Pia or as one coming back.
    Driver& Open(std::string date = "") {
        Driver& game = Enter(std::move(date));
        CheckIn(game);
        // The news comes over the network at its own pace: every visit meets the help desk with it settled.
        WaitForTheNews(game);
        game.Wait(1);
        return game;
    }
    /// Checks in at the desk, as a new player with the name Pia or as one coming back, until the avatar is the
    /// player's to steer. A new player is walked in to the desk first.
    static void CheckIn(Driver& game) {
        game.WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
        if (DialogueSystem::GetGlobalBoolean(kFirstVisit)) {
            CheckInAsNewPlayer(game, "Pia", kHomePark);
        } else {
            CheckInAgain(game);
        }
        game.WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "the intro");
    }
    /// Until the park's news is ready or has been given up.
    static void WaitForTheNews(Driver& game) {
        game.WaitUntil([] { return !GameFeed::Instance() || GameFeed::Instance()->IsSettled(); }, "the news");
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
        // A thumb holds the stick where it is until the way bends; a new deflection every frame would slow the walk.
        if (Distance(stick, held_) > kStickSlack) {
            driver->Post({.kind = InputEvent::Kind::Stick, .position = stick});
            held_ = stick;
        }
        driver->Step();
    }
    /// Takes the thumb off the stick.
    void LetGo() {
        driver->Post({InputEvent::Kind::Stick});
        held_ = Vec2(0);
        driver->Step();
    }

    /// Walks by stick to a place, round whatever stands in the way, as a player who knows the hall would, and stops
    /// `near` it.
    void WalkTo(const Ref<Node>& place, float near = 0.5f) { WalkTo(place->Position(), place->Name(), near); }
    /// The same, to a point on the floor that `name` stands for in a message.
    void WalkTo(Vec3 place, const std::string& name, float near = 0.5f) {
        const auto away = [&] {
            const Vec3 between = place - Avatar().Position();
            return Length(Vec2(between.x, between.z));
        };
        std::vector<Vec3> corners;
        for (int step = 0; step < kMostWalkFrames && away() > near; ++step) {
            if (step % 15 == 0) {
                const auto path = Navigation::FindPath(Avatar().Position(), place);
                corners = path ? path->Corners : std::vector<Vec3>{place};
            }
            // The next corner that the avatar has not yet reached.
            const auto next = std::ranges::find_if(corners, [&](Vec3 corner) {
                return Length(Vec2(corner.x - Avatar().Position().x, corner.z - Avatar().Position().z)) > 0.3f;
            });
            SteerTowards(next == corners.end() ? place : *next);
        }
        LetGo();
        EXPECT_LE(away(), near + 0.3f) << "got stuck on the way to " << name << " at x " << Avatar().Position().x
                                       << ", z " << Avatar().Position().z;
        if (away() > near + 0.3f) Picture(fmt::format("stuck-{}.png", name));
    }

    /// Walks to Looky and asks for the code scanner, on to its scanning frame.
    void AskLookyToScan() {
        WalkTo(Point("AR").WalkPosition, 1.5f);
        driver->Tap("TalkAR");
        driver->WaitForText("I'm Looky. My camera does magic.");
        driver->Tap("ButtonNext");
        driver->WaitForText("Do you want to see your jumper in your own room?");
        driver->Tap("ButtonNo");
        driver->WaitForText("Do you have a code card? I can scan it for you.");
        driver->Tap("ButtonYes");
        driver->WaitForText("Hold it nice and still.");
        driver->Tap("ButtonNext");
        driver->WaitForScene("AR");
        driver->WaitUntil([] { return Named("Scanning").IsActive(); }, "the scanning frame");
        driver->Wait(0.5f);
    }

    /// Taps a host's lines on to its offer, says yes, and taps on to the difficulty panel; `next` is the line after
    /// the yes, waited for in full if given.
    void AcceptTheOfferUpToTheDifficulties(const std::string& offer, const std::string& next = "") {
        UIManager& manager = *Named("UI").Get<UIManager>();
        for (int lines = 0; lines < 10 && manager.CurrentText() != offer; ++lines) {
            driver->WaitForText(manager.CurrentText());
            driver->Tap("ButtonNext");
            driver->Wait(0.5f);
        }
        driver->WaitForText(offer);
        driver->Tap("ButtonYes");
        if (!next.empty()) driver->WaitForText(next);
        driver->Tap("ButtonNext");
        driver->WaitUntil([] { return Named("UI").At("Screen/Difficulty/Window")->IsActive(); }, "the difficulties");
    }

    /// From the end screen's Continue, which has just been tapped: the locker opened and its prizes unwrapped, the
    /// trophies, and back into the lobby. With `pictures`, the locker and the board are saved as
    /// "<pictures>-locker.png" and "<pictures>-trophies.png"; `atBoard` runs once the board has filled.
    void BackThroughTheLockerAndTrophies(const std::string& pictures = "", const std::function<void()>& atBoard = {}) {
        driver->WaitForScene("Locker");
        OpenLockerAndPrizes(*driver);
        driver->WaitUntil([] { return Scenes::Find<ExperienceGUI>() && Scenes::Find<ExperienceGUI>()->DoneLevelUp(); },
                          "the experience bar", kLongestLocker);
        driver->WaitUntil([&] { return driver->Shows("Trophies"); }, "the way to the trophies", kLongestLocker);
        if (!pictures.empty()) Picture(pictures + "-locker.png");
        driver->Tap("Trophies");
        driver->WaitForScene("TrophyScene");
        driver->WaitUntil([] { return ScoreBoardRanking::GetInstance()->IsDone(); }, "the board to fill");
        if (atBoard) atBoard();
        if (!pictures.empty()) Picture(pictures + "-trophies.png");
        driver->Tap("Lobby");
        driver->WaitForScene("Lobby");
    }

    /// Answers every line of the running dialogue by a tap: "No" where it is asked, so that no game is launched, and
    /// "Not now" where a desk offers the parks.
    void TalkThrough() {
        UIManager& manager = *Named("UI").Get<UIManager>();
        for (int frames = 0; frames < 60 * 60 && manager.IsDialogueActive(); ++frames) {
            const auto shown = [](const char* name) { return Named(name).IsActive(); };
            if (Named("ParkChooser").At("Panel")->IsActive() && driver->Shows("Pick your park")) {
                driver->Tap("NotNow");
                driver->WaitUntil([&] { return !driver->Shows("Pick your park"); }, "the parks to go");
            } else if (shown("ButtonNo")) {
                driver->Tap("ButtonNo");
            } else if (shown("ButtonNext")) {
                driver->Tap("ButtonNext");
            } else {
                driver->Step();
            }
        }
        EXPECT_FALSE(manager.IsDialogueActive()) << "a dialogue with no way out";
    }
};

}  // namespace hoplark
