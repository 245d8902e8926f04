#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace hoplark {

/// The triangles of a mesh that are drawn with one material.
struct SubMesh {
    /// Three to a triangle, clockwise seen from outside: Cross(b - a, c - a) points out.
    std::vector<uint32_t> Indices;
    /// The material as the model wrote it, a name or a description; nothing for the plain one.
    Value Material;
};

/// The bones that move one vertex, as indices into `Mesh::Bones`. The weights sum to 1.
struct BoneWeights {
    std::array<uint8_t, 4> Bones{};
    Vec4 Weights{1, 0, 0, 0};
};

struct Bone {
    std::string Name;  ///< of the node that moves it
    Mat4 BindPose{1};  ///< from the mesh's space to the bone's, at rest
};

/// A change of shape that can be mixed in, such as a smile. It lists only the vertices that it moves.
struct BlendShape {
    std::string Name;
    std::vector<uint32_t> Vertices;
    std::vector<Vec3> Offsets;  ///< one for each of `Vertices`, at full weight
};

/// The triangles of a model, for drawing, colliding and walking on. One loaded from content is shared, so code that
/// bends a mesh works on a copy, and calls `Changed` after each edit.
class Mesh {
public:
    /// A mesh, or one of its sub-meshes, and where it goes in a combined mesh.
    struct Piece {
        const Mesh* Source = nullptr;
        Mat4 Transform{1};
        int SubMeshIndex = -1;  ///< -1 for all of them
    };

    std::string Name;
    std::vector<Vec3> Positions;
    /// Each of these is empty or has one entry for each position.
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    std::vector<Color> Colors;  ///< white when empty
    std::vector<float> Tints;   ///< how much of its material's colour a vertex takes, 0 to 1; all of it when empty
    std::vector<BoneWeights> Skin;

    std::vector<SubMesh> SubMeshes;
    std::vector<Bone> Bones;
    std::vector<BlendShape> BlendShapes;

    /// Meshes a model: the name of a file under models/, or a description. See docs/content/models.md.
    static Asset<Mesh> Load(const Value& source);

    /// A square one unit across in the x-y plane, facing a camera that looks along +z, its picture upright.
    static Asset<Mesh> Square();

    /// One rigid mesh of all the pieces. It has a sub-mesh for each material they name, or just one if `asOne`.
    static Mesh Combine(const std::vector<Piece>& pieces, bool asOne = false);

    /// Works out the bounds again and tells whoever keeps a copy, by a new version, that it is stale. A changed mesh
    /// has no far version.
    void Changed();

    /// For a model whose document says how it looks from afar, as `far: {detail: 0.35}`: the same model with those
    /// parameters, made when first asked, to be drawn where it looks small. Empty for any other, for one that is far
    /// already, and for one whose far version has other parts.
    Asset<Mesh> Far() const;
    /// The far version is drawn where the bounds' diagonal spans less than this share of the view's height, where
    /// they stand: `far: {below: 0.15}` gives a rounder model, whose facets show sooner, a smaller one.
    float FarShare() const { return farShare_; }
    static constexpr float kFarShare = 0.25f;
    /// No two states of any meshes have the same version, unless one is an unchanged copy of the other.
    uint64_t Version() const { return version_; }
    const Bounds& LocalBounds() const { return bounds_; }

    /// Gives each vertex the mean direction of the triangles that use it. Calls `Changed`.
    void RecalculateNormals();

    /// Adds one if no sub-mesh has this material yet.
    SubMesh& SubMeshOf(const Value& material);

    size_t TriangleCount() const;
    /// -1 when there is none of that name.
    int FindBlendShape(std::string_view name) const;

private:
    static uint64_t NextVersion();

    Bounds bounds_;
    uint64_t version_ = NextVersion();
    Value farSource_;
    mutable Asset<Mesh> far_;
    mutable bool farMade_ = false;
    float farShare_ = kFarShare;
};

}  // namespace hoplark
