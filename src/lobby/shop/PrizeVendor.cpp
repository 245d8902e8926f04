/*
 * Runs one play of the prize machine as a sequence of states: the token is dragged in, the handle
 * is turned, the prize is awaited and then shown. MoveToken and TurnHandle only note which finger
 * has taken hold; OnFrame does the following, and both stages share fingerID, where -1 stands for
 * no finger. A full turn starts WaitForPrize, which asks the client for the result and moves on to
 * Done. SetState decides which panels are visible, and StartVendor puts everything back for a new
 * play.
 */
#include "lobby/shop/PrizeVendor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "core/objects/ContactRelays.h"
#include "economy/prizes/VendorClient.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/flow/UILogic.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFullTurn = 360;
constexpr float kHalfTurn = 180;

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void Play2D(const char* sound, float volume = 1, bool loop = false, float fadeIn = 0) {
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance())
        pool->PlaySound2D(sound, volume, 1, loop, fadeIn);
}

/// Moves a node along x, by its rectangle when it has one, so that the layout keeps the move.
void SetLocalX(Node& node, float x) {
    if (const Ref<UiRect> rect = node.Get<UiRect>()) {
        rect->SetOffset({x, rect->Offset.y});
    } else {
        Vec3 at = node.LocalPosition();
        at.x = x;
        node.SetLocalPosition(at);
    }
}

}  // namespace

void PrizeVendor::Describe(Schema<PrizeVendor>& type) {
    type.Base<DebugBehaviour>()
        .Field("tokenInsert", &PrizeVendor::tokenInsert)
        .Field("twistHandle", &PrizeVendor::twistHandle)
        .Field("machine", &PrizeVendor::machine)
        .Field("prizeWait", &PrizeVendor::prizeWait)
        .Field("prizeDone", &PrizeVendor::prizeDone)
        .Field("machineClick", &PrizeVendor::machineClick)
        .Field("TokenReduce", &PrizeVendor::TokenReduce)
        .Field("prizeImage", &PrizeVendor::prizeImage)
        .Field("uiLogic", &PrizeVendor::uiLogic)
        .Field("uiCamera", &PrizeVendor::uiCamera)
        .Field("redoButton", &PrizeVendor::redoButton)
        .Field("sellButton", &PrizeVendor::sellButton)
        .Field("continueButton", &PrizeVendor::continueButton)
        .Field("playButton", &PrizeVendor::playButton)
        .Field("closeButton", &PrizeVendor::closeButton)
        .Field("costText", &PrizeVendor::costText)
        .Field("priceText", &PrizeVendor::priceText)
        .Field("degreeStep", &PrizeVendor::degreeStep)
        .Field("costTextFormat", &PrizeVendor::costTextFormat)
        .Field("costTextFormatDiscounted", &PrizeVendor::costTextFormatDiscounted)
        .Field("emptyText", &PrizeVendor::emptyText)
        .Field("priceTextFormat", &PrizeVendor::priceTextFormat)
        .Action("StartVendor", &PrizeVendor::StartVendor)
        .Action("CheckForTokens", &PrizeVendor::CheckForTokens)
        .Action("MoveToken", &PrizeVendor::MoveToken)
        .Action("ReleaseToken", &PrizeVendor::ReleaseToken)
        .Action("TurnHandle", &PrizeVendor::TurnHandle)
        .Action("ReleaseHandle", &PrizeVendor::ReleaseHandle)
        .Action("WearPrize", &PrizeVendor::WearPrize)
        .Action("DoubleCharacterMessage", &PrizeVendor::DoubleCharacterMessage);
}

// Scales pixels to the reference size, so that positions and thresholds mean the same at every
// resolution: the middle of the screen becomes half of kReferenceWidth and half of
// kReferenceHeight.
Vec2 PrizeVendor::ToReference(Vec2 screenPoint) {
    return {screenPoint.x * kReferenceWidth / static_cast<float>(Screen::Width()),
            screenPoint.y * kReferenceHeight / static_cast<float>(Screen::Height())};
}

float PrizeVendor::HandleAngle(Vec2 reference) {
    const float angle = std::atan2(reference.y - kHandleCentreY, reference.x - kHandleCentreX) * kDegreesPerRadian;
    // atan2 gives -180 to 180 degrees; shifting the negative half gives 0 to 360, so -90 becomes
    // 270.
    return angle < 0 ? angle + kFullTurn : angle;
}

Routine PrizeVendor::StartUp() {
    vendor_ = VendorClient::Instance();
    co_await Until([&] { return vendor_ && vendor_->IsReady(); });
    const int price = vendor_->GetTokenCostDiscounted();
    if (costText) {
        // Both prices appear only when the discount lowers the price: with a cost of 10, a price
        // of 8 uses the discounted format and a price of 10 the plain one.
        costText->Text = price < vendor_->GetTokenCost()
                             ? fmt::format(fmt::runtime(costTextFormatDiscounted), price, vendor_->GetTokenCost())
                             : fmt::format(fmt::runtime(costTextFormat), price);
    }
    if (priceText) priceText->Text = fmt::format(fmt::runtime(priceTextFormat), price);
    if (vendor_->GetPrizesCount() == 0) {
        if (costText) costText->Text = emptyText;
        Show(continueButton, false);
        Show(playButton, false);
    }
}

void PrizeVendor::StartVendor() {
    prizeRoutine_.Stop();
    doubleMessage_.Stop();
    // The drum roll loops, and stopping the routine above also stops the step that would have
    // ended it.
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->StopSound("DrumRoll");
    fingerID = -1;
    StoredSettings::Current().SetInt(VendorClient::kWearSetting, -1);
    if (token) token->SetOffset(tokenStartPos);
    if (handle) handle->Owner().SetLocalEuler({0, 0, 0});
    if (machineClick) SetLocalX(*machineClick, kClickOpenX);
    rotationAmount = kFullTurn;
    // With a degreeStep of 30 this begins at 12. A degreeStep of 0 or less gives 0, which turns
    // the handle's clicks off instead of dividing by zero.
    currentDegreeStep = degreeStep > 0 ? static_cast<int>(kFullTurn) / degreeStep : 0;
    SetState(VendorState::Token);
    capsule_ = prizeWait ? prizeWait->Get<Animator>() : Ref<Animator>();
}

void PrizeVendor::CheckForTokens(const Ref<ExecuteEventOnTrigger>& trigger) {
    // An empty machine would take the token and drop an empty capsule.
    if (!trigger || (vendor_ && vendor_->IsReady() && vendor_->GetPrizesCount() == 0)) return;
    if (HasEnoughTokens()) {
        trigger->events.Invoke();
    } else {
        trigger->onExitEvents.Invoke();
    }
}

bool PrizeVendor::HasEnoughTokens() const {
    return vendor_ && vendor_->IsReady() && vendor_->HasEnoughTokens();
}

std::optional<Touch> PrizeVendor::TouchInside(const UiRect& rect) const {
    for (const Touch& touch : Input::Touches())
        if (!touch.IsOver() && rect.ContainsScreenPoint(touch.Position)) return touch;
    return {};
}

// Gives nothing once the finger that took hold is lifted, even if others still touch the screen;
// the callers then drop the hold.
std::optional<Touch> PrizeVendor::HeldTouch() const {
    for (const Touch& touch : Input::Touches())
        if (touch.FingerId == fingerID && !touch.IsOver()) return touch;
    return {};
}

void PrizeVendor::MoveToken(const Ref<UiRect>& rect) {
    if (currentState != VendorState::Token || !rect) return;
    if (!token) {
        token = rect;
        tokenStartPos = rect->Offset;
    }
    if (const std::optional<Touch> touch = TouchInside(*token)) {
        fingerID = touch->FingerId;
        // The gap between finger and token is kept so that the token does not jump: a finger at
        // 300 on a token at 200 keeps 100, and moving to 280 puts the token at 180.
        fingerOffset = ToReference(touch->Position).y - token->Offset.y;
    }
}

void PrizeVendor::ReleaseToken() {
    // The state is checked so that a late release of the token does not drop a finger that already
    // holds the handle.
    if (currentState == VendorState::Token) fingerID = -1;
}

void PrizeVendor::TurnHandle(const Ref<UiRect>& rect) {
    if (currentState != VendorState::Turn || !rect) return;
    if (!handle) handle = rect;
    if (const std::optional<Touch> touch = TouchInside(*handle)) {
        fingerID = touch->FingerId;
        lastPosition = Vec3(ToReference(touch->Position), 0);
    }
}

void PrizeVendor::ReleaseHandle() {
    if (currentState == VendorState::Turn) fingerID = -1;
}

void PrizeVendor::OnFrame() {
    if (currentState == VendorState::Token && token) FollowToken();
    if (currentState == VendorState::Turn && handle && fingerID != -1) TurnHandleByFinger();
}

void PrizeVendor::FollowToken() {
    if (fingerID == -1) {
        // Without a finger, the token glides back by a share of the remaining way each frame: 40
        // units off with a share of 0.25, it moves 10, then 7.5. The cap of 1 keeps a long frame
        // from overshooting.
        const float share = std::min(1.f, kTokenEaseRate * Time::Delta());
        token->SetOffset(token->Offset + (tokenStartPos - token->Offset) * share);
        return;
    }
    const std::optional<Touch> held = HeldTouch();
    if (!held) {
        fingerID = -1;
        return;
    }
    token->SetOffset({tokenStartPos.x, ToReference(held->Position).y - fingerOffset});
    // Past this line the token counts as inserted. The finger is let go as well, so the handle
    // does not turn until it is touched anew.
    if (token->Offset.y < kTokenInsertedY) {
        fingerID = -1;
        token->SetOffset({0, kTokenInsertedY});
        SetState(VendorState::Turn);
        Play2D("InsertCoin");
    }
}

void PrizeVendor::TurnHandleByFinger() {
    const std::optional<Touch> held = HeldTouch();
    if (!held) {
        fingerID = -1;
        return;
    }
    const Vec2 p = ToReference(held->Position);
    const float before = HandleAngle(Vec2(lastPosition));
    // Going from 90 to 80 degrees takes 10 off rotationAmount. Both 5 to 355 and 355 to 5 leave it
    // as it is.
    const float now = HandleAngle(p);
    // The handle turns one way only. A step across the 0-degree line shows as nearly a whole turn the other way, and
    // counts nothing either.
    if (now < before && before - now < kHalfTurn) rotationAmount -= before - now;
    handle->Owner().SetLocalEuler({0, 0, rotationAmount});
    lastPosition = Vec3(p, 0);
    PushTokenIn();

    // Counts down whole steps: with a degreeStep of 30, 355 degrees is step 11 and clicks, and the
    // next click comes below 330. Several steps passed in one frame click once.
    const int step = degreeStep > 0 ? static_cast<int>(rotationAmount) / degreeStep : 0;
    if (step < currentDegreeStep) {
        currentDegreeStep = step;
        Play2D("VendorHandle");
    }
    if (rotationAmount < 0) {
        fingerID = -1;
        rotationAmount = kFullTurn;
        Play2D("CoinDrop");
        if (TokenReduce) TokenReduce->Play("ReduceTokens", 0, 0.f);
        prizeRoutine_ = Start(WaitForPrize());
    }
}

void PrizeVendor::PushTokenIn() {
    // The first half turn pushes the token into the machine and slides the click part shut.
    const float t = std::clamp((rotationAmount - kHalfTurn) / kHalfTurn, 0.f, 1.f);
    // At 360 degrees t is 1, with the token at x 0 and the click part at kClickOpenX; at 270 both
    // are halfway; from 180 down t is 0, with the token at kTokenPushedX and the click part at 0.
    if (token) SetLocalX(token->Owner(), (1 - t) * kTokenPushedX);
    if (machineClick) SetLocalX(*machineClick, t * kClickOpenX);
}

Routine PrizeVendor::WaitForPrize() {
    SetState(VendorState::Waiting);
    // The result is fetched before the capsule drops, and what follows only reveals it. Without a
    // client a default result is used.
    result_ = vendor_ ? vendor_->Play() : VendorPlayResult{};
    Play2D("BallDropShort", 2);
    Play2D("DrumRoll", 1, true, 0.5f);
    // The capsule's landing state carries the tag; its first state, the drop, does not.
    co_await Until([&] { return !capsule_ || capsule_->CurrentState(0).IsTag("Idle"); });
    prizeIdx = result_.productIdx;
    Show(sellButton, false);
    if (prizeImage) {
        const Ref<ProductDatabase> products = ProductDatabase::Instance();
        const ProductEntry prize = products ? products->GetByIdx(prizeIdx) : ProductEntry{};
        const Asset<Texture> icon = prize.data ? prize.data->icon : Asset<Texture>();
        prizeImage->Picture = icon ? icon : products ? products->defaultIcon : Asset<Texture>();
    }
    co_await Seconds(kPrizeShowDelay);
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->StopSound("DrumRoll");
    Show(redoButton, HasEnoughTokens());
    SetState(VendorState::Done);
    co_await NextFrame();
    Play2D("BallPopOpen");
    // Must follow the change to Done, since the message does nothing while prizeDone is inactive.
    // The pending call is kept so that StartVendor can cancel it.
    if (result_.vault) doubleMessage_ = CallAfter(kDoubleMessageDelay, [this] { DoubleCharacterMessage(); });
}

void PrizeVendor::WearPrize() {
    StoredSettings::Current().SetInt(VendorClient::kWearSetting, prizeIdx);
    Ref<UILogic> logic = uiLogic ? uiLogic : UILogic::Instance();
    if (logic) logic->StartCustomization();
}

void PrizeVendor::DoubleCharacterMessage() {
    // The prize panel may have been left during the delay, and then nothing is pressed.
    if (!prizeDone || !prizeDone->IsActive() || !sellButton) return;
    sellButton->SetActive(true);
    if (const Ref<Button> button = sellButton->Get<Button>()) button->OnClick.Invoke();
}

void PrizeVendor::SetState(VendorState state) {
    Show(tokenInsert, state == VendorState::Token);
    Show(twistHandle, state == VendorState::Turn);
    Show(machine, state == VendorState::Token || state == VendorState::Turn);
    Show(prizeWait, state == VendorState::Waiting);
    Show(prizeDone, state == VendorState::Done);
    // The close button is gone while the prize is awaited, so it cannot be pressed halfway through
    // the reveal.
    Show(closeButton, state != VendorState::Waiting);
    currentState = state;
}

}  // namespace hoplark
