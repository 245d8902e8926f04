#pragma once

#include <string>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// What the UI manager asks of the lobby's flow logic: the routing into a character's dialogue or an intro, the
/// talker's mood, and the zip menu's opening and closing as the rest of the lobby sees it. The flow logic derives from
/// it, and the UI manager finds it in the loaded scenes.
class LobbyFlow : public DebugBehaviour {
public:
    /// Instant: the avatar is placed at the talk spot and the camera cuts to its framing.
    virtual void StartCoinGameDialogue(bool instant) = 0;
    virtual void StartZovezeGameDialogue(bool instant) = 0;
    virtual void StartBasketGameDialogue(bool instant) = 0;
    virtual void StartFoamGameDialogue(bool instant) = 0;
    virtual void StartRezureRezeGameDialogue(bool instant) = 0;
    virtual void StartDezodEdodGameDialogue(bool instant) = 0;
    virtual void StartARDialogue(bool instant) = 0;
    virtual void LeaveCustomization() = 0;
    virtual void FirstTimeStartup() = 0;
    virtual void Startup() = 0;
    /// A line's metadata, for the talker's animation.
    virtual void SetAnimatorVariables(std::string metadata) = 0;
    virtual void OpenZipMenu() = 0;
    virtual void CloseZipMenu() = 0;
};

/// The lobby's gates to the attractions, which follow what the player has unlocked.
class LobbyGates : public DebugBehaviour {
public:
    virtual void LockOff() = 0;
    /// The gates refreshed, and the footprints to the next game.
    virtual void Redirect() = 0;
};

}  // namespace hoplark
