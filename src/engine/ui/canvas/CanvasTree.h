#pragma once

#include <vector>

#include "engine/ui/canvas/Canvas.h"

namespace hoplark {

class Control;
class FitContent;
class Graphic;
class Layout;
class MeshEffect;
class UiGroup;
class UiMask;

/// A squash or a slide in a canvas's drawing space. It moves what is seen, and not what is touched.
struct Distortion {
    Vec2 stretch{1};
    Vec2 shift{0};

    Vec2 Apply(Vec2 point) const { return point * stretch + shift; }
};

/// How a node is shown, as the groups, masks and controls on and above it have it.
struct UiLook {
    float opacity = 1;
    float glow = 0;  ///< towards white, or towards black when negative
    bool greyed = false;
    bool blocksTouches = true;
    std::optional<Rect> clip;  ///< in the canvas's drawing space
    Distortion distortion;
    Distortion clipDistortion;  ///< the mask's, so that it moves with a popup but not with a button inside it

    bool IsVisible() const { return opacity > 0.004f; }
};

/// An active node of a canvas with its live UI components.
struct UiElement {
    Node* node = nullptr;
    int parent = -1;  ///< an index into the tree's elements
    UiRect* rect = nullptr;
    Layout* layout = nullptr;
    FitContent* fit = nullptr;
    UiMask* mask = nullptr;
    Control* control = nullptr;
    bool handlesPointers = false;
    std::vector<UiGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<MeshEffect*> effects;
    std::vector<UiRect*> laidOut;  ///< the children that `layout` may place

    Rect area;  ///< in the node's own space
    Mat4 toCanvas{1};
    UiLook look;
    std::optional<Rect> childClip;

    /// What it covers of the drawing space, masks aside.
    Rect Extent(const Rect& part) const { return Flat(AsBounds(part).Transformed(toCanvas)); }
};

/// A canvas flattened into drawing order. It holds plain pointers, so it is good only until the world's live components
/// change. Its drawing space is the screen for an overlay, and else the canvas node's own.
class CanvasTree {
public:
    explicit CanvasTree(Canvas& canvas);

    Canvas& Root() const { return *canvas_; }
    const std::vector<UiElement>& Elements() const { return elements_; }
    Mat4 ToWorld() const;

    void LayOut();
    /// Works out `toCanvas` and `look`, which only drawing and touches need.
    void Resolve();
    /// The topmost visible element at a screen point of those that pass the test.
    const UiElement* ElementAt(Vec2 point, const std::function<bool(const UiElement&)>& test) const;

private:
    void Gather(Node& node, int parent);
    void PlaceAll();
    bool FitAll();

    Canvas* canvas_;
    std::vector<UiElement> elements_;
    std::vector<UiRect*> scratch_;
};

}  // namespace hoplark
