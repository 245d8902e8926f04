/*
 * Lists what can be read and pressed on the screen by asking the resolved canvas trees, not the
 * rendered picture. Take gets the trees front to back, adds the 3D texts, and then walks the trees
 * from back to front: OnScreen finds the pixels of a label or control, IsCovered drops texts
 * behind solid panels, and Describe looks for a place where a touch lands. The pointers to the
 * trees stay good only while no component is switched, so nothing here may do that.
 */
#include "engine/ui/UiSurvey.h"

#include <ranges>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/WorldText.h"

namespace hoplark {
namespace {

using Trees = std::vector<const CanvasTree*>;

constexpr float kFaintestOpacity = 0.05f;

/// The middle of a control first; then other places, in case only that is covered.
constexpr Spot kPlacesToTry[] = {{0.5f, 0.5f},   {0.2f, 0.5f},   {0.8f, 0.5f},   {0.5f, 0.2f},  {0.5f, 0.8f},
                                 {0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}};

Rect WholeScreen() {
    return Rect::Between(Vec2(0), Screen::Size());
}

/// The pixels that a part of an element takes, if any.
std::optional<Rect> OnScreen(const CanvasTree& tree, const UiElement& element, const Rect& part) {
    if (element.look.opacity < kFaintestOpacity) return std::nullopt;
    Rect extent = element.Extent(part);
    if (element.look.clip) extent = Intersection(extent, *element.look.clip);
    if (extent.width <= 0 || extent.height <= 0) return std::nullopt;

    Bounds pixels;
    for (const Spot corner : {Spot{0, 0}, Spot{0, 1}, Spot{1, 1}, Spot{1, 0}}) {
        const auto point = tree.Root().WorldToScreen(Vec3(tree.ToWorld() * Vec4(corner.In(extent), 0, 1)));
        // One corner that cannot be projected, such as one behind the camera, drops the whole
        // part.
        if (!point) return std::nullopt;
        pixels.Add(Vec3(*point, 0));
    }
    const Rect seen = Intersection(Flat(pixels), WholeScreen());
    return seen.width >= 1 && seen.height >= 1 ? std::optional(seen) : std::nullopt;
}

bool IsSolid(const UiElement& element) {
    return element.look.opacity == 1 && std::ranges::any_of(element.graphics, [](Graphic* graphic) {
               return graphic->As<Image>() && graphic->As<Image>()->IsSolid();
           });
}

/// Whether solid panels in front of `text` hide its middle and both its ends. Null stands for a text behind all UI.
bool IsCovered(const Trees& trees, const UiElement* text, const Rect& pixels) {
    const auto hidden = [&](Spot spot) {
        for (const CanvasTree* tree : trees) {
            // A world canvas may stand behind a 3D text, so it is not held against it.
            if (!text && tree->Root().Space == CanvasSpace::World) continue;
            const bool own = text && text->node->FindAbove<Canvas>().Is(&tree->Root());
            // On the text's own canvas, only elements after it in the list are drawn over it. They
            // share one vector, so comparing addresses compares drawing order.
            const auto covers = [&](const UiElement& other) { return (!own || &other > text) && IsSolid(other); };
            if (tree->ElementAt(spot.In(pixels), covers)) return true;
            // The trees come front to back, so those after the text's own lie behind it.
            if (own) break;
        }
        return false;
    };
    // The three places lie at the middle, a fifth and four fifths of the width: for pixels from
    // 200 to 300 across, x is 250, 220 and 280. One left open is enough for the text to count as
    // seen.
    return std::ranges::all_of(std::span(kPlacesToTry).first(3), hidden);
}

bool IsReadable(Label& label) {
    return label.Tint.a >= kFaintestOpacity && !Strings::Trim(label.ShownText()).empty();
}

void AddWorldTexts(const Trees& trees, std::vector<SeenText>& texts) {
    for (WorldText* text : World::Current().Live<WorldText>()) {
        if (!IsReadable(*text)) continue;
        for (const Ref<Camera>& camera : Camera::All()) {
            if (camera->Target || !camera->Layers.Contains(text->Owner().Layer())) continue;
            const Bounds box = text->WorldBounds(*camera);
            const Vec3 seen = camera->WorldToScreen(box.Centre());
            const bool inView =
                seen.z > camera->Near && seen.z < camera->Far && camera->PixelRect().Contains(Vec2(seen));
            // Only the middle of the box is tested: the empty rectangle puts all three places of
            // IsCovered on that one point.
            if (!inView || box.Size() == Vec3(0) || IsCovered(trees, nullptr, {seen.x, seen.y, 0, 0})) continue;
            texts.push_back({text->ShownText(), text->Owner(), Vec2(seen)});
            // One camera that shows the text is enough, so it is not listed twice.
            break;
        }
    }
}

void AddTexts(const Trees& trees, const CanvasTree& tree, const UiElement& element, std::vector<SeenText>& texts) {
    for (Graphic* graphic : element.graphics) {
        Label* label = graphic->As<Label>();
        if (!label || !IsReadable(*label)) continue;
        const auto pixels = OnScreen(tree, element, label->TextArea());
        if (pixels && !IsCovered(trees, &element, *pixels)) {
            texts.push_back({label->ShownText(), element.node, pixels->Centre()});
        }
    }
}

std::string CaptionOf(Node& control) {
    for (const Ref<Label>& label : control.FindAll<Label>()) {
        // A label inside a nested control answers to that one, and is not this control's caption.
        const bool own = PointerRouter::PressTarget(label->Owner()).Is(&control);
        if (own && label->IsLive() && IsReadable(*label)) return label->ShownText();
    }
    return {};
}

SeenControl Describe(const UiElement& element, const Rect& pixels) {
    const bool usable = element.control ? element.control->IsUsable() : UiGroup::AllowsInput(*element.node);
    SeenControl control{CaptionOf(*element.node), element.node, pixels.Centre(), false, usable};
    for (const Spot spot : kPlacesToTry) {
        // NodeAt resolves the trees again while Take is walking them. That rewrites the elements
        // in place and moves none, so the references stay good. If no place works, Position stays
        // the middle and Reachable stays false.
        if (!PointerRouter::PressTarget(UiSystem::Current().NodeAt(spot.In(pixels))).Is(element.node)) continue;
        control.Position = spot.In(pixels);
        control.Reachable = true;
        break;
    }
    return control;
}

}  // namespace

UiSurvey UiSurvey::Take() {
    UiSurvey survey;
    const Trees trees = UiSystem::Current().FrontToBack();
    AddWorldTexts(trees, survey.Texts);
    for (const CanvasTree* tree : trees | std::views::reverse) {
        for (const UiElement& element : tree->Elements()) {
            AddTexts(trees, *tree, element, survey.Texts);
            // An element whose press goes to another node is left to that one.
            if (!element.handlesPointers || !PointerRouter::PressTarget(element.node).Is(element.node)) continue;
            if (const auto pixels = OnScreen(*tree, element, element.area)) {
                survey.Controls.push_back(Describe(element, *pixels));
            }
        }
    }
    return survey;
}

}  // namespace hoplark
