/*
 * Steers a new player through the lobby by two things: the tutorial stage, kept in the dialogue
 * globals, and what the token client says of each game. At start a routine waits for the profile
 * and the dialogues, settles the stage, sets the gates and then picks a destination, whose path
 * the flow logic draws. Later calls to `Redirect` repeat the last two steps without touching the
 * settled start. Gates go before guidance because both read the stage and `Direct` may still raise
 * it.
 */
#include "lobby/tutorial/LobbyDirector.h"

#include "backend/ProfileClient.h"
#include "economy/store/TokenClient.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/flow/UILogic.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using namespace LobbyGlobals;

constexpr const char* kFirstPersonUnlocked = "FPSUnlocked";

void Show(const Ref<Node>& node, bool show) {
    if (node) node->SetActive(show);
}

void Enable(const Ref<Button>& button, bool enabled) {
    if (button) button->Interactable = enabled;
}

// Read afresh at each call and never cached, since the dialogues write the same global.
float TutorialStage() {
    return DialogueSystem::GetGlobalFloat(kTutorialStage);
}

/// Open or closed as the player's unlocks say.
void SetGate(const LobbyDirector::Gate& gate, bool open) {
    Show(gate.WorldButton, open);
    Enable(gate.MenuButton, open);
    Show(gate.MenuLockedButton, !open);
    if (gate.Entrance) gate.Entrance->IsTrigger = open;
    Show(gate.Barrier, !open);
    Show(gate.LockedWorldButton, !open);
}

/// The attraction that no unlock opens: its entrance stays barred and nothing offers it.
void CloseForGood(const LobbyDirector::Gate& gate) {
    // Unlike `SetGate`, this takes the menu button's whole node away instead of greying it, and
    // leaves `MenuLockedButton` as the scene has it.
    Show(gate.WorldButton, false);
    if (gate.MenuButton) gate.MenuButton->Owner().SetActive(false);
    if (gate.Entrance) gate.Entrance->IsTrigger = false;
    Show(gate.Barrier, true);
    Show(gate.LockedWorldButton, false);
}

}  // namespace

void LobbyDirector::Gate::Describe(Schema<Gate>& type) {
    type.Field("WorldButton", &Gate::WorldButton)
        .Field("MenuButton", &Gate::MenuButton)
        .Field("MenuLockedButton", &Gate::MenuLockedButton)
        .Field("Entrance", &Gate::Entrance)
        .Field("Barrier", &Gate::Barrier)
        .Field("LockedWorldButton", &Gate::LockedWorldButton);
}

void LobbyDirector::Describe(Schema<LobbyDirector>& type) {
    type.Field("logic", &LobbyDirector::logic)
        .Field("infoButton", &LobbyDirector::infoButton)
        .Field("fpsButton", &LobbyDirector::fpsButton)
        .Field("ZovezeTutorial", &LobbyDirector::ZovezeTutorial)
        .Field("ZovezeMenuButton", &LobbyDirector::ZovezeMenuButton)
        .Field("ZovezeMenuLockedButton", &LobbyDirector::ZovezeMenuLockedButton)
        .Field("Riot", &LobbyDirector::Riot)
        .Field("Slam", &LobbyDirector::Slam)
        .Field("Jump", &LobbyDirector::Jump)
        .Field("Foam", &LobbyDirector::Foam)
        .Field("Fruit", &LobbyDirector::Fruit)
        .Action("LockOff", &LobbyDirector::LockOff)
        .Action("Direct", &LobbyDirector::Direct)
        .Action("Redirect", &LobbyDirector::Redirect);
}

void LobbyDirector::OnStart() {
    Start(FirstRun());
}

Routine LobbyDirector::FirstRun() {
    // Without a profile client nothing is set here, and the gates stay as the scene has them until
    // `LockOff` or `Redirect` is called.
    if (!ProfileClient::Instance()) co_return;
    // The wait also ends if the client goes away meanwhile, so the routine can't hang on it.
    co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
    co_await Until([] { return DialogueSystem::ready(); });
    AdvanceStage();
    LockOff();
    Direct();
}

void LobbyDirector::AdvanceStage() {
    // Only a stage of exactly 0 is settled here; anything that a dialogue or `Direct` has written
    // stands.
    if (TutorialStage() != 0) return;
    float stage = 0;
    // The stored unlock is asked first and outranks a begun tutorial: with both, the stage becomes
    // 20 and not 15. With neither, 0 is written back.
    if (StoredSettings::Current().GetInt(kFirstPersonUnlocked, 0) == 1)
        stage = kFirstPersonStage;
    else if (DialogueSystem::GetGlobalFloat(kTutorialBegun) > 0)
        stage = kGuideStage;
    DialogueSystem::SetGlobalFloat(kTutorialStage, stage);
}

void LobbyDirector::LockOff() {
    // Without a token client these four gates keep their last state. With one, each is set both
    // ways, so the method can be called again at will.
    if (const Ref<TokenClient> tokens = TokenClient::Instance()) {
        const auto unlocked = [&](GameType game) { return tokens->IsGameUnlocked(game, GameDifficulty::Easy); };
        SetGate(Riot, unlocked(GameType::DudezevAvez));
        SetGate(Slam, unlocked(GameType::BasketBall));
        SetGate(Jump, unlocked(GameType::RezureReze));
        SetGate(Fruit, unlocked(GameType::DezodEdod));
    }
    CloseForGood(Foam);

    const bool gyro = Input::HasGyroscope();
    DebugLog(std::string("Has Gyro ") + (gyro ? "True" : "False"));
    Show(fpsButton, gyro && TutorialStage() >= kFirstPersonStage);
    const Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance();
    Show(infoButton, parks && parks->HasHomeBase());
}

void LobbyDirector::Direct() {
    // Back to the open state first; the tutorial branch below bars the button again if it still
    // applies.
    Enable(ZovezeMenuButton, true);
    Show(ZovezeMenuLockedButton, false);

    float stage = TutorialStage();
    // Coming back from customization lifts a stage of 15 up to, but not including, 20 to 20. The
    // next call reads 20 and passes over this block.
    if (stage >= kGuideStage && stage < kFirstPersonStage && DialogueSystem::GetGlobalBoolean(kBackFromCustomization)) {
        Show(fpsButton, true);
        stage = kFirstPersonStage;
        DialogueSystem::SetGlobalFloat(kTutorialStage, stage);
    }

    // From 15 on the guide chooses, below 10 the way leads to Zoveze, and between them, at 12 for
    // example, there is no destination.
    if (stage >= kGuideStage) {
        // `NextGame` uses the client without a test of its own, so this check must stay ahead of
        // it. The earlier destination is kept.
        if (!TokenClient::Instance()) return;
        destination_ = NextGame();
    } else if (stage < kZovezeTutorialEnd) {
        for (const Ref<Node>& marker : ZovezeTutorial) Show(marker, true);
        Enable(ZovezeMenuButton, false);
        Show(ZovezeMenuLockedButton, true);
        destination_ = "DodgeEm";
    } else {
        destination_.clear();
    }
    if (destination_.empty()) return;
    if (!logic) logic = UILogic::Instance();
    if (logic) logic->ShowPath(destination_);
}

// The order of the tests is the order of preference. A game is passed over when its skip global is
// not 0 or when it can't be unlocked: with the first one skipped and the second unlockable, the
// answer is "RezureReze". The strings are names for the path, so the coin game is "Coin" here.
std::string LobbyDirector::NextGame() const {
    const Ref<TokenClient> tokens = TokenClient::Instance();
    const auto next = [&](int skip, GameType game) {
        return DialogueSystem::GetGlobalFloat(skip) == 0 && tokens->CanUnlockGame(game, GameDifficulty::Easy);
    };
    if (next(kGuideSkipsDezodEdod, GameType::DezodEdod)) return "DezodEdod";
    if (next(kGuideSkipsRezureReze, GameType::RezureReze)) return "RezureReze";
    if (next(kGuideSkipsBasketball, GameType::BasketBall)) return "Basketball";
    if (next(kGuideSkipsCoinGame, GameType::DudezevAvez)) return "Coin";
    return "";
}

void LobbyDirector::Redirect() {
    LockOff();
    Direct();
}

}  // namespace hoplark
