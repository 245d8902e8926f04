#pragma once

#include <optional>
#include <string>

#include "core/logging/DebugBehaviour.h"
#include "economy/prizes/VendorPlayResult.h"
#include "economy/prizes/VendorState.h"
#include "engine/math/Math.h"

namespace hoplark {

class Animator;
class Camera;
class ExecuteEventOnTrigger;
class Image;
class Label;
class UILogic;
class UiRect;
class VendorClient;
struct Touch;

/// The prize vendor's screen: the player drags a LarkToken down into the slot, turns the handle once round, and a
/// capsule drops with an outfit. The play is the vendor client's; this is the machine that the player works by finger
/// or mouse, and the reveal.
class PrizeVendor : public DebugBehaviour {
public:
    static constexpr float kTokenInsertedY = 65;  ///< the token's local y below which it is in the slot
    static constexpr float kTokenEaseRate = 10;   ///< of the way back per second, for a token let go
    static constexpr float kTokenPushedX = 130;   ///< the token's local x once the handle has pushed it in
    static constexpr float kClickOpenX = -150;    ///< `machineClick`'s local x before the turn
    static constexpr float kReferenceWidth = 2048, kReferenceHeight = 1536;
    static constexpr float kHandleCentreX = 1024, kHandleCentreY = 768;  ///< reference units
    static constexpr float kPrizeShowDelay = 1;         ///< seconds between the capsule's landing and its opening
    static constexpr float kDoubleMessageDelay = 1.5f;  ///< seconds after the capsule opens

    Ref<Node> tokenInsert, twistHandle, machine, prizeWait, prizeDone;
    Ref<Node> machineClick;  ///< slides in as the handle turns
    Ref<Animator> TokenReduce;
    Ref<Image> prizeImage;
    Ref<UILogic> uiLogic;
    /// Left to the rectangles: each is hit through its own canvas's camera, so a camera-space screen needs no more.
    Ref<Camera> uiCamera;
    Ref<Node> redoButton, sellButton, continueButton;
    Ref<Node> playButton;   ///< the offer's yes, hidden with the continue button when there are no prizes
    Ref<Node> closeButton;  ///< the window's way out, hidden while the capsule drops, so that every prize is seen
    Ref<Label> costText;
    Ref<Label> priceText;  ///< what rises from the token counter as a play is paid
    int degreeStep = 30;   ///< degrees of the handle between two clicks
    std::string costTextFormat = "Do you want to spend {0} Tokens\nto receive an Epic Outfit?";
    std::string costTextFormatDiscounted = "Get an Epic outfit for a limited time at\nonly {0} instead of {1} Tokens!";
    std::string emptyText = "Prizes are currently not available,\ncheck back later!";
    std::string priceTextFormat = "-{0}<icon=token>";

    static void Describe(Schema<PrizeVendor>& type);

    /// A new play: the token back at the top, the handle a whole turn from done.
    void StartVendor();
    /// Raises the trigger's `events` when the LarkTokens cover a play, else its `onExitEvents`; neither without prizes.
    void CheckForTokens(const Ref<ExecuteEventOnTrigger>& trigger);
    bool HasEnoughTokens() const;
    /// For a press on the token, or on the handle: the finger, or the mouse's button, inside it holds it.
    void MoveToken(const Ref<UiRect>& rect);
    void ReleaseToken();
    void TurnHandle(const Ref<UiRect>& rect);
    void ReleaseHandle();
    /// To the dressing room, which puts the prize on.
    void WearPrize();
    /// For a prize owned already: shows the sell button and raises its click, to which the scene binds the offer.
    void DoubleCharacterMessage();
    void SetState(VendorState state);

    VendorState State() const { return currentState; }
    float RotationAmount() const { return rotationAmount; }
    int PrizeIdx() const { return prizeIdx; }
    const VendorPlayResult& Result() const { return result_; }

    /// A screen point in pixels from the bottom left, in units of the reference screen.
    static Vec2 ToReference(Vec2 screenPoint);
    /// The angle of a reference point round the handle's centre, in 0 .. 360 degrees.
    static float HandleAngle(Vec2 reference);

    void OnStart() override { Start(StartUp()); }
    void OnFrame() override;

private:
    Routine StartUp();
    Routine WaitForPrize();
    void FollowToken();
    void TurnHandleByFinger();
    void PushTokenIn();
    /// The first touch inside the rectangle; the mouse's stand-in counts as a finger.
    std::optional<Touch> TouchInside(const UiRect& rect) const;
    std::optional<Touch> HeldTouch() const;

    Ref<VendorClient> vendor_;
    Ref<UiRect> token, handle;
    Vec2 tokenStartPos{0};
    int fingerID = -1;
    float fingerOffset = 0;
    float rotationAmount = 360;
    Vec3 lastPosition{0};
    VendorState currentState = VendorState::Token;
    int currentDegreeStep = 0;
    int prizeIdx = 0;
    VendorPlayResult result_;
    Ref<Animator> capsule_;
    Running prizeRoutine_;
    Running doubleMessage_;  ///< the sell-back offer of a double, due after the capsule opens
};

}  // namespace hoplark
