#include "lobby/missions/StampCardDynamic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/ProfileClient.h"
#include "core/audio/SoundPoolManager.h"
#include "core/web/LoadWebImageGrabber.h"
#include "economy/gifts/GiftClient.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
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
constexpr float kMarkDesignSize = 150;    ///< a stamp mark's template covers a circle of this size
constexpr float kCircleDesignSize = 100;  ///< a circle's template is this size at a scale of 1

std::string FlagKey(size_t circle) {
    return std::string(StampCardDynamic::kFlagSetting) + std::to_string(circle);
}

void Show(const Ref<Image>& image, const Ref<Label>& label, const DisplayInfo& shown) {
    if (image && shown.displayTexture) image->Picture = shown.displayTexture;
    if (label) label->Text = shown.displayValue;
}

}  // namespace

void StampCardDynamic::Describe(Schema<StampCardDynamic>& type) {
    type.Field("totalStamps", &StampCardDynamic::totalStamps)
        .Field("cardImageUrl", &StampCardDynamic::cardImageUrl)
        .Field("stampImageUrl", &StampCardDynamic::stampImageUrl)
        .Field("stampColor", &StampCardDynamic::stampColor)
        .Field("stampCardBG", &StampCardDynamic::stampCardBG)
        .Field("defaultStampCardGraphics", &StampCardDynamic::defaultStampCardGraphics)
        .Field("StampRegion", &StampCardDynamic::StampRegion)
        .Field("stampCircleClone", &StampCardDynamic::stampCircleClone)
        .Field("stampClone", &StampCardDynamic::stampClone)
        .Field("giftCircle", &StampCardDynamic::giftCircle)
        .Field("cardAnimator", &StampCardDynamic::cardAnimator)
        .Field("scaler", &StampCardDynamic::scaler)
        .Field("scaleRange", &StampCardDynamic::scaleRange)
        .Field("OffSetPosition", &StampCardDynamic::OffSetPosition)
        .Field("OffSetRotation", &StampCardDynamic::OffSetRotation)
        .Field("OffSetAlpha", &StampCardDynamic::OffSetAlpha)
        .Field("offSetYSameAsX", &StampCardDynamic::offSetYSameAsX)
        .Field("waitForBackgroundImage", &StampCardDynamic::waitForBackgroundImage)
        .Field("imageErrorWaitTime", &StampCardDynamic::imageErrorWaitTime)
        .Field("debug", &StampCardDynamic::debug)
        .Action("ShowCard", &StampCardDynamic::ShowCard)
        .Action("Stamp", &StampCardDynamic::Stamp);
}

void StampCardDynamic::CheckContent(const Value& fields) {
    // The layout check pays outside the day rule and tells the backend nothing: a scene that shipped with it would
    // hand out rewards that the next start takes away again.
    if (debug) fields.Fail("the stamp card's debug switch is for code only");
}

void StampCardDynamic::OnStart() {
    dice_ = RandomStream(static_cast<uint64_t>(Clock::Current().UnixMs()));
    Start(StartUp());
}

Routine StampCardDynamic::StartUp() {
    if (stampCircleClone) stampCircleClone->SetActive(false);
    if (stampClone) stampClone->SetActive(false);
    if (giftCircle) {
        if (const Ref<Node> gift = giftCircle->Owner().At("Gift")) {
            if (const Ref<Node> image = gift->At("GiftImageRaw")) giftImage = image->Get<Image>();
            if (const Ref<Node> value = gift->At("GiftValue")) giftValue = value->Get<Label>();
        }
        if (const Ref<Node> amounts = giftCircle->Owner().At("GiftAmounts")) giftAmounts = amounts->Get<Label>();
    }
    if (stampClone) {
        if (const Ref<Node> debris = stampClone->At("StampDebris")) {
            if (const Ref<UiRect> rect = debris->Get<UiRect>()) debrisOffset = rect->Offset;
        }
    }
    allowStamp = false;
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    if (!profile && !debug) co_return;
    if (debug) {
        Log::Warning(
            "{} setting/getting rewards, which are not recieved by the server. Turn debug -OFF- (only -ON- to "
            "check graphics and placement).",
            Owner().Name());
    }
    co_await Until([] { return DialogueSystem::ready(); });
    if (profile && !debug) {
        co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
        if (!ProfileClient::Instance()) co_return;
        // A prize paid before the vault has its list would be lost here, though the backend pays it.
        co_await Until([] { return !GiftClient::Instance() || GiftClient::Instance()->IsReady(); });
        // A missing or broken tuning, a card of no stamps among them, leaves the card shut.
        const std::optional<MissionTuning> tuning = MissionSteps::Tuning(*profile);
        if (!tuning) co_return;
        stampCardCounter = profile->AccessVariable(std::string(kCounter), "0");
        stampRewardDaily = tuning->stampRewardDaily;
        stampRewardComplete = tuning->stampRewardComplete;
        totalStamps = tuning->stampNb;
    }
    dailyDisplays.assign(static_cast<size_t>(std::max(totalStamps, 0)), DisplayInfo::Of(stampRewardDaily));
    prizeDisplay = DisplayInfo::Of(stampRewardComplete);
    CheckActivation();
    if (allowStamp || debug) co_await Start(CreateCard());
    if (debug) Start(Opening());
}

void StampCardDynamic::CheckActivation() {
    stampTime = static_cast<uint64_t>(Clock::Current().UnixMs());
    if (!stampCardCounter) return;
    const int offset = Clock::Current().Local().utcOffset;
    const int64_t offsetMs = int64_t{offset} * 1000;
    const int64_t today = MissionRules::LocalDay(static_cast<int64_t>(stampTime), offset);
    const auto todayStart = static_cast<uint64_t>(today * kDayMs - offsetMs);
    const auto yesterdayStart = static_cast<uint64_t>((today - 1) * kDayMs - offsetMs);
    const uint64_t last = stampCardCounter->timestamp();
    const int counter = stampCardCounter->asInt();
    if (last >= todayStart) {
        // Started again today, or stamped today already.
        if (counter == 0) Allow();
        return;
    }
    if (last >= yesterdayStart && counter < totalStamps) return Allow();
    Restart();
}

void StampCardDynamic::Restart() {
    if (const Ref<ProfileClient> profile = ProfileClient::Instance())
        profile->WriteVariable(*stampCardCounter, "0", stampTime);
    ClearCard(true);
    // The stamp that follows in the same moment must still be the later write.
    ++stampTime;
    Allow();
}

void StampCardDynamic::Allow() {
    allowStamp = true;
    DialogueSystem::SetGlobalBoolean(kStampWaiting, true);
}

void StampCardDynamic::ClearCard(bool circles) {
    stampEnabled.assign(static_cast<size_t>(std::max(totalStamps, 0)), false);
    for (const Ref<Node>& mark : stampHolder) {
        if (mark) mark->Destroy();
    }
    stampHolder.clear();
    if (!circles) return;
    for (const Ref<Node>& circle : stampCircleClones) {
        if (circle) circle->Destroy();
    }
    stampCircleClones.clear();
    cardIsCreated = false;
}

StampCardDynamic::Rows StampCardDynamic::LayOut(int stamps) {
    Rows rows;
    if (stamps < 1) return rows;
    rows.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(stamps))));
    rows.shifted = stamps % 2 == 1 || stamps == 8 || stamps == 14;
    for (int placed = 0; placed < stamps;) {
        const bool shiftedRow = rows.shifted && rows.counts.size() % 2 == 1;
        const int count = std::min(stamps - placed, rows.columns - (shiftedRow ? 1 : 0));
        rows.counts.push_back(count);
        placed += count;
    }
    return rows;
}

Routine StampCardDynamic::CreateCard() {
    if (cardIsCreated) {
        Log::Warning("StampCard is already created...");
        co_await NextFrame();
        co_return;
    }
    LoadFlags();
    for (const auto& [url, sprite] : {std::pair{&stampImageUrl, &urlStampSprite}, {&cardImageUrl, &urlCardSprite}}) {
        if (!url->empty()) LoadWebImageGrabber().GetSpriteViaUrl(*url, *sprite);
    }
    if (waitForBackgroundImage) {
        _intErrorTime = 0;
        const auto missing = [](const std::string& url, const Asset<Texture>& sprite) {
            return !url.empty() && !sprite;
        };
        while (missing(stampImageUrl, urlStampSprite) && missing(cardImageUrl, urlCardSprite) &&
               _intErrorTime < imageErrorWaitTime) {
            co_await NextFrame();
            _intErrorTime += Time::Delta();
        }
    }
    if (urlCardSprite && stampCardBG) {
        stampCardBG->Picture = urlCardSprite;
        stampCardBG->Owner().SetActive(true);
        if (defaultStampCardGraphics) defaultStampCardGraphics->SetActive(false);
    } else if (defaultStampCardGraphics) {
        defaultStampCardGraphics->SetActive(true);
    }
    PlaceCircles();
    Show(giftImage, giftValue, prizeDisplay);
    if (giftAmounts) giftAmounts->Text = DisplayInfo::Amounts(stampRewardComplete);
    cardIsCreated = true;
}

void StampCardDynamic::LoadFlags() {
    stampEnabled.assign(static_cast<size_t>(std::max(totalStamps, 0)), false);
    const StoredSettings& settings = StoredSettings::Current();
    for (size_t i = 0; i < stampEnabled.size(); ++i) stampEnabled[i] = settings.GetInt(FlagKey(i)) == 1;
    if (debug || !stampCardCounter) return;
    // The device's flags follow the profile's count: the first free circles are stamped, or the last stamps go.
    int missing = stampCardCounter->asInt() - static_cast<int>(std::ranges::count(stampEnabled, true));
    for (size_t i = 0; i < stampEnabled.size() && missing > 0; ++i) {
        if (!stampEnabled[i]) stampEnabled[i] = true, --missing;
    }
    for (size_t i = stampEnabled.size(); i-- > 0 && missing < 0;) {
        if (stampEnabled[i]) stampEnabled[i] = false, ++missing;
    }
}

void StampCardDynamic::SaveFlags() const {
    StoredSettings& settings = StoredSettings::Current();
    for (size_t i = 0; i < stampEnabled.size(); ++i) settings.SetInt(FlagKey(i), stampEnabled[i] ? 1 : 0);
}

void StampCardDynamic::PlaceCircles() {
    const Rows rows = LayOut(totalStamps);
    if (rows.counts.empty() || !stampCircleClone || !StampRegion) return;
    const Vec2 region = StampRegion->Area().Size();
    const int c = rows.columns;
    stampSize = std::clamp(scaler * 100 / static_cast<float>(c), scaleRange.x, scaleRange.y);
    const float s =
        c > 1 ? std::min((region.x - stampSize) / static_cast<float>(c - 1), stampSize * 1.5f) : stampSize * 1.5f;
    const float h = offSetYSameAsX ? s : totalStamps % 2 == 1 ? stampSize : stampSize * 1.25f;
    const float middleRow = static_cast<float>(rows.counts.size() - 1) / 2;
    const Ref<Node> parent = stampCircleClone->Parent();
    int j = 0;
    for (size_t n = 0; n < rows.counts.size(); ++n) {
        const bool shiftedRow = rows.shifted && n % 2 == 1;
        // Centred on the region: a shifted row sits half a spacing right, one circle short, and a last row that is
        // not full sits in the middle of the places it has.
        const int places = c - (shiftedRow ? 1 : 0);
        const float shift = (shiftedRow ? s / 2 : 0) + static_cast<float>(places - rows.counts[n]) * s / 2;
        for (int i = 0; i < rows.counts[n]; ++i, ++j) {
            const Vec2 at{s * (static_cast<float>(i) - static_cast<float>(c - 1) / 2) + shift,
                          -(static_cast<float>(n) - middleRow) * h};
            const Ref<Node> circle = stampCircleClone->Copy(parent);
            if (const Ref<UiRect> rect = circle->Get<UiRect>()) rect->Offset = at;
            circle->SetLocalScale(stampCircleClone->LocalScale() * (stampSize / kCircleDesignSize));
            circle->SetName(fmt::format("Circle{}", j + 1));
            const Ref<StampCardCircle> face = circle->Get<StampCardCircle>();
            if (face) {
                face->currentID = j;
                face->stampcard = Ref<StampCardDynamic>(this);
                face->isActivated = stampEnabled[static_cast<size_t>(j)];
                Show(face->rewardTextureObject, face->rewardValueText, dailyDisplays[static_cast<size_t>(j)]);
                face->UpdateGraphic();
                // A stamped circle answers a tap with its locked sound, and no click that does nothing.
                face->Lock(stampEnabled[static_cast<size_t>(j)] && !debug);
            }
            circle->SetActive(true);
            stampCircleClones.push_back(circle);
            if (stampEnabled[static_cast<size_t>(j)]) AddStampMark(at, false);
        }
    }
}

void StampCardDynamic::LockCircles() {
    for (const Ref<Node>& circle : stampCircleClones) {
        if (const Ref<StampCardCircle> face = circle ? circle->Get<StampCardCircle>() : Ref<StampCardCircle>())
            face->Lock(!allowStamp && !debug);
    }
}

void StampCardDynamic::AddStampMark(Vec2 at, bool sound) {
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance(); pool && sound)
        pool->PlaySoundPushed("Stamp");
    if (!stampClone) return;
    const Ref<Node> mark = stampClone->Copy(stampClone->Parent());
    if (const Ref<UiRect> rect = mark->Get<UiRect>()) rect->Offset = at;
    mark->SetLocalScale(stampClone->LocalScale() * (stampSize / kMarkDesignSize));
    const auto look = [&](Node& node) {
        node.SetLocalEuler({0, 0, dice_.Range(OffSetRotation.x, OffSetRotation.y)});
        if (const Ref<Image> image = node.Get<Image>()) {
            if (urlStampSprite) image->Picture = urlStampSprite;
            image->Tint = {stampColor.r, stampColor.g, stampColor.b, dice_.Range(OffSetAlpha.x, OffSetAlpha.y)};
        }
    };
    look(*mark);
    if (const Ref<Node> debris = mark->At("StampDebris")) {
        if (const Ref<UiRect> rect = debris->Get<UiRect>()) {
            rect->Offset = debrisOffset + Vec2{dice_.Range(-OffSetPosition.x, OffSetPosition.x),
                                               dice_.Range(-OffSetPosition.y, OffSetPosition.y)};
        }
        look(*debris);
    }
    mark->SetActive(true);
    stampHolder.push_back(mark);
}

void StampCardDynamic::ShowCard(const Ref<UIManager>& uiManager) {
    UIMgr = uiManager;
    DialogueSystem::SetGlobalBoolean(kStampWaiting, false);
    // With nothing to stamp the card would never close: the dialogue goes straight on.
    if (!cardIsCreated || (!allowStamp && !debug)) {
        Start(Closing());
        return;
    }
    Start(Opening());
}

void StampCardDynamic::Stamp(int number) {
    Log::Info("Stamped circle {}", number);
    if (number < 0 || static_cast<size_t>(number) >= stampEnabled.size() ||
        static_cast<size_t>(number) >= stampCircleClones.size()) {
        return;
    }
    const auto index = static_cast<size_t>(number);
    if (!debug && (stampEnabled[index] || !allowStamp)) return;
    stampEnabled[index] = true;
    const Ref<Node>& circle = stampCircleClones[index];
    if (const Ref<UiRect> rect = circle->Get<UiRect>()) AddStampMark(rect->Offset, true);
    if (const Ref<StampCardCircle> face = circle->Get<StampCardCircle>()) face->ActivateRewardCircle();

    int counter = stampCardCounter ? stampCardCounter->asInt() : 0;
    const Ref<GiftClient> gifts = GiftClient::Instance();
    if (allowStamp && stampCardCounter && !debug) {
        // The rules that the backend shares pay the stamp: the daily reward, or the prize on the card's last.
        const Ref<ProfileClient> profile = ProfileClient::Instance();
        const Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance();
        if (profile && gifts && quests) {
            MissionSteps::Write(*profile, *gifts, *quests, *stampCardCounter, std::to_string(counter + 1), stampTime);
        } else if (profile) {
            profile->WriteVariable(*stampCardCounter, std::to_string(counter + 1), stampTime);
        }
        ++counter;
        allowStamp = false;
        LockCircles();
    } else if (debug && gifts) {
        gifts->AddBundleToInventoryLocal(stampRewardDaily);
    }
    const bool full = counter >= totalStamps && !debug;
    DialogueSystem::SetGlobalBoolean(kCardFull, full);
    if (!full) {
        Start(Closing());
        return;
    }
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed("LarkBuckCollect");
    Start(Prize());
}

Routine StampCardDynamic::Opening() {
    // The card stands in for the dialogue box while it is open, and the box comes back with the next line.
    hidBox_ = UIMgr && UIMgr->DialogueBoxRoot && UIMgr->DialogueBoxRoot->HasState("DialogClose");
    if (hidBox_) UIMgr->DialogueBoxRoot->Play("DialogClose");
    Owner().SetActive(true);
    if (cardAnimator) cardAnimator->SetBool("CardVisible", true);
    co_await Seconds(kOpenSeconds);
}

Routine StampCardDynamic::Closing() {
    SaveFlags();
    co_await Seconds(kCloseSeconds);
    if (cardAnimator) cardAnimator->SetBool("CardVisible", false);
    co_await Seconds(kCloseSeconds);
    if (UIMgr) {
        if (std::exchange(hidBox_, false) && UIMgr->DialogueBoxRoot->HasState("DialogOpen"))
            UIMgr->DialogueBoxRoot->Play("DialogOpen");
        UIMgr->ContinueDialogue();
        UIMgr->UpdateDialogBox();
    } else {
        Log::Warning("{} UIManager not asssigned", Owner().Name());
    }
}

Routine StampCardDynamic::Prize() {
    SaveFlags();
    if (giftCircle) giftCircle->SetBool("RecieveGift", true);
    co_await Seconds(kPrizeSeconds);
    co_await Start(Closing());
}

}  // namespace hoplark
