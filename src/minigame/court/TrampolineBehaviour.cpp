/*
 * Replaces a plain quad with a grid of vertices and moves these along z each late frame. Trigger
 * events keep the list of contacts, and the late frame chooses by it: with contacts the dent is
 * worked out anew from the rest shape, without them the bed eases back until it counts as at rest.
 * The rest, present and previous positions are parallel arrays filled together when the mesh is
 * built, which has to happen before anything moves.
 */
#include "minigame/court/TrampolineBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr float kRestTolerance = 0.01f;  // bed units; closer than this to rest, a vertex counts as home

/// The corners of a quad's grid, read in the quad's vertex order (0 and 1 along x, 0 and 2 along y), blended at a
/// share of the way across it.
template <class V>
V AcrossQuad(const std::vector<V>& corners, float u, float v) {
    // Reads four entries without checking, so callers test the size first.
    return Lerp(Lerp(corners[0], corners[1], u), Lerp(corners[2], corners[3], u), v);
}

}  // namespace

void TrampolineBehaviour::Describe(Schema<TrampolineBehaviour>& type) {
    type.Field("SubDivU", &TrampolineBehaviour::SubDivU)
        .Field("SubDivV", &TrampolineBehaviour::SubDivV)
        .Field("DeformationExponent", &TrampolineBehaviour::DeformationExponent)
        .Field("MaxRadius", &TrampolineBehaviour::MaxRadius)
        .Field("Deformation", &TrampolineBehaviour::Deformation)
        .Field("Restitution", &TrampolineBehaviour::Restitution)
        .Field("Wobble", &TrampolineBehaviour::Wobble)
        .Field("IsAtRest", &TrampolineBehaviour::IsAtRest)
        .Field("IgnoreTrigger", &TrampolineBehaviour::IgnoreTrigger)
        .Field("Size", &TrampolineBehaviour::Size)
        .Field("hardReset", &TrampolineBehaviour::hardReset)
        .Action("Init", &TrampolineBehaviour::Init)
        .Action("BuildTrampolineMesh", &TrampolineBehaviour::BuildTrampolineMesh);
}

void TrampolineBehaviour::OnStart() {
    BuildTrampolineMesh();
    // Lets the first late frame without contacts run SpringBack, which finds the bed home and sets
    // the flag itself.
    IsAtRest = false;
}

void TrampolineBehaviour::BuildTrampolineMesh() {
    const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    // Without a model mesh_ stays unset, and Init and the late frame then do nothing.
    if (!renderer || !renderer->Model) return;
    const Mesh& source = *renderer->Model;
    auto bed = std::make_shared<Mesh>();
    bed->Name = source.Name;

    if (source.Positions.size() != 4) {
        Log::Info("The Trampoline appears to be built already");
        *bed = source;
    } else {
        // At least one cell each way, which also keeps the divisions below from dividing by 0.
        const int columns = std::max(SubDivU, 1), rows = std::max(SubDivV, 1);
        const float width = glm::distance(source.Positions[1], source.Positions[0]);
        const float height = glm::distance(source.Positions[0], source.Positions[2]);
        for (int i = 0; i <= rows; ++i) {
            for (int j = 0; j <= columns; ++j) {
                const float u = static_cast<float>(j) / columns, v = static_cast<float>(i) / rows;
                const Vec2 uv(width * u, height * v);  // in lengths, so that a picture keeps its scale
                // The grid is centred on the node's origin at z = 0; only the quad's side lengths
                // are taken from its positions.
                bed->Positions.emplace_back(uv.x - width / 2, uv.y - height / 2, 0);
                bed->Uvs.push_back(uv);
                if (source.Colors.size() == 4) bed->Colors.push_back(AcrossQuad(source.Colors, u, v));
                if (source.Tints.size() == 4) bed->Tints.push_back(AcrossQuad(source.Tints, u, v));
            }
        }
        SubMesh& sheet = bed->SubMeshOf(source.SubMeshes.empty() ? Value() : source.SubMeshes.front().Material);
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                // Each row holds columns + 1 vertices. With 10 columns the first cell has a = 0, b
                // = 1, c = 11 and d = 12, and its two triangles share the edge from b to c.
                const auto a = static_cast<uint32_t>(i * (columns + 1) + j), b = a + 1;
                const auto c = a + static_cast<uint32_t>(columns) + 1, d = c + 1;
                sheet.Indices.insert(sheet.Indices.end(), {a, c, b, b, c, d});
            }
        }
        bed->RecalculateNormals();
    }
    rest_ = vertices_ = previous_ = bed->Positions;
    mesh_ = bed;
    // Comes last because `source` refers to the model that the renderer held until now.
    renderer->Model = bed;
}

void TrampolineBehaviour::Init() {
    if (!mesh_) return;
    // A collider that is still inside presses again only after it enters anew, as nothing else
    // adds contacts.
    contacts_.clear();
    IsAtRest = false;
}

void TrampolineBehaviour::OnTriggerEnter(Collider& other) {
    if (IgnoreTrigger && other.IsTrigger) return;
    // Each entry adds one contact and each exit removes at most one, so a collider listed twice
    // pushes twice. The exit of an ignored trigger finds nothing to remove.
    contacts_.emplace_back(&other);
}

void TrampolineBehaviour::OnTriggerExit(Collider& other) {
    const auto found = std::find_if(contacts_.begin(), contacts_.end(),
                                    [&](const Ref<Collider>& contact) { return contact && contact.Is(&other); });
    if (found != contacts_.end()) contacts_.erase(found);
}

void TrampolineBehaviour::OnLateFrame() {
    if (!mesh_) return;
    // A hard reset wins over contacts but keeps their list, so they press again once it is
    // switched off.
    if (!hardReset && !contacts_.empty()) {
        IsAtRest = false;
        Deform();
    } else if (hardReset || !IsAtRest) {
        SpringBack();
    }
}

void TrampolineBehaviour::Deform() {
    // Kept so that, when the contacts leave, SpringBack can tell how fast the bed was moving.
    previous_ = vertices_;
    // Starting from rest each frame keeps a lasting contact from digging deeper and deeper.
    vertices_ = rest_;
    // Drops colliders that are gone or switched off without waiting for their exit, as they would
    // otherwise hold the bed down.
    std::erase_if(contacts_, [](const Ref<Collider>& contact) {
        return !contact || !contact->IsEnabled() || !contact->Owner().IsActive();
    });
    for (const Ref<Collider>& contact : contacts_) {
        const Bounds bounds = contact->WorldBounds();
        // The node's position, held within the collider's box, stands for the point of contact;
        // the collider's exact shape plays no part.
        const Vec3 nearest = glm::clamp(contact->Owner().Position(), bounds.Min, bounds.Max);
        const Vec3 pressed = Owner().PointToLocal(nearest);
        for (size_t i = 0; i < rest_.size(); ++i) {
            const float reach = glm::distance(pressed, rest_[i]) / MaxRadius;
            // Pushes of several contacts add up. With the defaults a vertex at the contact moves
            // 0.13, one at half the radius 0.13 / 1.5^4, about 0.026, and one at the radius or
            // beyond not at all.
            if (reach < 1) vertices_[i].z += Deformation / std::pow(reach + 1, DeformationExponent);
        }
    }
    Apply();
}

void TrampolineBehaviour::SpringBack() {
    std::vector<Vec3> next(vertices_.size());
    bool moving = false;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vec3 now = vertices_[i];
        // Without wobble, the default restitution of 0.3 takes a dent of 0.13 to 0.091 and then to
        // about 0.064.
        next[i] = now + (rest_[i] - now) * Restitution + (now - previous_[i]) * Wobble;
        // A wobbling bed may cross its rest height at speed, so it is home only once it has also slowed down.
        moving = moving || std::abs(next[i].z - rest_[i].z) > kRestTolerance ||
                 (Wobble > 0 && std::abs(next[i].z - now.z) > kRestTolerance);
    }
    if (!moving) {
        IsAtRest = true;
        // Evens out the two frames, so that no leftover speed enters the next spring back.
        previous_ = vertices_;
        return;
    }
    // The present shape becomes the previous one and the new shape takes its place, both without
    // copying the vertices.
    previous_ = std::exchange(vertices_, std::move(next));
    Apply();
}

void TrampolineBehaviour::Apply() {
    mesh_->Positions = vertices_;
    mesh_->RecalculateNormals();
}

}  // namespace hoplark
