/*
 * Uploads meshes to vertex arrays and buffers, keyed by the mesh's address, and draws one sub-mesh
 * at a time from them. Draw finds the copy and has Send rebuild it whole when it is new or out of
 * date. SendShape rewrites positions and normals alone, for Send and for poses. It relies on the
 * copy's vertex array being bound, since that is where attribute pointers are recorded.
 */
#include "engine/render/gpu/GpuMeshes.h"

#include <GLES3/gl3.h>

#include "engine/render/gpu/Shaders.h"

namespace hoplark {
namespace {

/// The part of a vertex that no pose changes.
struct VertexPaint {
    Vec2 uv;
    Pixel colour;
    float tintShare;
};

template <class T>
void Fill(GLenum kind, GLuint buffer, const std::vector<T>& items, GLenum usage = GL_STATIC_DRAW) {
    glBindBuffer(kind, buffer);
    glBufferData(kind, items.size() * sizeof(T), items.data(), usage);
}

// A vertex past the end of a list gets a default: uv 0, white, or a tint share of 1.
std::vector<VertexPaint> PaintOf(const Mesh& mesh) {
    std::vector<VertexPaint> paint(mesh.Positions.size());
    for (size_t i = 0; i < paint.size(); ++i) {
        paint[i] = {i < mesh.Uvs.size() ? mesh.Uvs[i] : Vec2(0),
                    ToPixel(i < mesh.Colors.size() ? mesh.Colors[i] : Color::White()),
                    i < mesh.Tints.size() ? mesh.Tints[i] : 1};
    }
    return paint;
}

}  // namespace

GpuMeshes::Copy GpuMeshes::Send(const Asset<Mesh>& mesh) {
    Copy copy{mesh, mesh->Version(), GlName(glGenVertexArrays, glDeleteVertexArrays)};
    for (GlName* buffer : {&copy.positions, &copy.normals, &copy.paint, &copy.indices}) {
        *buffer = GlName(glGenBuffers, glDeleteBuffers);
    }
    glBindVertexArray(copy.layout);
    SendShape(copy, mesh->Positions, mesh->Normals);

    Fill(GL_ARRAY_BUFFER, copy.paint, PaintOf(*mesh));
    PointAt(Attribute::Uv, 2, sizeof(VertexPaint), offsetof(VertexPaint, uv));
    PointAt(Attribute::Colour, 4, sizeof(VertexPaint), offsetof(VertexPaint, colour));
    PointAt(Attribute::Extra, 1, sizeof(VertexPaint), offsetof(VertexPaint, tintShare));

    std::vector<uint32_t> indices;
    // Sub-meshes of 6 and 12 indices give starts of 0, 6 and 18, so the end of one is the start of
    // the next.
    copy.starts.push_back(0);
    for (const SubMesh& part : mesh->SubMeshes) {
        indices.insert(indices.end(), part.Indices.begin(), part.Indices.end());
        copy.starts.push_back(indices.size());
    }
    Fill(GL_ELEMENT_ARRAY_BUFFER, copy.indices, indices);
    return copy;
}

void GpuMeshes::SendShape(const Copy& copy, const std::vector<Vec3>& positions, const std::vector<Vec3>& normals) {
    const GLenum usage = copy.posed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    Fill(GL_ARRAY_BUFFER, copy.positions, positions, usage);
    PointAt(Attribute::Position, 3, sizeof(Vec3), 0);
    if (normals.size() == positions.size()) {
        Fill(GL_ARRAY_BUFFER, copy.normals, normals, usage);
    } else {
        Fill(GL_ARRAY_BUFFER, copy.normals, std::vector(positions.size(), kUp), usage);
    }
    PointAt(Attribute::Normal, 3, sizeof(Vec3), 0);
}

void GpuMeshes::Draw(const Asset<Mesh>& mesh, int subMesh, const SkinnedMeshRenderer::Pose* pose) {
    Copy& copy = copies_[mesh.get()];
    // A new entry has an empty source, which counts as expired, and so does the entry of a dead
    // mesh whose address a new one has taken.
    if (copy.source.expired() || copy.version != mesh->Version()) copy = Send(mesh);
    glBindVertexArray(copy.layout);
    // The first unposed draw after a posed one must send the mesh's own shape again, because the
    // pose has overwritten it.
    if (std::exchange(copy.posed, pose != nullptr) || pose) {
        SendShape(copy, pose ? pose->Positions : mesh->Positions, pose ? pose->Normals : mesh->Normals);
    }
    const size_t start = copy.starts.at(subMesh);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(copy.starts.at(subMesh + 1) - start), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(start * sizeof(uint32_t)));
}

void GpuMeshes::Sweep() {
    std::erase_if(copies_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace hoplark
