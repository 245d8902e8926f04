/*
 * Turns a collider's form into Bullet geometry and bounds and keeps them in step with its node.
 * Refresh compares pose and form with what it last saw: a new form goes through Reform, which
 * builds geometry around the origin, and either change ends in Place, which sets the world bounds
 * and raises the version. Position and rotation stay outside the geometry, so a mere move builds
 * nothing.
 */
#include "engine/physics/simulation/Shape.h"

#include <btBulletCollisionCommon.h>

#include "engine/mesh/Mesh.h"
#include "engine/physics/simulation/BulletMath.h"
#include "engine/scene/Node.h"

namespace hoplark {
namespace {

constexpr float kSmallest = 1e-3f;
constexpr float kEdgeRounding = 0.01f;
/// A turning node's world scale wavers by less than this share, which is no reason to build its shape anew.
constexpr float kScaleNoise = 1e-4f;

std::shared_ptr<btCollisionShape> MakeBox(Vec3 halfSize) {
    // Keeps flat boxes from having no thickness: a half size of (1, 0, 1) becomes (1, 0.001, 1).
    const Vec3 half = glm::max(halfSize, kSmallest);
    const auto box = std::make_shared<btBoxShape>(ToBullet(half));
    box->setMargin(std::min(box->getMargin(), kEdgeRounding));
    return box;
}

// At most one axis of the line is expected to have length. Bullet's capsule height leaves out the
// round ends: a half line of 0.5 with radius 0.25 gives height 1 and 1.5 overall.
std::shared_ptr<btCollisionShape> MakeRound(Vec3 halfLine, float radius) {
    if (halfLine.x > 0) return std::make_shared<btCapsuleShapeX>(radius, 2 * halfLine.x);
    if (halfLine.y > 0) return std::make_shared<btCapsuleShape>(radius, 2 * halfLine.y);
    if (halfLine.z > 0) return std::make_shared<btCapsuleShapeZ>(radius, 2 * halfLine.z);
    return std::make_shared<btSphereShape>(radius);
}

std::shared_ptr<btCollisionShape> MakeMesh(const std::vector<Triangle>& triangles) {
    struct Storage {
        btTriangleMesh corners;
        std::optional<btBvhTriangleMeshShape> shape;
    };
    const auto storage = std::make_shared<Storage>();
    for (const auto& [a, b, c] : triangles) storage->corners.addTriangle(ToBullet(a), ToBullet(b), ToBullet(c));
    // The Bullet shape only points to its triangles, so the returned pointer shares ownership of
    // the storage that holds both. The triangles must be complete by now, because the search tree
    // is built here.
    return {storage, &storage->shape.emplace(&storage->corners, true)};
}

std::shared_ptr<btCollisionShape> MakeHull(const ShapeForm& form) {
    const auto hull = std::make_shared<btConvexHullShape>();
    // Passing false puts off the local bounds, which are computed once at the end, when the points
    // and the margin are final.
    for (const Vec3& position : form.Model->Positions) hull->addPoint(ToBullet(position * form.ModelScale), false);
    hull->optimizeConvexHull();
    hull->setMargin(kEdgeRounding);
    hull->recalcLocalAabb();
    return hull;
}

/// An upright prism on a convex outline that runs clockwise seen from above.
std::vector<Triangle> Prism(const std::vector<Vec2>& outline, Vec3 halfSize) {
    const auto corner = [&](size_t index, float y) {
        const Vec2 point = outline[index % outline.size()];
        return Vec3(point.x, y, point.y) * halfSize;
    };
    std::vector<Triangle> all;
    for (size_t i = 0; i < outline.size(); ++i) {
        all.push_back({corner(i, -1), corner(i + 1, -1), corner(i + 1, 1)});
        all.push_back({corner(i, -1), corner(i + 1, 1), corner(i, 1)});
        // The caps are fans from corner 0 and need two earlier corners. A square thus gets 8 side
        // triangles and 2 for each cap, 12 in all.
        if (i < 2) continue;
        all.push_back({corner(0, 1), corner(i - 1, 1), corner(i, 1)});
        all.push_back({corner(0, -1), corner(i, -1), corner(i - 1, -1)});
    }
    return all;
}

}  // namespace

Shape::Shape(Collider& source) : source_(&source) {
    Refresh();
}

// Has no source, so Refresh must not be called on it.
Shape::Shape(Vec3 centre, float radius) : form_{.Radius = radius} {
    Reform();
    Place(centre);
}

void Shape::Refresh() {
    const Node& node = source_->Owner();
    const bool fresh = version_ == 0;
    const bool moved = std::exchange(poseVersion_, node.PoseVersion()) != node.PoseVersion() || fresh;
    if (moved) {
        const Vec3 scale = node.WorldScale();
        // Compares with the scale in use, not the last one measured, so that slow growth adds up
        // until it passes the threshold.
        if (Distance(scale, scale_) > kScaleNoise * Length(scale)) scale_ = scale;
    }
    // Asked for even when the node stands still, since the collider's own measures can change
    // without it.
    const ShapeForm form = source_->Form(scale_);
    const bool reformed = fresh || form != form_;
    if (reformed) {
        form_ = form;
        Reform();
    }
    if (moved || reformed) {
        rotation_ = node.Rotation();
        Place(node.Position() + rotation_ * form_.Centre);
    }
}

// Refresh does not undo this while pose and form are unchanged.
void Shape::Shift(Vec3 offset) {
    Place(centre_ + offset);
}

void Shape::Place(Vec3 centre) {
    centre_ = centre;
    bounds_ = localBounds_.Transformed(Compose(centre_, rotation_, Vec3(1)));
    if (form_.Kind == ShapeKind::Round) {
        // A turned box would be too wide for a round shape: a ball of radius 1 turned by 45
        // degrees would reach about 1.41 instead of 1.
        const Vec3 reach = glm::abs(rotation_ * form_.HalfSize) + form_.Radius;
        bounds_ = {centre_ - reach, centre_ + reach};
    }
    ++version_;
}

void Shape::Reform() {
    // Stays null for a model without triangles, since no branch below then sets it.
    geometry_ = triangles_ = nullptr;
    localBounds_ = {-form_.HalfSize - form_.Radius, form_.HalfSize + form_.Radius};
    if (form_.Kind == ShapeKind::Box) {
        geometry_ = MakeBox(form_.HalfSize);
    } else if (form_.Kind == ShapeKind::Round) {
        geometry_ = MakeRound(form_.HalfSize, std::max(form_.Radius, kSmallest));
    } else if (const std::vector<Triangle> triangles = ModelTriangles(); !triangles.empty()) {
        localBounds_ = {};
        for (const Vec3& position : form_.Model->Positions) localBounds_.Add(position * form_.ModelScale);
        triangles_ = MakeMesh(triangles);
        // A mesh uses one object for both purposes, while a hull collides as its convex outline
        // and keeps the triangles for rays.
        geometry_ = form_.Kind == ShapeKind::Hull ? MakeHull(form_) : triangles_;
    }
}

std::vector<Triangle> Shape::ModelTriangles() const {
    std::vector<Triangle> all;
    if (!form_.Model) return all;
    const Vec3 scale = form_.ModelScale;
    // An odd number of negative scales turns triangles inside out, so two corners are swapped to
    // keep them facing out. Two negative scales cancel out.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    for (const SubMesh& part : form_.Model->SubMeshes) {
        const auto corner = [&](size_t index) { return form_.Model->Positions.at(part.Indices[index]) * scale; };
        for (size_t i = 0; i + 2 < part.Indices.size(); i += 3) {
            const Triangle triangle{corner(i), corner(i + (mirrored ? 2 : 1)), corner(i + (mirrored ? 1 : 2))};
            // Triangles without area are dropped, as they have no normal.
            if (Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]) != Vec3(0)) all.push_back(triangle);
        }
    }
    return all;
}

std::vector<Triangle> Shape::Triangles() const {
    // Makes the octagon's sides about equal: straight ones are 2 × 0.414 = 0.828 long, slanted
    // ones 0.586 × √2, about 0.829.
    constexpr float kCut = 0.414f;
    static const std::vector<Vec2> kSquare{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    static const std::vector<Vec2> kOctagon{{-kCut, 1}, {kCut, 1},   {1, kCut},   {1, -kCut},
                                            {kCut, -1}, {-kCut, -1}, {-1, -kCut}, {-1, kCut}};
    // True for balls and for capsules along y; a capsule lying along x or z is drawn as a box.
    const bool upright = form_.Kind == ShapeKind::Round && form_.HalfSize.x == 0 && form_.HalfSize.z == 0;
    std::vector<Triangle> all = form_.Model ? ModelTriangles() : Prism(upright ? kOctagon : kSquare, Size() / 2.f);
    for (Triangle& triangle : all) {
        for (Vec3& corner : triangle) corner = centre_ + rotation_ * corner;
    }
    return all;
}

}  // namespace hoplark
