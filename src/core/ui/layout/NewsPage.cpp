/*
 * Fits a post's picture and message into the places that the scene gave them. `Measure` has to run
 * before `Show`, and before anything else resizes the rectangles, because `Show` overwrites the
 * very sizes and offsets that were measured. `FindArrows` likewise comes before `ShowPlace`.
 * Missing nodes leave empty references, which the methods skip.
 */
#include "core/ui/layout/NewsPage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void NewsPage::FindArrows(Node& panel) {
    const auto arrow = [&](std::string_view name) {
        // The search includes inactive nodes, so an arrow that is hidden at the time is still
        // found.
        const Ref<Node> node = panel.FindNamed(name, Include::Inactive);
        return node ? node->Get<Control>() : Ref<Control>();
    };
    previous_ = arrow("PreviousPost");
    next_ = arrow("NextPost");
}

void NewsPage::ShowPlace(size_t at, size_t count) {
    if (previous_) previous_->Interactable = at > 0 && count > 0;
    // Written as a sum because `count - 1` would wrap round to a huge number for an empty list.
    if (next_) next_->Interactable = at + 1 < count;
}

void NewsPage::Measure(Ref<Label> message, Ref<Image> image) {
    message_ = std::move(message);
    image_ = std::move(image);
    if (image_) {
        if (const Ref<UiRect> rect = image_->Owner().Get<UiRect>()) {
            box_ = rect->Area().Size();
            boxTop_ = rect->Offset.y;
        }
    }
    if (message_) {
        if (const Ref<UiRect> rect = message_->Owner().Get<UiRect>()) {
            messageSize_ = rect->Area().Size();
            messageOffset_ = rect->Offset;
            pageHeight_ = rect->ParentArea().height;
        }
    }
}

Vec2 NewsPage::Fit(float aspect, Vec2 box) {
    // The negated test also catches NaN, which fails every comparison. An unusable aspect or a box
    // without height gets the box back unchanged.
    if (!(aspect > 0) || !std::isfinite(aspect) || box.y <= 0) return box;
    // In a box of 400 by 200, an aspect of 4 gives 400 by 100 and an aspect of 1 gives 200 by 200.
    if (aspect > box.x / box.y) return {box.x, box.x / aspect};
    return {aspect * box.y, box.y};
}

void NewsPage::Show(const Asset<Texture>& picture, float aspect, const std::string& text) {
    float pictureHeight = 0;
    if (image_) {
        image_->Owner().SetActive(picture != nullptr);
        if (picture) {
            // Settled before `Fit`, which would otherwise stretch the picture over the whole box.
            // A texture without height counts as square.
            if (!(aspect > 0) || !std::isfinite(aspect)) {
                aspect = picture->Height() > 0 ? static_cast<float>(picture->Width()) / picture->Height() : 1;
            }
            const Vec2 size = Fit(aspect, box_);
            image_->Picture = picture;
            if (const Ref<UiRect> rect = image_->Owner().Get<UiRect>()) rect->Resize(size);
            pictureHeight = size.y;
        }
    }
    if (!message_) return;
    message_->Text = text;
    // Offsets fall down the page. A box top of -20 and a picture 100 high put the message at -20 -
    // 100 - 24 = -144. Alone, a message 200 high on a page of 600 goes to -200, and one taller
    // than the page starts at 0.
    if (const Ref<UiRect> rect = message_->Owner().Get<UiRect>()) {
        // Under the picture, or alone in the middle of the page.
        const float y = picture ? boxTop_ - pictureHeight - kGap : -std::max(0.f, pageHeight_ - messageSize_.y) / 2;
        rect->SetOffset({messageOffset_.x, y});
    }
}

}  // namespace hoplark
