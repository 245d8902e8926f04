/*
 * Carries a stamp from the day check to the payout and back to the dialogue. A card's start-up
 * calls Prepare, waits for ReadTuning, then runs CheckActivation and LoadFlags; together they
 * settle the count, allowStamp, stampTime and the flags. ShowCard later opens the card, and Stamp
 * marks a circle, writes the count and ends in Closing, or in Prize when the card is full. Closing
 * saves the flags and lets the dialogue continue, so each way through an opened card has to end
 * there.
 */
#include "lobby/missions/StampCardBase.h"

#include <utility>

#include "backend/ProfileClient.h"
#include "core/audio/SoundPoolManager.h"
#include "economy/gifts/GiftClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/missions/StampCardCircle.h"
#include "lobby/ui/UIManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StoredSettings.h"
#include "progression/missions/MissionSteps.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

std::string FlagKey(size_t circle) {
    return std::string(StampCardBase::kFlagSetting) + std::to_string(circle);
}

}  // namespace

void StampCardBase::Describe(Schema<StampCardBase>& type) {
    type.Field("stampClone", &StampCardBase::stampClone)
        .Field("giftCircle", &StampCardBase::giftCircle)
        .Field("cardAnimator", &StampCardBase::cardAnimator)
        .Field("OffSetPosition", &StampCardBase::OffSetPosition)
        .Field("OffSetRotation", &StampCardBase::OffSetRotation)
        .Field("OffSetAlpha", &StampCardBase::OffSetAlpha)
        .Action("ShowCard", &StampCardBase::ShowCard)
        .Action("Stamp", &StampCardBase::Stamp);
}

void StampCardBase::Prepare() {
    dice_ = RandomStream(static_cast<uint64_t>(Clock::Current().UnixMs()));
    if (stampClone) {
        // The template stays hidden; AddStampMark activates each copy once it is dressed.
        stampClone->SetActive(false);
        if (const Ref<Node> debris = stampClone->At("StampDebris")) {
            // Kept as the centre of the random shift, so that each mark's smudge is placed from
            // the template's own position.
            if (const Ref<UiRect> rect = debris->Get<UiRect>()) debrisOffset_ = rect->Offset;
        }
    }
    if (giftCircle) {
        if (const Ref<Node> gift = giftCircle->Owner().At("Gift")) {
            if (const Ref<Node> image = gift->At("GiftImageRaw")) giftImage = image->Get<Image>();
            if (const Ref<Node> value = gift->At("GiftValue")) giftValue = value->Get<Label>();
        }
    }
    allowStamp = false;
}

Routine StampCardBase::ReadTuning() {
    co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
    if (!ProfileClient::Instance()) co_return;
    // A prize paid before the vault has its list would be lost here, though the backend pays it.
    co_await Until([] { return !GiftClient::Instance() || GiftClient::Instance()->IsReady(); });
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    if (!profile) co_return;
    // A missing or broken tuning, a card of no stamps among them, leaves the card shut.
    const std::optional<MissionTuning> tuning = MissionSteps::Tuning(*profile);
    if (!tuning) co_return;
    // Bound only once the tuning is known, so a bound counter means that the rewards and
    // totalStamps are loaded too.
    stampCardCounter = profile->AccessVariable(std::string(kCounter), "0");
    stampRewardDaily = tuning->stampRewardDaily;
    stampRewardComplete = tuning->stampRewardComplete;
    totalStamps = tuning->stampNb;
}

void StampCardBase::CheckActivation() {
    stampTime = static_cast<uint64_t>(Clock::Current().UnixMs());
    if (!stampCardCounter) return;
    const int offset = Clock::Current().Local().utcOffset;
    const int64_t offsetMs = int64_t{offset} * 1000;
    const int64_t today = MissionRules::LocalDay(static_cast<int64_t>(stampTime), offset);
    // A local day starts at its UTC midnight less the offset. With an offset of 7200 seconds, day
    // 20000 starts at 1728000000000 - 7200000 = 1727992800000, two hours before midnight UTC.
    const auto todayStart = static_cast<uint64_t>(today * kDayMs - offsetMs);
    const auto yesterdayStart = static_cast<uint64_t>((today - 1) * kDayMs - offsetMs);
    const uint64_t last = stampCardCounter->timestamp();
    const int counter = stampCardCounter->asInt();
    if (last >= todayStart) {
        // Started again today, or stamped today already.
        if (counter == 0) Allow();
        return;
    }
    // A card at 3 of 5 last written yesterday goes on. One at 5 of 5, or last written before
    // yesterday, falls through and starts again.
    if (last >= yesterdayStart && counter < totalStamps) return Allow();
    Restart();
}

void StampCardBase::Restart() {
    if (const Ref<ProfileClient> profile = ProfileClient::Instance())
        profile->WriteVariable(*stampCardCounter, "0", stampTime);
    // The flags and marks go together with the count, or circles of the old card would still
    // refuse a stamp.
    ClearCard();
    // The stamp that follows in the same moment must still be the later write.
    ++stampTime;
    Allow();
}

void StampCardBase::Allow() {
    allowStamp = true;
    // Tells the dialogue that a stamp is waiting; ShowCard lowers it again.
    DialogueSystem::SetGlobalBoolean(kStampWaiting, true);
}

void StampCardBase::ClearCard() {
    stampEnabled.assign(FlagCount(), false);
    for (const Ref<Node>& mark : stampHolder) {
        if (mark) mark->Destroy();
    }
    // The destroyed marks must leave the list too, so that it holds only those of the current
    // card.
    stampHolder.clear();
}

void StampCardBase::LoadFlags(bool reconcile) {
    stampEnabled.assign(FlagCount(), false);
    const StoredSettings& settings = StoredSettings::Current();
    for (size_t i = 0; i < stampEnabled.size(); ++i) stampEnabled[i] = settings.GetInt(FlagKey(i)) == 1;
    if (!reconcile || !stampCardCounter) return;
    // The device's flags follow the profile's count: the first free circles are stamped, or the last stamps go.
    int missing = stampCardCounter->asInt() - static_cast<int>(std::ranges::count(stampEnabled, true));
    // With a count of 3 and stamps on circles 1 and 4, one is missing and circle 0 gets it.
    for (size_t i = 0; i < stampEnabled.size() && missing > 0; ++i) {
        if (!stampEnabled[i]) stampEnabled[i] = true, --missing;
    }
    // With a count of 1 and stamps on circles 0 and 2, one is too many and circle 2 loses it. The
    // index is lowered inside the test, so the unsigned loop reaches circle 0 and stops there.
    for (size_t i = stampEnabled.size(); i-- > 0 && missing < 0;) {
        if (stampEnabled[i]) stampEnabled[i] = false, ++missing;
    }
}

void StampCardBase::SaveFlags() const {
    StoredSettings& settings = StoredSettings::Current();
    // Zeros are written as well, so the flags of a card that started again do not come back from
    // the device.
    for (size_t i = 0; i < stampEnabled.size(); ++i) settings.SetInt(FlagKey(i), stampEnabled[i] ? 1 : 0);
}

Ref<Node> StampCardBase::AddStampMark(const Ref<Node>& parent, bool sound) {
    // Played before the template is looked for, so a card without one still sounds.
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance(); pool && sound)
        pool->PlaySoundPushed("Stamp");
    if (!stampClone) return {};
    const Ref<Node> mark = stampClone->Copy(parent);
    // Used for the mark and again for its smudge, each with its own draw of angle and opacity.
    const auto look = [&](Node& node) {
        node.SetLocalEuler({0, 0, dice_.Range(OffSetRotation.x, OffSetRotation.y)});
        if (const Ref<Image> image = node.Get<Image>()) {
            DressMark(*image);
            image->Tint.a = dice_.Range(OffSetAlpha.x, OffSetAlpha.y);
        }
    };
    look(*mark);
    if (const Ref<Node> debris = mark->At("StampDebris")) {
        if (const Ref<UiRect> rect = debris->Get<UiRect>()) {
            // With a shift of 5 by 5 and a template offset of (10, 0), the smudge lands between 5
            // and 15 across and between -5 and 5 down or up.
            rect->Offset = debrisOffset_ + Vec2{dice_.Range(-OffSetPosition.x, OffSetPosition.x),
                                                dice_.Range(-OffSetPosition.y, OffSetPosition.y)};
        }
        look(*debris);
    }
    mark->SetActive(true);
    // Remembered so that ClearCard can destroy it.
    stampHolder.push_back(mark);
    return mark;
}

void StampCardBase::LockCircles() {
    for (size_t i = 0; i < CircleCount(); ++i) {
        // Reads allowStamp as it stands, so Stamp has to clear it before calling this.
        if (const Ref<StampCardCircle> face = Face(i)) face->Lock(!allowStamp && !Debug());
    }
}

void StampCardBase::ShowCard(const Ref<UIManager>& uiManager) {
    UIMgr = uiManager;
    DialogueSystem::SetGlobalBoolean(kStampWaiting, false);
    // With nothing to stamp the card would never close: the dialogue goes straight on.
    if (!cardIsCreated || (!allowStamp && !Debug())) {
        // Closing still takes its two pauses, one second in all, before the dialogue continues.
        // Since hidBox_ is not set here, the dialogue box is left as it is.
        Start(Closing());
        return;
    }
    Start(Opening());
}

void StampCardBase::Stamp(int number) {
    Log::Info("Stamped circle {}", number);
    // The sign is tested before the casts, which would turn -1 into a huge index. Both limits
    // count, since a card may keep a different number of flags than it shows circles.
    if (number < 0 || static_cast<size_t>(number) >= stampEnabled.size() ||
        static_cast<size_t>(number) >= CircleCount()) {
        return;
    }
    const auto index = static_cast<size_t>(number);
    // Refuses a circle that is already stamped and a second stamp on the same day. Debug passes
    // both tests.
    if (!Debug() && (stampEnabled[index] || !allowStamp)) return;
    stampEnabled[index] = true;
    MarkCircle(index, true);
    if (const Ref<StampCardCircle> face = Face(index)) face->ActivateRewardCircle();

    // Read before the write and raised by hand below, so the test for a full card does not depend
    // on when the variable shows its new value.
    int counter = stampCardCounter ? stampCardCounter->asInt() : 0;
    const Ref<GiftClient> gifts = GiftClient::Instance();
    if (allowStamp && stampCardCounter && !Debug()) {
        // The rules that the backend shares pay the stamp: the daily reward, or the prize on the card's last.
        const Ref<ProfileClient> profile = ProfileClient::Instance();
        const Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance();
        if (profile && gifts && quests) {
            // A count of 2 is written as "3" with stampTime. That time is what the next day check
            // compares, so the write also uses up the day.
            MissionSteps::Write(*profile, *gifts, *quests, *stampCardCounter, std::to_string(counter + 1), stampTime);
        } else if (profile) {
            // Without the gift or quest client only the count is written, with the same value and
            // time.
            profile->WriteVariable(*stampCardCounter, std::to_string(counter + 1), stampTime);
        }
        ++counter;
        // Cleared before LockCircles, which reads it, and before another tap could be paid.
        allowStamp = false;
        LockCircles();
    } else if (Debug() && gifts) {
        gifts->AddBundleToInventoryLocal(stampRewardDaily);
    }
    // With 5 stamps to a card, a count that was 4 is now 5 and the prize follows; one that was 2
    // is now 3 and the card just closes. A debug stamp never fills the card.
    const bool full = counter >= totalStamps && !Debug();
    // Written for both outcomes, so that a full card from before does not linger in the dialogue's
    // globals.
    DialogueSystem::SetGlobalBoolean(kCardFull, full);
    if (!full) {
        Start(Closing());
        return;
    }
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed("LarkBuckCollect");
    Start(Prize());
}

Routine StampCardBase::Opening() {
    // The card stands in for the dialogue box while it is open, and the box comes back with the next line.
    hidBox_ = UIMgr && UIMgr->DialogueBoxRoot && UIMgr->DialogueBoxRoot->HasState("DialogClose");
    // Only a box put away here is brought back by Closing, which goes by hidBox_.
    if (hidBox_) UIMgr->DialogueBoxRoot->Play("DialogClose");
    Owner().SetActive(true);
    if (cardAnimator) cardAnimator->SetBool("CardVisible", true);
    co_await Seconds(kOpenSeconds);
}

Routine StampCardBase::Closing() {
    // Saved before the pauses, so the stamps are kept even if the routine does not run to its end.
    SaveFlags();
    // A first pause leaves the new stamp in view, and the second gives the card time to go before
    // the dialogue returns.
    co_await Seconds(kCloseSeconds);
    if (cardAnimator) cardAnimator->SetBool("CardVisible", false);
    co_await Seconds(kCloseSeconds);
    if (UIMgr) {
        // The exchange clears the mark, so the box is opened once for each time it was hidden. It
        // stands first because it is set only where Opening has found a DialogueBoxRoot.
        if (std::exchange(hidBox_, false) && UIMgr->DialogueBoxRoot->HasState("DialogOpen"))
            UIMgr->DialogueBoxRoot->Play("DialogOpen");
        UIMgr->ContinueDialogue();
        UIMgr->UpdateDialogBox();
    } else if (WarnsWithoutDialogue()) {
        Log::Warning("{} UIManager not asssigned", Owner().Name());
    }
}

Routine StampCardBase::Prize() {
    // The prize holds the card open for four seconds more, so the flags are saved ahead of that
    // wait as well; Closing saves the same values again.
    SaveFlags();
    if (giftCircle) giftCircle->SetBool("RecieveGift", true);
    co_await Seconds(kPrizeSeconds);
    // With its two half seconds the dialogue goes on about five seconds after the prize starts.
    co_await Start(Closing());
}

}  // namespace hoplark
