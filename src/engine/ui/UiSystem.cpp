/*
 * Keeps a CanvasTree for each live canvas and uses it for layout, touches and drawing. The trees
 * are rebuilt when the world's live version changes; their rectangles are settled in the Layout
 * stage, or earlier by Refresh if the live components or the screen size have changed. Opacity,
 * clipping and matrices come from Resolve, which must follow the layout and come before a tree is
 * searched or painted.
 */
#include "engine/ui/UiSystem.h"

#include <ranges>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/graphics/Graphic.h"

namespace hoplark {
namespace {

bool TakesTouches(const UiElement& element) {
    return element.look.blocksTouches &&
           (element.handlesPointers || std::ranges::any_of(element.graphics, &Graphic::Touchable));
}

/// Greater for a canvas that is drawn later.
auto Nearness(const CanvasTree* tree) {
    // The tuple is compared from the left: overlays beat the rest, then camera depth counts, then
    // Order. Distance is negated so that, all else equal, a board 5 away beats one 10 away.
    const Canvas& canvas = tree->Root();
    const Ref<Camera> camera = canvas.EventCamera();
    const float distance = camera ? Distance(camera->Owner().Position(), canvas.Owner().Position()) : 0;
    return std::tuple(canvas.IsOverlay(), camera ? camera->Depth : 0, canvas.Order, -distance);
}

bool IsInView(const Canvas& canvas, const Camera& camera) {
    if (canvas.IsOverlay() || !camera.Layers.Contains(canvas.Owner().Layer())) return false;
    if (canvas.Space == CanvasSpace::Camera) return canvas.EventCamera().Is(&camera);
    const Rect area = canvas.Area();
    // Elements may reach past the canvas's own edges, so a board of 400 by 100 is tested with a
    // margin of 200.
    const Rect withOverhang = Grown(area, std::max(area.width, area.height) / 2);
    return Frustum(camera).Touches(AsBounds(withOverhang).Transformed(canvas.Owner().WorldMatrix()));
}

}  // namespace

UiSystem& UiSystem::Current() {
    return World::Current().Service<UiSystem>();
}

void UiSystem::Run(Stage stage) {
    if (stage == Stage::UiEvents) {
        Refresh();
        pointers_.Route();
    }
    if (stage == Stage::Layout) LayOut();
}

void UiSystem::LayOut() {
    World& world = World::Current();
    if (std::exchange(liveVersion_, world.LiveVersion()) != world.LiveVersion()) {
        trees_.clear();
        for (Canvas* canvas : world.Live<Canvas>()) trees_.emplace_back(*canvas);
    }
    screenSize_ = Screen::Size();
    for (CanvasTree& tree : trees_) tree.LayOut();
}

void UiSystem::Refresh() {
    if (liveVersion_ != World::Current().LiveVersion() || screenSize_ != Screen::Size()) LayOut();
}

std::vector<const CanvasTree*> UiSystem::FrontToBack() {
    Refresh();
    std::vector<const CanvasTree*> order;
    // Reversed first, because the stable sort keeps the order of ties: of two canvases with equal
    // nearness, the later in trees_ counts as in front.
    for (CanvasTree& tree : trees_ | std::views::reverse) {
        tree.Resolve();
        order.push_back(&tree);
    }
    std::ranges::stable_sort(order, std::greater(), Nearness);
    return order;
}

Ref<Node> UiSystem::NodeAt(Vec2 screenPoint) {
    for (const CanvasTree* tree : FrontToBack()) {
        if (const UiElement* element = tree->ElementAt(screenPoint, TakesTouches)) return element->node;
    }
    return {};
}

void UiSystem::Draw(CameraQueue& queue) {
    Refresh();
    for (CanvasTree& tree : trees_) {
        const Canvas& canvas = tree.Root();
        if (!IsInView(canvas, queue.View())) continue;
        tree.Resolve();
        // The batches belong to painter_ and are overwritten by the next Paint, so they are queued
        // before another tree is painted.
        for (const TriangleBatch& batch : painter_.Paint(tree)) {
            queue.AddToWorld(batch, tree.ToWorld(), canvas.Owner().Layer(), canvas.Order);
        }
    }
}

void UiSystem::DrawOverlay(OverlayQueue& queue) {
    Refresh();
    for (CanvasTree& tree : trees_) {
        if (!tree.Root().IsOverlay()) continue;
        tree.Resolve();
        for (const TriangleBatch& batch : painter_.Paint(tree)) queue.Add(batch, tree.Root().Order);
    }
}

}  // namespace hoplark
