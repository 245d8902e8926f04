/*
 * Builds wireframes, such as a camera or a cube, out of the line and sphere signals of the current
 * world's Gizmos. Points are moved by the matrix before they are sent, while the colour travels
 * separately through the shared `Ink`, which stays set after a call.
 */
#include "core/drawing/Gizmos.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace hoplark {

Gizmos& Gizmos::Current() {
    return World::Current().Service<Gizmos>();
}

namespace TransformExtensions {
namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 0.9215686f, 0.0156863f, 1};
constexpr float kBallRadius = 0.3f;  ///< a share of the gizmo's scale

Vec3 Placed(const Mat4& mat, Vec3 point) {
    return Vec3(mat * Vec4(point, 1));
}

// Takes the ink as it stands. For each axis, the four sign pairs pick the four edges parallel to
// it: along z (2) the signs go to x (0) and y (1), and the edge runs from -z to +z.
void DrawBox(const Mat4& mat, Vec3 halfSize) {
    for (const int along : {2, 0, 1}) {
        for (const Vec2& side : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
            Vec3 to = halfSize;
            to[(along + 1) % 3] *= side.x;
            to[(along + 2) % 3] *= side.y;
            Vec3 from = to;
            from[along] = -to[along];
            DrawLine(mat, from, to);
        }
    }
}

}  // namespace

void DrawLine(const Mat4& mat, Vec3 a, Vec3 b) {
    Gizmos::Current().DrawLine(Placed(mat, a), Placed(mat, b));
}

void DrawWireframeCamera(const Mat4& mat, Color baseColor, Color wireColor, float gizmoScale, bool isReverseZ,
                         bool isDrawBase) {
    Gizmos& gizmos = Gizmos::Current();
    if (isDrawBase) {
        gizmos.Ink = baseColor;
        // The matrix moves the centre but not the radius, which follows `gizmoScale` alone: 0.1
        // gives 0.03.
        gizmos.DrawSphere(Placed(mat, Vec3(0)), kBallRadius * gizmoScale);
    }
    gizmos.Ink = wireColor;
    const Vec3 front(0, 0, isReverseZ ? -gizmoScale : gizmoScale);
    DrawLine(mat, front, 2.f * front);
    DrawBox(mat, Vec3(0.5f, 1, 1) * gizmoScale);
    gizmos.DrawSphere(Placed(mat, 2.f * front), kBallRadius * gizmoScale);
}

void DrawWireframeCamera(const Mat4& mat, float gizmoScale, bool isReverseZ, bool isDrawBase) {
    DrawWireframeCamera(mat, kGreen, kYellow, gizmoScale, isReverseZ, isDrawBase);
}

void DrawWireframeCamera(const Ref<Node>& node, float gizmoScale) {
    if (node) DrawWireframeCamera(node->WorldMatrix(), gizmoScale);
}

}  // namespace TransformExtensions

void Gizmos::DrawCube(Vec3 centre, float edge) {
    Mat4 at(1);
    at[3] = Vec4(centre, 1);
    TransformExtensions::DrawBox(at, Vec3(edge / 2));
}

}  // namespace hoplark
