#pragma once

#include <vector>

#include "engine/content/Content.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Collider;
class Mesh;

/// The bed of a trampoline: a finely divided sheet that sags under whatever stands or lands on it and springs back
/// once it is left. The bed lies in its node's x-y plane, and a push moves it along the node's +z, so a bed turned
/// (90, 0, 0) lies flat and gives downwards.
class TrampolineBehaviour : public Component {
public:
    int SubDivU = 10;               ///< cells of the bed's grid along its x
    int SubDivV = 10;               ///< cells along its y
    float DeformationExponent = 4;  ///< how quickly a contact's push falls off with distance
    float MaxRadius = 1;            ///< reach of a contact's push, in the bed's units
    float Deformation = 0.13f;      ///< push of a contact right on a vertex, in the bed's units
    float Restitution = 0.3f;       ///< share of what is left of the dent that goes each frame, 0 to 1
    float Wobble = 0;               ///< share of its last frame's movement that a springing bed keeps, 0 to 1
    bool IsAtRest = false;          ///< flat; nothing to do
    bool IgnoreTrigger = false;     ///< triggers, such as pickups, do not press the bed
    Vec2 Size{3, 3};                ///< the cell's footprint in world units; courts space their cells by it
    bool hardReset = false;         ///< ignores what touches it and eases back to rest

    static void Describe(Schema<TrampolineBehaviour>& type);

    /// Subdivides the node's model, a quad of four vertices. Any other model is taken as built already.
    void BuildTrampolineMesh();
    /// Forgets what touches it, so that the bed springs back to rest over the next frames.
    void Init();

    /// What presses the bed now, in the order in which it arrived.
    const std::vector<Ref<Collider>>& Contacts() const { return contacts_; }
    /// The bed as it is now, in the node's space; empty before it is built.
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Vec3>& RestVertices() const { return rest_; }

    void OnStart() override;
    void OnLateFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Deform();
    void SpringBack();
    /// Hands the vertices to the mesh that is drawn.
    void Apply();

    Asset<Mesh> mesh_;
    std::vector<Vec3> rest_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> previous_;  ///< a frame ago, for the wobble
    std::vector<Ref<Collider>> contacts_;
};

}  // namespace hoplark
