#include "lobby/missions/ATMHandler.h"

#include <fmt/ranges.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/controls/Button.h"
#include "lobby/missions/ATMTap.h"
#include "lobby/missions/MissionsTest.h"
#include "progression/missions/MissionSteps.h"

namespace hoplark {
namespace {

constexpr int kPlayedGame = static_cast<int>(QuestCounter::PlayedGame);
constexpr int kPayout = 3;  // LarkBucks, from the backend's tuning
/// Longer than a whole blink of a machine.
constexpr float kBlinkSeconds = 2.5f;

/// The lobby's cash machines in front of its camera, tapped by a finger through the camera's ray.
class Atms : public MissionsTest {
protected:
    /// Opens the lobby with `machines` cash machines in a row, after `played` games of which `collected` are paid for.
    void Begin(int played, int collected, int machines = 3) {
        std::vector<std::string> names, children;
        for (int i = 0; i < machines; ++i) {
            names.push_back(fmt::format("./M{}", i));
            children.push_back(fmt::format("{{name: M{}, template: lobby/Atm, at: [{}, 0, 0]}}", i, i * 3 - 3));
        }
        const std::string scene = fmt::format(R"({}
- {{name: Sounds, template: audio/SoundPool, with: {{sounds: [{{id: ATMTap, audioFile: effects/AtmTap}}, {{id: ATMDenied, audioFile: ui/Denied}}]}}}}
- {{name: Camera, tag: MainCamera, at: [0, 1.5, -8], Camera: {{}}}}
- name: ATMs
  active: false
  ATMHandler: {{ATMS: [{}]}}
  children: [{}]
)",
                                              kClients, fmt::join(names, ", "), fmt::join(children, ", "));
        Enter(scene, {});
        ASSERT_TRUE(RunUntil([] { return Gifts().IsReady(); }));
        // Nothing of the start-up may still be on its way while the backend's block is read and written back.
        Rest();
        Client().Varoint().QuestCount[kPlayedGame] = played;
        VarointData block = backend.Block(ProfileId());
        block.QuestCount[kPlayedGame] = played;
        backend.SetBlock(ProfileId(), block);
        // Taken on earlier visits, and paid as they were.
        for (int taken = 1; taken <= collected; ++taken) {
            MissionSteps::Write(Client(), Gifts(), *QuestClientPrivate::Instance(), *Collected(), std::to_string(taken),
                                static_cast<uint64_t>(Now()));
        }
        Named("ATMs").SetActive(true);
        RunFrames(3);
    }
    static ATMHandler& Handler() { return *ATMHandler::GetInstance(); }
    static std::shared_ptr<ProfileVariable> Collected() { return Variable(ATMHandler::kCollected); }
    static std::vector<Ref<ATMTap>> Active() {
        std::vector<Ref<ATMTap>> active;
        for (const Ref<ATMTap>& atm : Handler().ATMS)
            if (!atm->ATMDisabled) active.push_back(atm);
        return active;
    }
    /// Puts a finger on the machine where the camera shows it, holds it there for `frames`, and lifts it.
    void Tap(const ATMTap& atm, int frames = 1) {
        const Vec2 at(Camera::Main()->WorldToScreen(atm.Owner().Position() + Vec3(0, 1.2f, 0)));
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::FingerDown, .position = at});
        RunFrames(frames);
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::FingerUp, .position = at});
        RunFrames(2);
        Rest();
    }
    static bool Sounds(const char* id) { return SoundPoolManager::GetInstance()->isPlaying(id); }
    static bool AnyGlows() {
        return std::ranges::any_of(Handler().ATMS, [](const Ref<ATMTap>& atm) { return atm->GlowEnabled; });
    }
};

TEST_F(Atms, EachGamePlayedIsOnePayoutFromTheGlowingMachineAndThenAllGoDark) {
    Begin(3, 1);
    EXPECT_EQ(Handler().Due(), 2);
    ASSERT_EQ(Active().size(), 1u);
    for (const Ref<ATMTap>& atm : Handler().ATMS)
        EXPECT_EQ(atm->Marker->IsActiveSelf(), !atm->ATMDisabled) << "a bubble over the machine that pays";
    const int bucks = Block().LarkBucks;
    for (int payout = 1; payout <= 2; ++payout) {
        SCOPED_TRACE(payout);
        ASSERT_EQ(Active().size(), 1u) << "a machine is picked again after each payout";
        // A finger held on it is one tap.
        Tap(*Active().front(), 20);
        EXPECT_EQ(Block().LarkBucks, bucks + payout * kPayout);
        EXPECT_EQ(Collected()->asInt(), 1 + payout);
    }
    EXPECT_TRUE(Active().empty());
    RunSeconds(kBlinkSeconds);
    EXPECT_FALSE(AnyGlows());
    for (const Ref<ATMTap>& atm : Handler().ATMS) EXPECT_FALSE(atm->Marker->IsActive());
    EXPECT_EQ(ServerBlock(), LocalBlock()) << "the backend paid the same, in order";
}

TEST_F(Atms, TheMachineThatPaysWearsItsGlowInItsOwnColoursWhileItBlinksAndItsOwnMaterialsAfter) {
    Begin(1, 0, 1);
    ATMTap& atm = *Handler().ATMS.front();
    const MeshRenderer& body = *atm.Renderer;
    ASSERT_GT(body.MaterialCount(), 0);
    std::vector<Asset<Material>> own;
    for (int i = 0; i < body.MaterialCount(); ++i) own.push_back(body.SharedMaterial(i));
    const auto wears = [&](bool glow) {
        for (int i = 0; i < body.MaterialCount(); ++i) {
            const Material& worn = *body.SharedMaterial(i);
            const bool glowing =
                worn.Emission == atm.GlowMaterial->Emission && worn.RimColor == atm.GlowMaterial->RimColor;
            if (glowing != glow || (glow ? worn.Tint != own[i]->Tint : body.SharedMaterial(i) != own[i])) return false;
        }
        return true;
    };
    EXPECT_TRUE(wears(false));
    ASSERT_TRUE(RunUntil([&] { return atm.GlowEnabled; }, kBlinkSeconds));
    EXPECT_TRUE(wears(true)) << "lit, in its own colours";
    ASSERT_TRUE(RunUntil([&] { return !atm.GlowEnabled; }, kBlinkSeconds));
    EXPECT_TRUE(wears(false)) << "between the blinks";
    ASSERT_TRUE(RunUntil([&] { return atm.GlowEnabled; }, kBlinkSeconds));
    // The bubble over it pays as the machine does, and then the machine is dark.
    const int bucks = Block().LarkBucks;
    atm.Marker->At("Float/Board/AtmTap")->Get<Button>()->Click();
    EXPECT_EQ(Block().LarkBucks, bucks + kPayout);
    EXPECT_TRUE(Sounds("ATMTap"));
    RunFrames();
    EXPECT_TRUE(wears(false));
    EXPECT_FALSE(atm.Marker->IsActiveSelf());
}

TEST_F(Atms, ATapOnAGlowingMachineThatCannotPayJustNowIsAnsweredWithADeniedSound) {
    Begin(1, 0, 1);
    ATMTap& atm = *Handler().ATMS.front();
    // The quests are not there to count the payout, so it waits.
    Named("Quests").Destroy();
    RunFrames();
    Tap(atm);
    EXPECT_TRUE(Sounds("ATMDenied"));
    EXPECT_FALSE(Sounds("ATMTap"));
    EXPECT_EQ(Collected()->asInt(), 0);
    EXPECT_EQ(Handler().Due(), 1) << "still due";
}

TEST_F(Atms, NothingIsPaidThatIsNotDueWhateverTapsIt) {
    struct Case {
        const char* what;
        int played, collected;
    } constexpr kCases[] = {{"no game played", 0, 0}, {"more taken than played", 1, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Begin(c.played, c.collected);
        EXPECT_TRUE(Active().empty());
        RunSeconds(kBlinkSeconds);
        EXPECT_FALSE(AnyGlows());
        const int bucks = Block().LarkBucks;
        for (const Ref<ATMTap>& atm : Handler().ATMS) Tap(*atm);
        Handler().ATMS.front()->HitATM();
        EXPECT_FALSE(Handler().ApplyReward());
        EXPECT_EQ(Block().LarkBucks, bucks);
        EXPECT_EQ(Collected()->asInt(), c.collected);
        Stop();
    }
}

TEST_F(Atms, OneTapPaysOnceEvenWhenTheSameMachineIsPickedAgainOrTheTapArrivesTwice) {
    Begin(5, 0, 1);
    const int bucks = Block().LarkBucks;
    ATMTap& only = *Handler().ATMS.front();
    // The ray and a second way in to the same machine in one frame.
    only.HitATM();
    only.HitATM();
    EXPECT_EQ(Collected()->asInt(), 1);
    RunFrames();
    Tap(only, 30);
    EXPECT_EQ(Collected()->asInt(), 2) << "a single machine is picked again and again, and still pays once a tap";
    EXPECT_EQ(Block().LarkBucks, bucks + 2 * kPayout);
    Rest();
    EXPECT_EQ(ServerBlock(), LocalBlock());
}

}  // namespace
}  // namespace hoplark
