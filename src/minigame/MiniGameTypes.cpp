/*
 * Enters the mini-games' component classes into a TypeRegistry, in one function made of plain Add
 * calls. The calls are grouped roughly by the folders of the headers above: camera, player,
 * throwing, court, items, locker, spawning, crowd and ragdoll. A new component needs its header
 * included and its class named in one of the calls, or this function will not register it.
 */
#include "minigame/MiniGameTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "minigame/camera/AutoCam.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/court/CourtBuilder.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/CourtPositioning.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/court/MiniGameSceneLoader.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/court/Session.h"
#include "minigame/court/TrampolineBouncerBehaviour.h"
#include "minigame/crowd/AudioCheerManager.h"
#include "minigame/crowd/BaseCharacter.h"
#include "minigame/crowd/CheerCharacter.h"
#include "minigame/game/MiniGame.h"
#include "minigame/input/InputBehaviour.h"
#include "minigame/input/SwipeScreen.h"
#include "minigame/items/BobAndRotateSharp.h"
#include "minigame/items/CoinBomb.h"
#include "minigame/items/CoinMagnet.h"
#include "minigame/items/CoinMoving.h"
#include "minigame/items/PowerShard.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/locker/LockerHandeler.h"
#include "minigame/locker/LockerSample.h"
#include "minigame/locker/PlayerProfile.h"
#include "minigame/locker/StarRating.h"
#include "minigame/player/ActionButtonPush.h"
#include "minigame/player/AvatarHitCalculator.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/ragdoll/RagdollState.h"
#include "minigame/spawning/DebugGodMode.h"
#include "minigame/spawning/SpawnerBall.h"
#include "minigame/spawning/SpawnerBase.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/spawning/TestSpawner.h"
#include "minigame/spawning/Waypoint.h"
#include "minigame/stats/PlayerStats.h"
#include "minigame/throwing/PlayerThrowController.h"
#include "minigame/throwing/Throwable.h"
#include "minigame/throwing/ThrowableManager.h"
#include "minigame/throwing/TimeBehavior.h"

namespace hoplark {

void RegisterMiniGameTypes(TypeRegistry& types) {
    types.Add<MiniGameLocator>();
    types.Add<MiniGame>();
    // Both cameras have a static Describe that lists the fields and actions content may name.
    // MiniGameCamera looks up MiniGame at run time, through GetInstance.
    types.Add<MiniGameCamera, AutoCam>();
    types.Add<PlayerStats>();
    // This group crosses folders: SwipeScreen and InputBehaviour come from input, and Session
    // comes from court.
    types.Add<PlayerController, PlayerControllerTrickJump, NavigatePushField, ActionButtonPush, AvatarHitCalculator,
              SwipeScreen, InputBehaviour, Session>();
    types.Add<Throwable, ThrowableManager, TimeBehavior, PlayerThrowController>();
    // TrampolineBehaviour has no header of its own name above, so its declaration arrives through
    // another include.
    types.Add<MiniGameSceneLoader, CourtBuilder, TrampolineBehaviour, ReactionTrampoline, TrampolineBouncerBehaviour,
              CourtPlacer, CourtPositioning>();
    // CoinBase likewise comes in through another header, so trimming the includes of the items can
    // break this line.
    types.Add<CoinBase, CoinBomb, CoinMagnet, CoinMoving, PowerShard, BobAndRotateSharp>();
    types.Add<ExperienceGUI, LockerHandeler, LockerSample, PlayerProfile, StarRating>();
    // The spawners' base class is registered beside the classes for balls, and the test and debug
    // components are registered with no build condition.
    types.Add<Waypoint, SpawnerBase, SpawnerBall, SpawnerBounceBall, SpawnersCollection, TestSpawner, DebugGodMode>();
    types.Add<BaseCharacter, CheerCharacter, AudioCheerManager>();
    types.Add<RagdollState>();
}

}  // namespace hoplark
