#include "app/showroom/GesturePad.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void GesturePad::Describe(Schema<GesturePad>& type) {
    type.Base<InputBehaviour>()
        .Field("Pad", &GesturePad::Pad)
        .Field("Dot", &GesturePad::Dot)
        .Field("Answer", &GesturePad::Answer)
        .Field("Events", &GesturePad::Events)
        .Field("EventLines", &GesturePad::EventLines)
        .Field("DotSpacing", &GesturePad::DotSpacing)
        .Field("MostDots", &GesturePad::MostDots)
        .Field("AskText", &GesturePad::AskText)
        .Field("AnswerText", &GesturePad::AnswerText)
        .Action("Clear", &GesturePad::Clear);
}

void GesturePad::OnCreate() {
    OnSwipe.Connect(*this, [this](InputBehaviour&, const SwipeEventArgs& args) { Heard(args); });
    if (Dot) Dot->SetActive(false);
    if (Answer) Answer->Text = AskText;
}

void GesturePad::Clear() {
    for (const Ref<Node>& dot : dots_) {
        if (dot) dot->Destroy();
    }
    dots_.clear();
    stroke_.clear();
    drawing_ = false;
    if (Answer) Answer->Text = AskText;
}

void GesturePad::Heard(const SwipeEventArgs& args) {
    const Vec2 at(args.Position);
    switch (args.Kind) {
        case SwipeEventKind::Start:
            if (Pad && Pad->ContainsScreenPoint(at)) {
                Clear();
                drawing_ = true;
                AddPoint(at);
            }
            break;
        case SwipeEventKind::InProgress:
            if (drawing_) AddPoint(at);
            break;
        case SwipeEventKind::End:
        case SwipeEventKind::Tap:
            if (drawing_) {
                AddPoint(at);
                NameTheShape();
                drawing_ = false;
            }
            break;
        default: break;
    }
    if (!Events) return;
    lines_.push_front(args.ToString());
    while (static_cast<int>(lines_.size()) > EventLines) lines_.pop_back();
    std::string text;
    for (const std::string& line : lines_) text += (text.empty() ? "" : "\n") + line;
    Events->Text = text;
}

void GesturePad::AddPoint(Vec2 screen) {
    if (!stroke_.empty() && Distance(stroke_.back(), screen) < DotSpacing) return;
    stroke_.push_back(screen);
    if (!Dot || !Pad || static_cast<int>(dots_.size()) >= MostDots) return;
    const std::optional<Vec2> local = UiRect::ScreenToLocal(Pad->Owner(), screen);
    if (!local) return;
    const Ref<Node> dot = Dot->Copy(Pad->Owner());
    if (const Ref<UiRect> rect = dot->Get<UiRect>()) rect->SetOffset(*local - Pad->Area().Centre());
    dot->SetActive(true);
    dots_.push_back(dot);
}

void GesturePad::NameTheShape() {
    if (!Answer) return;
    try {
        const GestureRecognizer::Gesture drawn{std::span<const Vec2>(stroke_)};
        const std::string name = GestureRecognizer::Classify(drawn, TrainedGestures());
        Answer->Text = name.empty() ? AskText : fmt::format(fmt::runtime(AnswerText), name);
    } catch (const std::invalid_argument&) {
        // A dot, or a stroke that never left its place, has no shape to name.
        Answer->Text = AskText;
    }
}

}  // namespace hoplark
