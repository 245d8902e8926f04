#pragma once

#include "engine/gui/GuiSystem.h"
#include "support/WorldTest.h"

namespace hoplark {

/// Runs a test's code in the GUI hook of every frame.
struct GuiHook : Component {
    std::function<void()> draw;

    static void Add(std::function<void()> draw) { Node::Create("Gui")->Attach<GuiHook>()->draw = std::move(draw); }
    void OnGui() override { draw(); }
};

/// What the GUI has drawn in the last frame, back to front: each batch's box, from the top left, and its colour.
struct GuiPicture : OverlayQueue {
    struct Shape {
        Rect box;
        Color tint;
        int order;
    };

    GuiPicture() {
        World::Current().Service<GuiSystem>().DrawOverlay(*this);
        std::ranges::stable_sort(shapes, {}, &Shape::order);
    }

    void Add(const TriangleBatch& batch, int order) override {
        Bounds box;
        for (const BatchVertex& vertex : batch.Vertices) box.Add(Vec3(vertex.Position.x, 720 - vertex.Position.y, 0));
        const auto halves = [](Vec3 corner) { return glm::round(Vec2(corner) * 2.f) / 2.f; };
        shapes.push_back({Rect::Between(halves(box.Min), halves(box.Max)), batch.Vertices.at(0).Tint, order});
    }

    std::vector<Shape> shapes;
};

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace hoplark
