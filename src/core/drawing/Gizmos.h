#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Signal.h"

namespace hoplark {

class Node;

/// Lines and spheres in the world that mark what a player never sees, such as a camera. The game shows none of them:
/// they go to whichever tool or test has connected. One for each world.
class Gizmos {
public:
    Color Ink = Color::White();  ///< the colour of whatever is drawn next
    Signal<Vec3, Vec3, Color> LineDrawn;
    Signal<Vec3, float, Color> SphereDrawn;  ///< centre and radius

    static Gizmos& Current();

    void DrawLine(Vec3 from, Vec3 to) { LineDrawn.Emit(from, to, Ink); }
    void DrawSphere(Vec3 centre, float radius) { SphereDrawn.Emit(centre, radius, Ink); }
    /// The twelve edges of an upright cube.
    void DrawCube(Vec3 centre, float edge);
};

namespace TransformExtensions {

/// A gizmo line between two points in the space of `mat`.
void DrawLine(const Mat4& mat, Vec3 a, Vec3 b);

/// A box with a lens on a stalk along +z, or along -z with `isReverseZ`. The base is a ball at its centre.
void DrawWireframeCamera(const Mat4& mat, Color baseColor, Color wireColor, float gizmoScale = 0.1f,
                         bool isReverseZ = false, bool isDrawBase = true);
/// In yellow, on a green base.
void DrawWireframeCamera(const Mat4& mat, float gizmoScale = 0.1f, bool isReverseZ = false, bool isDrawBase = true);
/// Draws nothing without a node.
void DrawWireframeCamera(const Ref<Node>& node, float gizmoScale = 0.1f);

}  // namespace TransformExtensions
}  // namespace hoplark
