/*
 * Builds a stamp card at run time by copying one template circle into rows. StartUp waits for the
 * dialogue system and, outside debug, for the tuning; then it gathers the rewards to display and
 * starts CreateCard, which asks for the web pictures and calls PlaceCircles. The circles are kept
 * in stampCircleClones, which the overrides for a single circle read by index. Placing also sets
 * stampSize, which scales the marks, so the circles have to be placed before a mark is put down.
 */
#include "lobby/missions/StampCardDynamic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/ProfileClient.h"
#include "core/web/LoadWebImageGrabber.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/missions/StampCardCircle.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr float kMarkDesignSize = 150;    ///< a stamp mark's template covers a circle of this size
constexpr float kCircleDesignSize = 100;  ///< a circle's template is this size at a scale of 1

// Without a texture the image keeps the picture it has, but a label's text is replaced in either
// case.
void Show(const Ref<Image>& image, const Ref<Label>& label, const DisplayInfo& shown) {
    if (image && shown.displayTexture) image->Picture = shown.displayTexture;
    if (label) label->Text = shown.displayValue;
}

}  // namespace

void StampCardDynamic::Describe(Schema<StampCardDynamic>& type) {
    type.Base<StampCardBase>()
        .Field("totalStamps", &StampCardDynamic::totalStamps)
        .Field("cardImageUrl", &StampCardDynamic::cardImageUrl)
        .Field("stampImageUrl", &StampCardDynamic::stampImageUrl)
        .Field("stampColor", &StampCardDynamic::stampColor)
        .Field("stampCardBG", &StampCardDynamic::stampCardBG)
        .Field("defaultStampCardGraphics", &StampCardDynamic::defaultStampCardGraphics)
        .Field("StampRegion", &StampCardDynamic::StampRegion)
        .Field("stampCircleClone", &StampCardDynamic::stampCircleClone)
        .Field("scaler", &StampCardDynamic::scaler)
        .Field("scaleRange", &StampCardDynamic::scaleRange)
        .Field("offSetYSameAsX", &StampCardDynamic::offSetYSameAsX)
        .Field("waitForBackgroundImage", &StampCardDynamic::waitForBackgroundImage)
        .Field("imageErrorWaitTime", &StampCardDynamic::imageErrorWaitTime)
        .Field("debug", &StampCardDynamic::debug);
}

void StampCardDynamic::CheckContent(const Value& fields) {
    // The layout check pays outside the day rule and tells the backend nothing: a scene that shipped with it would
    // hand out rewards that the next start takes away again.
    if (debug) fields.Fail("the stamp card's debug switch is for code only");
}

void StampCardDynamic::OnStart() {
    Start(StartUp());
}

Routine StampCardDynamic::StartUp() {
    // The template only serves to be copied and stays hidden; PlaceCircles switches on the copies.
    if (stampCircleClone) stampCircleClone->SetActive(false);
    Prepare();
    if (giftCircle) {
        if (const Ref<Node> amounts = giftCircle->Owner().At("GiftAmounts")) giftAmounts = amounts->Get<Label>();
    }
    // Without a profile client no card is built, except in debug, which pays locally.
    if (!ProfileClient::Instance() && !debug) co_return;
    if (debug) {
        Log::Warning(
            "{} setting/getting rewards, which are not recieved by the server. Turn debug -OFF- (only -ON- to "
            "check graphics and placement).",
            Owner().Name());
    }
    co_await Until([] { return DialogueSystem::ready(); });
    if (ProfileClient::Instance() && !debug) {
        co_await Start(ReadTuning());
        // Without a counter after the tuning the start ends here, and no circles are made.
        if (!stampCardCounter) co_return;
    }
    // PlaceCircles reads this list by circle number, so it needs an entry per circle before
    // CreateCard runs. A negative total gives an empty list.
    dailyDisplays.assign(static_cast<size_t>(std::max(totalStamps, 0)), DisplayInfo::Of(stampRewardDaily));
    prizeDisplay = DisplayInfo::Of(stampRewardComplete);
    CheckActivation();
    if (allowStamp || debug) co_await Start(CreateCard());
    if (debug) Start(Opening());
}

// The list is emptied along with the nodes because CircleCount reports its size. Resetting
// cardIsCreated lets CreateCard build again.
void StampCardDynamic::ClearCard() {
    StampCardBase::ClearCard();
    for (const Ref<Node>& circle : stampCircleClones) {
        if (circle) circle->Destroy();
    }
    stampCircleClones.clear();
    cardIsCreated = false;
}

// The columns are the square root of the count, rounded up, and rows fill from the top until no
// circle is left. Odd counts, and 8 and 14, are staggered: 7 gives 3 columns and rows of 3, 2, 2,
// and 8 gives 3, 2, 3. An even 10 gives 4 columns and rows of 4, 4, 2.
StampCardDynamic::Rows StampCardDynamic::LayOut(int stamps) {
    Rows rows;
    if (stamps < 1) return rows;
    rows.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(stamps))));
    rows.shifted = stamps % 2 == 1 || stamps == 8 || stamps == 14;
    for (int placed = 0; placed < stamps;) {
        const bool shiftedRow = rows.shifted && rows.counts.size() % 2 == 1;
        // A single circle is the one case with one column, and row 0 takes it. A shifted row
        // therefore has room for at least one circle, without which this loop would not end.
        const int count = std::min(stamps - placed, rows.columns - (shiftedRow ? 1 : 0));
        rows.counts.push_back(count);
        placed += count;
    }
    return rows;
}

Routine StampCardDynamic::CreateCard() {
    // A second call keeps the circles that are there; ClearCard has to come first to build them
    // anew.
    if (cardIsCreated) {
        Log::Warning("StampCard is already created...");
        co_await NextFrame();
        co_return;
    }
    LoadFlags(!debug);
    for (const auto& [url, sprite] : {std::pair{&stampImageUrl, &urlStampSprite}, {&cardImageUrl, &urlCardSprite}}) {
        if (!url->empty()) LoadWebImageGrabber().GetSpriteViaUrl(*url, *sprite);
    }
    // Frame times add up in _intErrorTime, so a picture that does not come holds the card up for
    // imageErrorWaitTime at most, give or take a frame.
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
    // The card's own art gives way only once the web picture is really there, so a failed download
    // still leaves a background.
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

void StampCardDynamic::PlaceCircles() {
    const Rows rows = LayOut(totalStamps);
    if (rows.counts.empty() || !stampCircleClone || !StampRegion) return;
    const Vec2 region = StampRegion->Area().Size();
    const int c = rows.columns;
    // More columns make smaller circles, within scaleRange. With a scaler of 5, 4 columns give 500
    // / 4 = 125, while 2 columns give 250, which the default range cuts to 200.
    stampSize = std::clamp(scaler * 100 / static_cast<float>(c), scaleRange.x, scaleRange.y);
    // Distance between neighbouring centres in a row: the outer circles stay within the region's
    // width, and the distance is at most 1.5 sizes. A region 500 wide with 4 circles of 125 gives
    // min(375 / 3, 187.5) = 125, so they just touch. One column is handled apart, as c - 1 would
    // divide by zero.
    const float s =
        c > 1 ? std::min((region.x - stampSize) / static_cast<float>(c - 1), stampSize * 1.5f) : stampSize * 1.5f;
    const float h = offSetYSameAsX ? s : totalStamps % 2 == 1 ? stampSize : stampSize * 1.25f;
    // The rows are centred on this index, which may be a half: 2 rows give 0.5, so one sits h / 2
    // above the middle and the other h / 2 below.
    const float middleRow = static_cast<float>(rows.counts.size() - 1) / 2;
    const Ref<Node> parent = stampCircleClone->Parent();
    int j = 0;
    for (size_t n = 0; n < rows.counts.size(); ++n) {
        const bool shiftedRow = rows.shifted && n % 2 == 1;
        // Centred on the region: a shifted row sits half a spacing right, one circle short. A last row that is not
        // full sits in the middle of the places it has, unless the rows are staggered: there rows stand only one
        // circle apart, so a centred last row would sit straight under the row above and touch it.
        const int places = c - (shiftedRow ? 1 : 0);
        // With 10 stamps the last row fills 2 of 4 places and moves right by one spacing.
        const float centring = rows.shifted ? 0 : static_cast<float>(places - rows.counts[n]) * s / 2;
        const float shift = (shiftedRow ? s / 2 : 0) + centring;
        for (int i = 0; i < rows.counts[n]; ++i, ++j) {
            const Vec2 at{s * (static_cast<float>(i) - static_cast<float>(c - 1) / 2) + shift,
                          -(static_cast<float>(n) - middleRow) * h};
            const Ref<Node> circle = stampCircleClone->Copy(parent);
            if (const Ref<UiRect> rect = circle->Get<UiRect>()) rect->Offset = at;
            // The template's own scale stays a factor: at a stampSize of 125 the copy is 1.25
            // times as large as the template.
            circle->SetLocalScale(stampCircleClone->LocalScale() * (stampSize / kCircleDesignSize));
            circle->SetName(fmt::format("Circle{}", j + 1));
            const Ref<StampCardCircle> face = circle->Get<StampCardCircle>();
            if (face) {
                face->currentID = j;
                face->stampcard = Ref<StampCardBase>(this);
                face->isActivated = stampEnabled[static_cast<size_t>(j)];
                Show(face->rewardTextureObject, face->rewardValueText, dailyDisplays[static_cast<size_t>(j)]);
                face->UpdateGraphic();
                // A stamped circle answers a tap with its locked sound, and no click that does nothing.
                face->Lock(stampEnabled[static_cast<size_t>(j)] && !debug);
            }
            // The template was hidden at the start, so each copy is switched on here, after its
            // fields are set.
            circle->SetActive(true);
            stampCircleClones.push_back(circle);
            // Stamps already held get their marks without a sound.
            if (stampEnabled[static_cast<size_t>(j)]) MarkAt(at, false);
        }
    }
}

// The index must be below CircleCount. An empty entry gives an empty reference.
Ref<StampCardCircle> StampCardDynamic::Face(size_t circle) const {
    const Ref<Node>& node = stampCircleClones[circle];
    return node ? node->Get<StampCardCircle>() : Ref<StampCardCircle>();
}

// Reads the position back from the circle, so the mark lands where PlaceCircles put it.
void StampCardDynamic::MarkCircle(size_t circle, bool sound) {
    if (const Ref<UiRect> rect = stampCircleClones[circle]->Get<UiRect>()) MarkAt(rect->Offset, sound);
}

void StampCardDynamic::MarkAt(Vec2 at, bool sound) {
    const Ref<Node> mark = AddStampMark(stampClone ? stampClone->Parent() : Ref<Node>(), sound);
    if (!mark) return;
    if (const Ref<UiRect> rect = mark->Get<UiRect>()) rect->Offset = at;
    // At a stampSize of 75 the mark is drawn at half its template's scale, since the template is
    // made for 150.
    mark->SetLocalScale(stampClone->LocalScale() * (stampSize / kMarkDesignSize));
}

// Without a web picture the mark keeps its own; the tint is applied to both.
void StampCardDynamic::DressMark(Image& mark) const {
    if (urlStampSprite) mark.Picture = urlStampSprite;
    mark.Tint = stampColor;
}

}  // namespace hoplark
