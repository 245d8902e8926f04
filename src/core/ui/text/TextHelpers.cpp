/*
 * Copies, scrolls, exposes and scales single texts. `DuplicateText` polls its source every frame,
 * so changes need no notice. The marquee runs as a routine over many frames, `TextView` passes
 * straight through to its `TextMesh`, which has to be set, and `GUITextScaler` acts at start.
 */
#include "core/ui/text/TextHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/text/WorldText.h"

namespace hoplark {

void DuplicateText::Describe(Schema<DuplicateText>& type) {
    type.Field("InheritText", &DuplicateText::InheritText)
        .Field("InheritVisibility", &DuplicateText::InheritVisibility)
        .Field("InheritAlpha", &DuplicateText::InheritAlpha);
}

Ref<Label> DuplicateText::text() {
    // Looked up on first use and tried again while nothing is found. `Copy` relies on this call to
    // fill `text_`.
    if (!text_) text_ = Owner().Get<Label>();
    return text_;
}

void DuplicateText::Copy(bool withAlpha) {
    if (!InheritText || !text()) return;
    text_->Text = InheritText->Text;
    // Follows the source node's own flag, not that of its parents, and switches only the label, so
    // this node's active state stays as it was.
    if (InheritVisibility) text_->SetEnabled(InheritText->Owner().IsActiveSelf());
    if (withAlpha) text_->Tint.a = InheritText->Tint.a;
}

void ScrollRectMarquee::Describe(Schema<ScrollRectMarquee>& type) {
    type.Field("Speed", &ScrollRectMarquee::Speed).Action("QuickScroll", &ScrollRectMarquee::QuickScroll);
}

void ScrollRectMarquee::OnStart() {
    scrollView_ = Owner().Get<ScrollView>();
}

Routine ScrollRectMarquee::QuickScrolling() {
    // `QuickScroll` may be called before `OnStart` has found the view, so the routine waits for
    // it.
    co_await Until([&] { return static_cast<bool>(scrollView_); });
    // `Speed` is read anew each frame, and setting it to 0 or less ends the slide where it stands.
    // At 0.05 the whole way takes 20 seconds.
    for (float place = 1; place > 0 && Speed > 0; co_await NextFrame()) {
        // The clamp makes the last step land exactly on 0, which also ends the loop.
        place = std::max(place - Time::Delta() * Speed, 0.f);
        scrollView_->SetHorizontalPosition(place);
    }
}

void TextView::Describe(Schema<TextView>& type) {
    type.Base<DebugBehaviour>()
        .Field("TextMesh", &TextView::TextMesh)
        .Action("SetText", &TextView::SetText)
        .Action("SetCharacterSize", &TextView::SetCharacterSize)
        .Action("SetColor", &TextView::SetColor);
}

const std::string& TextView::Text() const {
    return TextMesh->Text;
}
void TextView::SetText(std::string text) {
    TextMesh->Text = std::move(text);
}
float TextView::CharacterSize() const {
    return TextMesh->Size;
}
void TextView::SetCharacterSize(float size) {
    TextMesh->Size = size;
}
Color TextView::Color() const {
    return TextMesh->Tint;
}
// Inside the class `Color` names the method, so the type has to be written with its namespace.
void TextView::SetColor(hoplark::Color color) {
    TextMesh->Tint = color;
}

void GUITextScaler::Describe(Schema<GUITextScaler>& type) {
    type.Field("ReferenceScreenWidth", &GUITextScaler::ReferenceScreenWidth);
}

void GUITextScaler::OnStart() {
    Label& label = *Owner().Get<Label>();
    // On a screen 1000 wide with a reference of 400, size 15 becomes 37.5 and is cut to 37. A
    // reference of 0 or less counts as 1. The result replaces the size it came from, so a second
    // run would scale it again.
    label.Size = std::trunc(label.Size * Screen::Size().x / static_cast<float>(std::max(1, ReferenceScreenWidth)));
}

}  // namespace hoplark
