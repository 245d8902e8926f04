#pragma once

#include <optional>
#include <string>

#include "backend/protocol/GameTypes.h"
#include "core/scenes/FadeParticipants.h"
#include "core/singletons/SingletonBehaviour.h"
#include "lobby/dialogue/ConversationPoint.h"
#include "lobby/dialogue/LobbyDialogues.h"
#include "lobby/ui/LobbyPeers.h"

namespace hoplark {

class Animator;
class GameFeed;
class LocationGUI;

class UIManager;

/// What the lobby does when a button, a talk button or a dialogue asks for it by name: a character's dialogue at its
/// talk spot, a game or another scene, a walk to the shop or the score board, the home park's business at the desks,
/// the footprints to the next place, and the intros that walk a player in to the check-in desk. It works through the
/// UI manager's references, and sits beside it on the node that hears the dialogues' messages.
class UILogic : public SingletonBehaviour<UILogic, LobbyFlow>, public RevealedLobby {
public:
    Ref<UIManager> UIMgr;
    Ref<Node> ProfileTransferUITemplate;  ///< the account transfer screen, copied into the scene when asked for

    static constexpr float kHelpdeskDelay = 0.1f;  ///< seconds before the help desk takes over
    static constexpr float kCameraRelease = 1.5f;  ///< seconds after the check-in dialogue opens

    UILogic() { DoNotDestroyOnSceneLoad = false; }
    static void Describe(Schema<UILogic>& type);

    // The characters' dialogues. Instant: the avatar is placed at the talk spot and the camera cuts to its framing.
    void StartNPCDialogue(int dialogueEnum, std::string conversationPoint, int iconIndex, bool instant);
    void StartCoinGameDialogue(bool instant) override;
    void StartZovezeGameDialogue(bool instant) override;
    void StartCustomizationDialogue(bool instant);
    void StartCheckInDialogue(bool instant);
    void StartJanitorDialogue(bool instant);
    void StartHelpdeskDialogue(bool instant);
    void StartBasketGameDialogue(bool instant) override;
    void StartFoamGameDialogue(bool instant) override;
    void StartARDialogue(bool instant) override;
    void StartRezureRezeGameDialogue(bool instant) override;
    void StartLockedGameDialogue(std::string conversationPoint);
    void StartLockedGameDialogueInstant(std::string conversationPoint);
    void StartDezodEdodGameDialogue(bool instant) override;
    void ClosePanel();
    void SetAnimatorVariables(std::string metadata) override;
    void ForceHelpdesk();

    // Games and other scenes.
    void StartZoveze();
    void StartCoinGame();
    void StartBasketGame();
    void StartFoamGame();
    void StartRezureRezeGame();
    void StartDezodEdodGame();
    void StartCustomization();
    void StartAR();
    void StartQR();
    void ShowDifficulty(std::string metadata);
    /// The game that the difficulty panel was opened for, once a difficulty has been chosen on it.
    void StartChosenGame();
    void LaunchProfileTransfer();

    // The way to the next place.
    void ShowPath(std::string destination);
    void ShowNewPath(std::string destination);
    void Redirect();
    void ShowTutorial();

    // The home park.
    void SetCurrentHomeBase();
    void ShowLocalHoplarks();
    void AskStateCode();
    void ShowHoplarkInfo();
    void Relocate();
    void CanRelocate();
    void ShowStampCard();

    void AskPlayerName();
    void AcceptPlayerName();

    void OpenZipMenu() override;
    void CloseZipMenu() override;

    void StartShop(bool instant);
    void StopShop(bool instant);
    void ShopToVault();
    /// The prize vendor's window, at the machine, with the shop open meanwhile.
    void StartVendor();
    void StartRanking(bool instant);
    void StopRanking();

    void CheckWhatsNew();
    void ShowWhatsNew();

    /// The fader's notice, once it begins to reveal the lobby.
    void SceneFadeIsDone() override;

    void Startup() override;
    void FirstTimeStartup() override;
    void LeaveCustomization() override;

    /// The game that `ShowDifficulty` opens the panel for, by the first name in the metadata that it knows.
    static std::optional<GameType> DifficultyGame(std::string_view metadata);

    void OnCreate() override;

private:
    /// A character's dialogue as a button or a dialogue starts it: after a walk to the talk spot.
    template <void (UILogic::*StartDialogue)(bool)>
    void Walking() {
        (this->*StartDialogue)(false);
    }
    Routine StartupRoutine();
    Routine FirstTimeStartupRoutine();
    Routine LeaveCustomizationRoutine();
    Routine OpenVendor();
    Routine WaitAndHelpdesk();
    /// Places the avatar at the "Startup" stand and puts the lobby's screen away for an intro.
    void PrepareIntro();
    Routine WalkInToCheckIn(bool first);
    void StartDialogue(LobbyDialogues dialogue, const char* point, int icon, bool instant);
    void WalkToPoint(const char* point, bool instant);
    void LaunchGame(const char* scene, int flag);
    void SetHomeParkFlags(bool helpdesk);
    Ref<Animator> CameraAnimator() const;
    std::optional<ConversationPoint> Point(std::string_view name) const;
    Ref<Animator> Joystick() const;
    /// The UI manager's home-park chooser and news feed, or those the scene has when it names none.
    Ref<LocationGUI> Chooser() const;
    Ref<GameFeed> Feed() const;
};

}  // namespace hoplark
