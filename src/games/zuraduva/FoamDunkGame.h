#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "engine/scene/Bindings.h"
#include "engine/scene/Layers.h"

namespace hoplark {

class Camera;
class ParticleEffect;
class RagdollFollow;
struct Touch;

/// The Zura Duva toy: a finger grabs the limp figure, drags it and lets go; the figure hops on along the fling
/// across the beds, between the two side limits, dives in once past the foam line and is dunked in the pit, and then
/// comes back to its place with the camera. No clock, no score: it plays for as long as the player likes.
class FoamDunkGame : public DebugBehaviour {
public:
    float heightSpeed = 2;  ///< radians of the arc per second
    float height = 1;       ///< of the arc, above and below `lowPoint`
    float lowPoint = 1;     ///< where each hop lands
    float minZ = -2;
    float maxZ = 2;
    float foamline = 5;          ///< past this x the arc dives into the foam
    float endLine = 8;           ///< the farthest x
    Ref<ParticleEffect> blocks;  ///< moved over the place of the dive, at its own height, as it starts
    bool pause = false;
    LayerMask grabLayers = LayerMask::Of({"Grabbable"});
    LayerMask dragLayers = LayerMask::Of({"DragSurface"});
    Bindings<> onGrab, onRelease, onHop, onDunk, onMiss;  ///< for the sounds and the cheers

    int fingerId = -1;  ///< none holds the figure
    Ref<Node> holding;
    Vec3 offset{0};
    Vec3 lastPos{0};
    Vec3 velocity{0};
    Ref<Node> root;
    Ref<Node> followObject;
    Ref<Camera> cam;
    Ref<Node> cameraObject;
    Vec3 cameraPos{0};
    float tick = 0;  ///< the arc's phase in flight; seconds since the dunk after it
    bool flying = false;
    bool dunked = false;

    static void Describe(Schema<FoamDunkGame>& type);

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void AfterDunk(float step);
    void Fly(float step);
    void Handle();
    bool TryGrab(const Touch& touch);
    void Drag(const Touch& touch);
    void Release();
    /// Before the foam line without a push towards the pit.
    bool WouldNeverReachThePit() const;
    /// Puts the figure back at its place, as a dunk does, but at once and without the splash.
    void Miss();
    void ReturnCamera(float share);
    Ref<RagdollFollow> Follower() const;
};

}  // namespace hoplark
