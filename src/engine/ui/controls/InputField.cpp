#include "engine/ui/controls/InputField.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr char32_t kPasswordDot = U'•';

bool TouchBegan() {
    return std::ranges::count(Input::Touches(), TouchPhase::Began, &Touch::Phase) > 0;
}

}  // namespace

void InputField::Describe(Schema<InputField>& type) {
    type.Base<Control>()
        .Field("Text", &InputField::Text)
        .Field("Limit", &InputField::Limit)
        .Field("Accepts", &InputField::Accepts)
        .Field("Password", &InputField::Password)
        .Field("Display", &InputField::Display)
        .Field("Placeholder", &InputField::Placeholder)
        .Field("Caret", &InputField::Caret)
        .Field("TypeSound", &InputField::TypeSound)
        .Field("OnChanged", &InputField::OnChanged)
        .Field("OnSubmit", &InputField::OnSubmit)
        .Field("OnEndEdit", &InputField::OnEndEdit)
        .Action("BeginEdit", &InputField::BeginEdit)
        .Action("EndEdit", &InputField::EndEdit);
}

void InputField::BeginEdit() {
    if (editing_ || !IsLive() || !IsUsable()) return;
    for (InputField* other : World::Current().Live<InputField>()) other->EndEdit();
    if (!IsLive()) return;
    editing_ = true;
    caret_ = Strings::Characters(Text).size();
    idleSeconds_ = 0;
    Input::SetTextEntry(true);
}

void InputField::EndEdit() {
    if (!editing_) return;
    LetGo();
    OnEndEdit.Invoke(std::string(Text));
}

void InputField::LetGo() {
    if (std::exchange(editing_, false)) Input::SetTextEntry(false);
}

void InputField::OnDisable() {
    Control::OnDisable();
    LetGo();
}

void InputField::OnPointerClick(const PointerEvent& event) {
    if (!IsUsable()) return;
    if (!editing_) {
        PlaySound();
        return BeginEdit();
    }
    const auto point = Display ? UiRect::ScreenToLocal(Display->Owner(), event.Position) : std::nullopt;
    if (!point) return;
    const float x = point->x - UiRect::AreaOf(Display->Owner()).x;
    const size_t length = Display->CharacterCount();
    for (caret_ = 0; caret_ < length && x > (CaretPlace(caret_) + CaretPlace(caret_ + 1)) / 2;) ++caret_;
    idleSeconds_ = 0;
}

void InputField::OnFrame() {
    if (!editing_) return;
    idleSeconds_ += Time::RealDelta();
    Edit();
    if (Input::Pressed(Key::Return)) {
        const std::string text = Text;
        PlaySound();
        EndEdit();
        OnSubmit.Invoke(text);
    } else if (Input::Pressed(kBackKey) || !IsUsable() || (TouchBegan() && !Ui::LastPressed().Is(&Owner()))) {
        EndEdit();
    }
}

bool InputField::Takes(char32_t character) const {
    constexpr char32_t kDelete = 0x7F;
    if (Accepts == AcceptedText::Any) return character >= ' ' && character != kDelete;
    if (character >= kDelete) return false;
    return Accepts == AcceptedText::Digits ? std::isdigit(character) : std::isalnum(character);
}

void InputField::Edit() {
    const std::u32string before = Strings::Characters(Text);
    std::u32string text = before;
    const size_t caretBefore = caret_ = std::min(caret_, text.size());

    if (Input::PressedOrRepeated(Key::Left) && caret_ > 0) --caret_;
    if (Input::PressedOrRepeated(Key::Right) && caret_ < text.size()) ++caret_;
    if (Input::Pressed(Key::Home)) caret_ = 0;
    if (Input::Pressed(Key::End)) caret_ = text.size();
    if (Input::PressedOrRepeated(Key::Backspace) && caret_ > 0) text.erase(--caret_, 1);
    if (Input::PressedOrRepeated(Key::Delete)) text.erase(caret_, 1);
    for (const char32_t character : Strings::Characters(Input::TypedText())) {
        if (Takes(character) && (Limit <= 0 || std::ssize(text) < Limit)) text.insert(caret_++, 1, character);
    }

    if (caret_ != caretBefore) idleSeconds_ = 0;
    if (text == before) return;
    Text = Strings::ToUtf8(text);
    Audio::PlayControlSound(TypeSound);
    OnChanged.Invoke(std::string(Text));
}

void InputField::Present() {
    if (Placeholder) Placeholder->SetEnabled(Text.empty());
    if (!Display) return;
    Display->Text = Password ? Strings::ToUtf8(std::u32string(Strings::Characters(Text).size(), kPasswordDot)) : Text;
    Display->RichText = Display->Wrap = false;
    Display->ShrinkTo = 1;
    PresentCaret();
}

float InputField::CaretPlace(size_t index) const {
    const TextLayout& layout = Display->Arranged();
    float x = layout.Extent.x;
    if (index > 0 && !layout.Places.empty()) {
        const TextLayout::Place& last = layout.Places[std::min(index, layout.Places.size()) - 1];
        x = last.Pen.x + last.Advance;
    }
    return x - UiRect::AreaOf(Display->Owner()).x;
}

void InputField::PresentCaret() {
    const Ref<UiRect> rect = Display->Owner().Get<UiRect>();
    if (Caret) {
        Caret->Owner().SetActive(editing_);
        const Ref<Graphic> line = Caret->Owner().Get<Graphic>();
        if (line) line->Tint.a = Repeat(idleSeconds_, kBlinkSeconds) < kBlinkSeconds * 0.6f;
    }
    if (!editing_) {
        if (rect) rect->Offset.x = 0;
        return;
    }
    const float place = CaretPlace(caret_);
    if (Caret) Caret->Offset.x = place;
    if (!rect) return;
    const float width = rect->Area().width;
    const float furthest = std::min(0.f, width - CaretPlace(Display->CharacterCount()));
    rect->Offset.x = Clamp(std::max(rect->Offset.x, furthest), -place, width - place);
}

}  // namespace hoplark
