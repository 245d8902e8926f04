#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/navigation/Navigation.h"

namespace hoplark {

class NavigationAgent;

/// Footprints on the lobby floor that lead the avatar to where it should go next, such as the next game's character.
/// They go when the avatar gets there.
class LobbyPath : public DebugBehaviour {
public:
    static constexpr float DIST = 1.0f;  ///< between footprints along the way

    Ref<Node> player;
    Ref<Node> target;
    Ref<NavigationAgent> agent;  ///< on a node of its own, shadowing the avatar to find ways
    Ref<Node> foot;              ///< a footprint to copy, pointing along +z, at the size the prints keep
    int betweenNodeCount = 2;    ///< curve points between two corners of the way

    static void Describe(Schema<LobbyPath>& type);

    void SetTarget(const Ref<Node>& newtarget);
    void StopPath();
    /// Puts the footprints out of sight, and back, as the way goes on: for a view from the avatar's own eyes.
    void SetHidden(bool hidden);
    bool IsHidden() const { return hidden_; }
    bool HasPath() const { return static_cast<bool>(target); }
    bool IsReady() const { return draw; }

    void Recalculate();
    void DrawPath();
    void DrawLine() const;
    void MakeFoot();

    const std::vector<Vec3>& Points() const { return points; }
    /// The footprints now showing, nearest the target first.
    std::vector<Ref<Node>> ShownFeet() const;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    static constexpr float kSampleStep = DIST / 2;
    static constexpr float kArrival = 2;      ///< the trail goes when the avatar is this near the target
    static constexpr float kReroute = 0.5f;   ///< the shadow's move that calls for a new route
    static constexpr float kShadowReach = 2;  ///< beyond this the shadow jumps to the avatar
    static constexpr float kAboveFloor = 0.25f;
    static constexpr float kGlide = 10;  ///< per second

    Routine WaitForSurface();

    NavigationPath path;
    Vec3 lastPos{0};
    std::vector<Vec3> points;
    std::vector<Ref<Node>> feet;
    bool draw = false;
    bool hidden_ = false;
    bool newTarget_ = false;  ///< route at once, however little the shadow has moved
    Vec3 footScale_{1};       ///< the template's, which left prints mirror
};

}  // namespace hoplark
