/*
 * Connects the lobby to the rest of the program in two ways. `RegisterLobbyTypes` enters the
 * lobby's types in the registry it is given, and `InstallLobby` fills in functions on the world's
 * services so that their users can reach the dialogue system through them. The two share no state
 * here. The functions are only stored at this point, and the dialogue code runs when a service's
 * user calls them.
 */
#include "lobby/LobbyTypes.h"

#include "backend/ProfileClient.h"
#include "core/levels/CleanDialogueGlobals.h"
#include "engine/scene/types/TypeRegistry.h"
#include "lobby/banners/NotifyAchievementGUI.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/banners/NotifyQuestGUI.h"
#include "lobby/banners/NotifyVaultGUI.h"
#include "lobby/birthday/BirthdayManager.h"
#include "lobby/birthday/BirthdayScene.h"
#include "lobby/camera/LobbyCameraController.h"
#include "lobby/camera/LobbyFirstPersonCamera.h"
#include "lobby/camera/SimpleCamera.h"
#include "lobby/camera/SimpleCameraZone.h"
#include "lobby/camera/interest/CameraAvoidanceSolid.h"
#include "lobby/camera/interest/PointOfInterest.h"
#include "lobby/camera/interest/PointOfInterestCollection.h"
#include "lobby/collectibles/Collectible.h"
#include "lobby/collectibles/CollectibleManager.h"
#include "lobby/collectibles/CollectibleSpawner.h"
#include "lobby/demo/DemoLoader.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueDataManager.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/UIMessenger.h"
#include "lobby/flow/UILogic.h"
#include "lobby/friends/FriendEntryUI.h"
#include "lobby/friends/FriendLobby.h"
#include "lobby/friends/FriendProfileUI.h"
#include "lobby/friends/FriendSystemUI.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/kiosk/AutoSelection.h"
#include "lobby/kiosk/CheckFranchise.h"
#include "lobby/kiosk/FranchiseClient.h"
#include "lobby/kiosk/FranchisePasscode.h"
#include "lobby/kiosk/FranchiseSelectionUI.h"
#include "lobby/kiosk/StatisticsAndSettings.h"
#include "lobby/missions/ATMHandler.h"
#include "lobby/missions/ATMTap.h"
#include "lobby/missions/StampCard.h"
#include "lobby/missions/StampCardCircle.h"
#include "lobby/missions/StampCardDynamic.h"
#include "lobby/parks/GameFeed.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/parks/LocalContact.h"
#include "lobby/parks/LocalCourt.h"
#include "lobby/parks/LocalTweet.h"
#include "lobby/parks/LocalizedText.h"
#include "lobby/parks/LocalizedTexture.h"
#include "lobby/parks/LocationGUI.h"
#include "lobby/player/InfoUI.h"
#include "lobby/player/SwearCheck.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "lobby/players/LobbyPlayerHandler.h"
#include "lobby/quests/QuestGUI.h"
#include "lobby/quests/QuestGUIAchievement.h"
#include "lobby/quests/QuestGUIEntry.h"
#include "lobby/quests/QuestGivers.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "lobby/seasons/SeasonalIntro.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/shop/LobbyShop.h"
#include "lobby/shop/PrizeVendor.h"
#include "lobby/tutorial/LobbyDirector.h"
#include "lobby/tutorial/Tutorial.h"
#include "lobby/ui/UIManager.h"
#include "lobby/ui/ZipMenuLobbyGUI.h"
#include "lobby/ui/ZipMenuPlayerHead.h"
#include "lobby/vault/VaultGUI.h"
#include "lobby/vault/VaultGUICode.h"
#include "lobby/vault/VaultGUIEntry.h"
#include "lobby/world/LarkFacts.h"
#include "lobby/world/LobbyCharacterController.h"
#include "lobby/world/NPCAnimations.h"
#include "lobby/world/NPCGUIHelper.h"
#include "lobby/world/StreamingMovieTexture.h"
#include "social/DialogueFlags.h"
#include "social/signin/GoogleSignIn.h"

namespace hoplark {

// A type named here needs its header among the includes above, since it is passed as a template
// argument. A new lobby type therefore takes two changes in this file: the include and a place in
// one of these lists.
void RegisterLobbyTypes(TypeRegistry& types) {
    types.Add<UIMessenger, ConversationPointCollection, LobbyCharacterController, NPCAnimations, NPCGUIHelper,
              SimpleCamera, SimpleCameraZone, SeasonalLobby, SeasonalIntro, LobbyPath, UIManager, ZipMenuLobbyGUI,
              ZipMenuPlayerHead, HoplarkLocalizer, LocalizedText, LocalizedTexture, LocalContact, LocalCourt,
              LocalTweet, LocationGUI, InfoUI, SwearCheck, UILogic, LobbyDirector, Tutorial>();
    types.Add<GameFeed>();
    types.Add<QuestGUI, QuestGUIEntry, QuestGUIAchievement, QuestGivers, NotifyPopupGUI, NotifyQuestGUI,
              NotifyAchievementGUI, NotifyVaultGUI>();
    // The stamp card and the cash machines.
    types.Add<StampCardDynamic, StampCard, StampCardCircle, ATMHandler, ATMTap>();
    types.Add<QuestRewardGUI, VaultGUI, VaultGUIEntry, VaultGUICode>();
    types.Add<PrizeVendor, LobbyShop>();
    types.Add<CollectibleManager, CollectibleSpawner, Collectible, LobbyFirstPersonCamera>();
    types.Add<FriendLobby, FriendSystemUI, FriendEntryUI, FriendProfileUI>();
    types.Add<LobbyCameraController, PointOfInterestCollection, PointOfInterest, LarkFacts, StreamingMovieTexture>();
    // These two types are named differently from their header, `CameraAvoidanceSolid.h`, so a
    // search for the header's name alone does not lead to both of them.
    types.Add<CameraAvoidanceSolidsCollection, CameraAvoidanceSolidSphere>();
    types.Add<LobbyPlayerHandler, LobbyPlayerCustomization>();
    // The park's unattended screen.
    types.Add<FranchisePasscode, FranchiseSelectionUI, CheckFranchise, AutoSelection, FranchiseClient,
              StatisticsAndSettings>();
    // The demo build's game picker.
    types.Add<DemoLoader>();
    // The kiosk's birthday list and its show.
    types.Add<BirthdayManager, BirthdayScene>();
}

// Has to run before anything calls the service functions set below, as this is where they get
// their lobby versions. Running it again on the same world assigns the same functions once more.
// The lambdas capture nothing, so they hold no reference to `world` and depend on no object's
// lifetime; they reach the dialogue system through its static functions.
void InstallLobby(World& world) {
    GoogleSignIn::Install(world);
    // Stores the start of the dialogue system without starting it, which leaves the moment to
    // whoever calls `Initialize`.
    world.Service<DialogueStartup>().Initialize = [] { DialogueSystem::Initialize(); };
    // Hands the index and the value on unchanged. There is no range check and no `ready` test
    // here, unlike in `RebindGlobals` below, so a caller must not count on this layer to filter a
    // call.
    world.Service<DialogueFlags>().SetBoolean = [](int index, bool value) {
        DialogueSystem::SetGlobalBoolean(index, value);
    };
    world.Service<DialogueRestart>().RebindGlobals = [] {
        // A restart can be asked for before the dialogue system has been initialised, and the call
        // then does nothing. Once it is ready, only the data manager is initialised again, not the
        // whole system as in `DialogueStartup`.
        if (DialogueSystem::ready()) DialogueDataManager::Initialize();
    };
}

}  // namespace hoplark
