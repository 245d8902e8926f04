/*
 * Binds five placed circles to the shared card rules. Start-up wires the circles, waits for the
 * tuning, fills in the reward texts, runs the day check and only then loads the flags and draws
 * the old stamps. Leaving at an earlier step keeps cardIsCreated false, and ShowCard then goes
 * straight on to closing.
 */
#include "lobby/missions/StampCard.h"

#include "backend/ProfileClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/missions/StampCardCircle.h"
#include "platform/Log.h"

namespace hoplark {

StampCard::StampCard() {
    // Its marks sit on circles of a unit or so, and may turn all the way round.
    OffSetPosition = {0, 0.5f};
    OffSetRotation = {0, 360};
    OffSetAlpha = {0.5f, 0.8f};
}

void StampCard::Describe(Schema<StampCard>& type) {
    type.Base<StampCardBase>().Field("stampCircles", &StampCard::stampCircles);
}

void StampCard::OnStart() {
    Start(StartUp());
}

Routine StampCard::StartUp() {
    // Comes first because it finds giftValue, which is filled in below, and clears allowStamp
    // before the day check may set it.
    Prepare();
    for (size_t i = 0; i < kCircles; ++i) {
        if (!stampCircles[i]) continue;
        stampCircles[i]->currentID = static_cast<int>(i);
        stampCircles[i]->stampcard = Ref<StampCardBase>(this);
    }
    if (!ProfileClient::Instance()) co_return;
    co_await Start(ReadTuning());
    if (!stampCardCounter) co_return;
    if (static_cast<size_t>(totalStamps) > kCircles) {
        Log::Warning("{} has {} circles, and the card is of {} stamps: it stays shut", Owner().Name(), kCircles,
                     totalStamps);
        // Stamp pays only while the counter is bound, so dropping it also shuts off the payout.
        stampCardCounter.reset();
        co_return;
    }
    for (const Ref<StampCardCircle>& circle : stampCircles) {
        if (circle && circle->rewardValueText) circle->rewardValueText->Text = Bucks(stampRewardDaily);
    }
    if (giftValue) giftValue->Text = Bucks(stampRewardComplete);
    CheckActivation();
    // Today's stamp is already taken, so there is nothing to draw for a card that will not open.
    if (!allowStamp) co_return;
    // Runs after the day check, so the flags are matched to the count as a restart has left it.
    LoadFlags(true);
    ShowStamped();
}

std::string StampCard::Bucks(const RewardBundle& reward) {
    return "+" + std::to_string(reward.larkBucks);
}

void StampCard::ShowStamped() {
    for (size_t i = 0; i < kCircles; ++i) {
        const Ref<StampCardCircle>& circle = stampCircles[i];
        if (!circle) continue;
        circle->isActivated = stampEnabled[i];
        circle->Lock(stampEnabled[i]);
        if (!stampEnabled[i]) continue;
        // Silent, since these marks are only being shown again.
        MarkCircle(i, false);
        // Won on an earlier day: shown as it stands, without the circle's show of winning it.
        if (circle->rewardTextureObject) circle->rewardTextureObject->Owner().SetActive(true);
    }
    cardIsCreated = true;
}

void StampCard::MarkCircle(size_t circle, bool sound) {
    const Ref<StampCardCircle>& face = stampCircles[circle];
    if (!face) return;
    // The mark becomes a sibling of the animated node and not its child, so the circle's animation
    // does not move it.
    const Ref<Node> place = face->animator ? face->animator->Owner().Parent() : face->Owner().Parent();
    const Ref<Node> mark = AddStampMark(place, sound);
    if (!mark) return;
    if (const Ref<UiRect> rect = mark->Get<UiRect>()) {
        // The copy brings the template's offset along; zero puts it at the place's anchor.
        rect->Offset = {};
    } else {
        mark->SetLocalPosition({});
    }
}

}  // namespace hoplark
