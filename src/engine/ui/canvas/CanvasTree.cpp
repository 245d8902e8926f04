/*
 * Flattens the nodes below one canvas into a list of UI elements, parents before their children.
 * Gather builds the list once; LayOut then settles the rectangles, and Resolve works out the looks
 * and the matrices to canvas space. The passes lean on the order of the list: a forward walk finds
 * the parent's area and look ready, and ElementAt walks backwards to meet first what is drawn
 * last. Call LayOut before Resolve, and Resolve before searching or painting.
 */
#include "engine/ui/canvas/CanvasTree.h"

#include <ranges>

#include "engine/scene/Node.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/WorldText.h"

namespace hoplark {
namespace {

/// A fitted size may change a layout, and that another size: a list of bubbles in a scroll view needs three rounds.
constexpr int kMostLayoutRounds = 6;

template <class T>
bool Note(Component& component, T*& slot) {
    T* found = component.As<T>();
    if (found) slot = found;
    return found;
}

template <class T>
bool Note(Component& component, std::vector<T*>& list) {
    T* found = component.As<T>();
    if (found) list.push_back(found);
    return found;
}

/// Says whether the component has a part in the UI.
bool Enlist(Component& component, UiElement& element) {
    // A WorldText is a Label too and would pass for a graphic, but it stands in the 3D world and
    // not on a canvas.
    if (!component.IsLive() || component.As<WorldText>()) return false;
    const bool handles = component.As<PointerHandler>();
    element.handlesPointers |= handles;
    // Noted before the chain below, which stops at its first match: a component that is a graphic
    // and also a mesh effect must get into both lists.
    const bool changesMesh = Note(component, element.effects);
    return Note(component, element.rect) || Note(component, element.graphics) || Note(component, element.control) ||
           Note(component, element.layout) || Note(component, element.fit) || Note(component, element.groups) ||
           Note(component, element.mask) || handles || changesMesh;
}

/// Scales the element's picture about one of its own points, and slides it.
void Distort(UiElement& element, Vec2 about, Vec2 scale, Vec2 slide) {
    const Vec2 centre(element.toCanvas * Vec4(about, 0, 1));
    const Vec2 moved(element.toCanvas * Vec4(slide, 0, 0));
    Distortion& distortion = element.look.distortion;
    // The new change acts inside the one inherited from above. Scaling by 2 about the point 10
    // adds -10, so 10 stays at 10 and 15 goes to 20.
    distortion = {distortion.stretch * scale, distortion.Apply(centre * (1.f - scale) + moved)};
}

void ApplyOwnLook(UiElement& element) {
    UiLook& look = element.look;
    for (UiGroup* group : element.groups) {
        look.opacity *= group->ShownOpacity();
        // Once a group lets touches through, nothing below it on this canvas can block them again.
        look.blocksTouches &= group->BlocksTouches;
        if (const Popup* popup = group->As<Popup>()) {
            Distort(element, Vec2(0), Vec2(popup->ShownScale()), popup->ShownOffset());
        }
    }
    if (const Control* control = element.control) {
        look.glow += control->Glow();
        // A control shows its own state: one that takes touches inside a locked one, as a lock's own button on a
        // locked choice, is live.
        look.greyed = !control->Interactable;
        Distort(element, element.area.Centre(), control->Stretch(), Vec2(0));
    }
    // A mask cuts its children and not itself, so its window goes into childClip and not into
    // clip.
    element.childClip = look.clip;
    if (element.mask) {
        const Rect window = element.Extent(element.mask->Padding.Inside(element.area));
        element.childClip = look.clip ? Intersection(*look.clip, window) : window;
    }
}

/// What the groups above a canvas leave of it: a canvas drawn by itself still fades with the group that holds it.
float OpacityFromAbove(const Node& canvasNode) {
    float opacity = 1;
    // Starts above the canvas, because groups on its own node are counted when its root element is
    // resolved.
    for (Ref<Node> node = canvasNode.Parent(); node; node = node->Parent()) {
        for (const Ref<UiGroup>& group : node->GetAll<UiGroup>())
            if (group->IsEnabled()) opacity *= group->ShownOpacity();
    }
    return opacity;
}

}  // namespace

CanvasTree::CanvasTree(Canvas& canvas) : canvas_(&canvas) {
    Gather(canvas.Owner(), -1);
}

void CanvasTree::Gather(Node& node, int parent) {
    // A canvas below this one ends the descent, as it has a tree of its own; the root, with parent
    // -1, is let through.
    if (!node.IsActive() || (parent >= 0 && node.Get<Canvas>())) return;
    UiElement element{.node = &node, .parent = parent};
    bool isUi = false;
    for (const Ref<Component>& component : node.GetAll()) isUi |= Enlist(*component, element);
    if (isUi) {
        const bool inLayout = parent >= 0 && elements_[parent].layout && node.Parent().Is(elements_[parent].node);
        if (inLayout && element.rect) elements_[parent].laidOut.push_back(element.rect);
        // Children hang from the nearest UI element above, so a plain node just passes its parent
        // on. That is an index and not a pointer because push_back may move the elements.
        parent = static_cast<int>(elements_.size());
        elements_.push_back(std::move(element));
    }
    for (int i = 0; i < node.ChildCount(); ++i) Gather(*node.Child(i), parent);
}

Mat4 CanvasTree::ToWorld() const {
    return canvas_->IsOverlay() ? Mat4(1) : canvas_->Owner().WorldMatrix();
}

void CanvasTree::LayOut() {
    canvas_->Place();
    PlaceAll();
    // Fitting changes sizes that placing has used, so the two alternate until nothing changes,
    // with at most six placings in all.
    for (int round = 1; round < kMostLayoutRounds && FitAll(); ++round) PlaceAll();
}

void CanvasTree::PlaceAll() {
    for (UiElement& element : elements_) {
        if (element.parent < 0) {
            element.area = canvas_->Area();
        } else {
            const Rect& above = elements_[element.parent].area;
            element.area = element.rect ? element.rect->PlaceIn(above) : above;
        }
        if (!element.layout) continue;
        // Filtered afresh in a copy, so that a change of IgnoreLayout counts at the next layout
        // without a new tree. The children come later in the list and are placed after this
        // arrangement.
        scratch_ = element.laidOut;
        std::erase_if(scratch_, [](const UiRect* child) { return child->IgnoreLayout; });
        element.layout->Arrange(element.area, scratch_);
    }
}

bool CanvasTree::FitAll() {
    bool changed = false;
    for (UiElement& element : elements_) {
        if (element.fit && element.rect) changed |= element.fit->Fit(*element.rect, element.area.Size());
    }
    return changed;
}

void CanvasTree::Resolve() {
    const Mat4 toWorld = ToWorld();
    const bool collapsed = !std::isnormal(glm::determinant(toWorld));
    const Mat4 fromWorld = collapsed ? Mat4(0) : glm::inverse(toWorld);
    // A canvas scaled to nothing has no inverse, so zero opacity hides the whole of it.
    const float rootOpacity = collapsed ? 0.f : OpacityFromAbove(canvas_->Owner());
    for (UiElement& element : elements_) {
        element.look = {.opacity = rootOpacity};
        if (element.parent >= 0) {
            const UiElement& above = elements_[element.parent];
            element.look = above.look;
            element.look.clip = above.childClip;
            // The painter distorts the clip window separately, so the window has to follow the
            // mask's own picture, for instance while a popup that holds the mask grows.
            if (above.mask) element.look.clipDistortion = above.look.distortion;
        }
        // From here on toCanvas and childClip would keep old values, so test IsVisible before
        // using them.
        if (!element.look.IsVisible()) continue;
        element.toCanvas = fromWorld * element.node->WorldMatrix();
        ApplyOwnLook(element);
    }
}

const UiElement* CanvasTree::ElementAt(Vec2 point, const std::function<bool(const UiElement&)>& test) const {
    const auto ray = canvas_->RayThrough(point);
    const auto onCanvas = ray ? PlanePoint(ToWorld(), *ray) : std::nullopt;
    if (!onCanvas) return nullptr;
    for (const UiElement& element : elements_ | std::views::reverse) {
        const UiLook& look = element.look;
        if (!look.IsVisible() || (look.clip && !look.clip->Contains(*onCanvas)) || !test(element)) continue;
        // Tested on the node's own plane, so a turned element is hit where it stands. The
        // picture's distortion plays no part: a control that stretches keeps its touch area.
        const auto local = PlanePoint(element.node->WorldMatrix(), *ray);
        if (local && element.area.Contains(*local)) return &element;
    }
    return nullptr;
}

}  // namespace hoplark
