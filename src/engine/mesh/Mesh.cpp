/*
 * Combines meshes, recomputes normals, finds sub-meshes by material and fetches the version for
 * drawing from afar. `Combine` and `RecalculateNormals` finish with `Changed`, which refreshes the
 * bounds and version and forgets the far version; code that edits the public vectors itself has to
 * make that call. The far version is fetched on first request and the outcome remembered, even
 * when it is turned down.
 */
#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace hoplark {
namespace {

constexpr uint32_t kNotCopied = UINT32_MAX;

template <class T>
T At(const std::vector<T>& values, size_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

void Append(Mesh& into, const Mesh::Piece& piece, bool asOne) {
    const Mesh& from = *piece.Source;
    const glm::mat3 linear(piece.Transform);
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: under a
    // scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform turns triangles inside out, so their last two corners are swapped
    // below to keep them clockwise from outside.
    const bool mirrored = glm::determinant(linear) < 0;

    // Maps each source vertex to its copy, so corners that share a vertex still do, even across
    // sub-meshes, and vertices no chosen triangle uses are left out.
    std::vector<uint32_t> copies(from.Positions.size(), kNotCopied);
    const auto copyOf = [&](uint32_t vertex) {
        if (copies[vertex] != kNotCopied) return copies[vertex];
        into.Positions.emplace_back(piece.Transform * Vec4(from.Positions[vertex], 1));
        const Vec3 normal = normalMatrix * At(from.Normals, vertex, kUp);
        into.Normals.push_back(Length(normal) > 0 ? glm::normalize(normal) : kUp);
        into.Uvs.push_back(At(from.Uvs, vertex, Vec2(0)));
        into.Colors.push_back(At(from.Colors, vertex, Color::White()));
        into.Tints.push_back(At(from.Tints, vertex, 1.f));
        return copies[vertex] = static_cast<uint32_t>(into.Positions.size() - 1);
    };

    for (int index = 0; index < std::ssize(from.SubMeshes); ++index) {
        if (piece.SubMeshIndex >= 0 && piece.SubMeshIndex != index) continue;
        const std::vector<uint32_t>& source = from.SubMeshes[index].Indices;
        const bool joinsFirst = asOne && !into.SubMeshes.empty();
        // With `asOne`, the first sub-mesh keeps its material and the rest join it. The reference
        // is fetched again for each sub-mesh, because `SubMeshOf` may grow the vector and move its
        // elements.
        std::vector<uint32_t>& target =
            (joinsFirst ? into.SubMeshes[0] : into.SubMeshOf(from.SubMeshes[index].Material)).Indices;
        for (size_t i = 0; i + 2 < source.size(); i += 3) {
            target.insert(target.end(), {copyOf(source[i]), copyOf(source[i + (mirrored ? 2 : 1)]),
                                         copyOf(source[i + (mirrored ? 1 : 2)])});
        }
    }
}

}  // namespace

Asset<Mesh> Mesh::Square() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->Uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->SubMeshes = {{{0, 1, 2, 0, 2, 3}}};
    mesh->RecalculateNormals();
    return mesh;
}

Mesh Mesh::Combine(const std::vector<Piece>& pieces, bool asOne) {
    Mesh combined;
    for (const Piece& piece : pieces) Append(combined, piece, asOne);
    combined.Changed();
    return combined;
}

void Mesh::Changed() {
    farSource_ = {};
    far_ = nullptr;
    farMade_ = false;
    bounds_ = {};
    for (const Vec3& position : Positions) bounds_.Add(position);
    version_ = NextVersion();
}

void Mesh::RecalculateNormals() {
    Normals.assign(Positions.size(), Vec3(0));
    for (const SubMesh& subMesh : SubMeshes) {
        for (size_t i = 0; i + 2 < subMesh.Indices.size(); i += 3) {
            const uint32_t a = subMesh.Indices[i], b = subMesh.Indices[i + 1], c = subMesh.Indices[i + 2];
            const Vec3 face = Cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
            // The cross product is twice the triangle's area long, so larger triangles pull the
            // shared normal more.
            for (const uint32_t corner : {a, b, c}) Normals[corner] += face;
        }
    }
    for (Vec3& normal : Normals) normal = Length(normal) > 0 ? glm::normalize(normal) : kUp;
    Changed();
}

// Materials are the same when their dumped text is. The reference lasts only until `SubMeshes`
// next grows.
SubMesh& Mesh::SubMeshOf(const Value& material) {
    const std::string wanted = material.Dump();
    for (SubMesh& subMesh : SubMeshes) {
        if (subMesh.Material.Dump() == wanted) return subMesh;
    }
    return SubMeshes.emplace_back(SubMesh{{}, material});
}

Asset<Mesh> Mesh::Far() const {
    // The flag is set before the fetch, so a far version that fails to load or is turned down
    // below is not tried again.
    if (!farSource_ || std::exchange(farMade_, true)) return far_;
    const Asset<Mesh> far = Content::Current().Get<Mesh>(farSource_);
    // A model whose parts come and go with its detail cannot stand in for this one.
    if (far->SubMeshes.size() == SubMeshes.size() && far->Bones.size() <= Bones.size() &&
        far->BlendShapes.size() == BlendShapes.size()) {
        far_ = far;
    }
    return far_;
}

size_t Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const SubMesh& subMesh : SubMeshes) indices += subMesh.Indices.size();
    return indices / 3;
}

int Mesh::FindBlendShape(std::string_view name) const {
    const auto found = std::ranges::find(BlendShapes, name, &BlendShape::Name);
    return found == BlendShapes.end() ? -1 : static_cast<int>(found - BlendShapes.begin());
}

uint64_t Mesh::NextVersion() {
    // Shared by all worlds, since a stale copy must not be mistaken for a new mesh at the same address.
    static std::atomic<uint64_t> last;
    // The first version is 1, so 0 matches no mesh.
    return ++last;
}

}  // namespace hoplark
