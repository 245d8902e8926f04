/*
 * Turns swipe events into a drawn trail, a guess at the shape and a running list of events. Heard
 * receives them all: a start on the pad clears the old drawing, later points go through AddPoint,
 * and an end or tap has NameTheShape classify the stroke. The points in stroke_ are what is
 * classified, while dots_ holds the nodes that show them. OnFrame refreshes the text for the arrow
 * keys.
 */
#include "app/showroom/GesturePad.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/EnumNames.h"

namespace hoplark {
namespace {

/// The direction's own name, or for opposite keys held together, which have none, the keys one by one.
std::string KeysName(Direction held) {
    // A single enum name wins. Up and Down together have none, so the loop joins the two names
    // with " + ", in its own fixed order and not the order of pressing.
    if (const std::string_view name = EnumName(held); !name.empty()) return std::string(name);
    std::string keys;
    for (const Direction key : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
        if ((static_cast<int32_t>(held) & static_cast<int32_t>(key)) == 0) continue;
        keys += (keys.empty() ? "" : " + ") + std::string(EnumName(key));
    }
    return keys;
}

}  // namespace

void GesturePad::Describe(Schema<GesturePad>& type) {
    type.Base<InputBehaviour>()
        .Field("Pad", &GesturePad::Pad)
        .Field("Dot", &GesturePad::Dot)
        .Field("Answer", &GesturePad::Answer)
        .Field("Events", &GesturePad::Events)
        .Field("Keys", &GesturePad::Keys)
        .Field("EventLines", &GesturePad::EventLines)
        .Field("DotSpacing", &GesturePad::DotSpacing)
        .Field("MostDots", &GesturePad::MostDots)
        .Field("AskText", &GesturePad::AskText)
        .Field("AnswerText", &GesturePad::AnswerText)
        .Field("KeysText", &GesturePad::KeysText)
        .Action("Clear", &GesturePad::Clear);
}

void GesturePad::OnCreate() {
    OnSwipe.Connect(*this, [this](InputBehaviour&, const SwipeEventArgs& args) { Heard(args); });
    // The template stays hidden; AddPoint switches on the copies.
    if (Dot) Dot->SetActive(false);
    if (Answer) Answer->Text = AskText;
}

void GesturePad::OnFrame() {
    Get2DInput();
    if (!Keys) return;
    // The pattern comes from a field that content can change, so fmt can check it only at run time
    // and throws if it is malformed.
    Keys->Text = fmt::format(fmt::runtime(KeysText), KeysName(GetKeyboardInput(KeyboardInputKind::KeyRepeat)));
}

std::string GesturePad::EventLine(const SwipeEventArgs& args) {
    return fmt::format("{}: {}, {:.0f} degrees, {:.0f} px", EnumName(args.Kind), EnumName(args.direction), args.Degrees,
                       args.SwipeLength);
}

// Leaves the list of events alone, so a new stroke does not wipe it.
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
            // Only the start is tested against the pad. A stroke begun on it may run over the edge
            // and still counts, while one begun outside is never drawn.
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
                // The last point must be in before the shape is named, or the end of the stroke
                // could be missing from it.
                AddPoint(at);
                NameTheShape();
                drawing_ = false;
            }
            break;
        default: break;
    }
    if (!Events) return;
    // Reached for every kind of event, on the pad or off it. With four lines allowed, a fifth
    // event pushes out the oldest.
    lines_.push_front(EventLine(args));
    while (static_cast<int>(lines_.size()) > EventLines) lines_.pop_back();
    std::string text;
    for (const std::string& line : lines_) text += (text.empty() ? "" : "\n") + line;
    Events->Text = text;
}

void GesturePad::AddPoint(Vec2 screen) {
    // Measured from the last point kept, not the last one heard. At a spacing of 12, points at 0,
    // 5, 11 and 13 along a line leave 0 and 13.
    if (!stroke_.empty() && Distance(stroke_.back(), screen) < DotSpacing) return;
    stroke_.push_back(screen);
    // The limit holds for the dots alone: a long stroke goes on being recorded for the recogniser
    // after its trail has stopped growing.
    if (!Dot || !Pad || static_cast<int>(dots_.size()) >= MostDots) return;
    const std::optional<Vec2> local = UiRect::ScreenToLocal(Pad->Owner(), screen);
    if (!local) return;
    const Ref<Node> dot = Dot->Copy(Pad->Owner());
    // Offsets are given from the middle of the pad's area.
    if (const Ref<UiRect> rect = dot->Get<UiRect>()) rect->SetOffset(*local - Pad->Area().Centre());
    dot->SetActive(true);
    dots_.push_back(dot);
}

void GesturePad::NameTheShape() {
    if (!Answer) return;
    try {
        const GestureRecognizer::Gesture drawn{std::span<const Vec2>(stroke_)};
        const std::string name = GestureRecognizer::Classify(drawn, TrainedGestures());
        // An empty name means that no template was chosen, so the invitation to draw comes back.
        Answer->Text = name.empty() ? AskText : fmt::format(fmt::runtime(AnswerText), name);
    } catch (const std::invalid_argument&) {
        // A dot, or a stroke that never left its place, has no shape to name.
        Answer->Text = AskText;
    }
}

}  // namespace hoplark
