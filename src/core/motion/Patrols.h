#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class NavigationAgent;

/// Walks a character from waypoint to waypoint in order, with a pause at each.
class WalkAround : public DebugBehaviour {
public:
    float WalkSpeed = 2;
    float PatrolWaitTime = 1;  ///< seconds
    std::vector<Ref<Node>> PatrolWayPoints;

    static void Describe(Schema<WalkAround>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    float _patrolTimer = 0;
    size_t _wayPointIndex = 0;
};

/// Lets a character stroll between waypoints at random, and linger at each for a while.
class WalkAroundRandom : public DebugBehaviour {
public:
    float WalkSpeed = 2;
    Vec2 PatrolWaitTimeRange{1, 4};  ///< seconds
    Ref<Node> PatrolWayPointsParent;

    static void Describe(Schema<WalkAroundRandom>& type);

    void OnStart() override { Start(Prepare()); }
    void OnFrame() override;

private:
    Routine Prepare();
    void DrawWait();
    void WalkOn();

    Ref<NavigationAgent> agent_;
    std::vector<Ref<Node>> _patrolWayPoints;
    int _wayPointIndex = 0;
    float _patrolTimer = 0;
    float _nextPatrolWaitTime = 0;
    bool _walk = false;
};

}  // namespace hoplark
