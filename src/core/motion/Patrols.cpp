/*
 * Sends characters between waypoints through their navigation agents. Both walkers count the time
 * spent at a waypoint and then choose another, `WalkAround` in list order and `WalkAroundRandom`
 * by dice. The random one first runs `Prepare` as a routine, and its `OnFrame` does nothing until
 * that has set `_walk`.
 */
#include "core/motion/Patrols.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr std::string_view kNoAgent = "No NavigationAgent was found";
constexpr float kSecondsBetweenLooks = 2;

std::string Missing(const Component& script, const std::string& what) {
    // `typeid` on a reference gives the actual class, so the message names the script that called.
    return "Please make sure the " + TypeName(typeid(script)) + " script carries " + what;
}

bool HasArrived(const NavigationAgent& agent) {
    // The comparison is strict: at exactly the stopping distance the walker still counts as under
    // way.
    return agent.RemainingDistance() < agent.StoppingDistance;
}

}  // namespace

void WalkAround::Describe(Schema<WalkAround>& type) {
    type.Base<DebugBehaviour>()
        .Field("WalkSpeed", &WalkAround::WalkSpeed)
        .Field("PatrolWaitTime", &WalkAround::PatrolWaitTime)
        .Field("PatrolWayPoints", &WalkAround::PatrolWayPoints);
}

void WalkAround::OnStart() {
    const Ref<NavigationAgent> agent = Owner().Get<NavigationAgent>();
    if (!agent) DebugLogError(kNoAgent);
    if (PatrolWayPoints.empty()) DebugLogError(Missing(*this, "some PatrolWayPoints"));
    // Copied once, so a later change of `WalkSpeed` does not reach the agent.
    if (agent) agent->Speed = WalkSpeed;
}

void WalkAround::OnFrame() {
    const Ref<NavigationAgent> agent = Owner().Get<NavigationAgent>();
    if (!agent || PatrolWayPoints.empty()) return;
    if (!HasArrived(*agent)) {
        _patrolTimer = 0;
    } else if ((_patrolTimer += Time::Delta()) >= PatrolWaitTime) {
        ++_wayPointIndex;
        _patrolTimer = 0;
    }
    // Wraps after the last waypoint, and also keeps the index valid if the list has been shortened
    // meanwhile.
    _wayPointIndex %= PatrolWayPoints.size();
    // A missing waypoint leaves the old destination in place. As the destination is set anew each
    // frame, a waypoint that moves is followed.
    if (const Ref<Node>& point = PatrolWayPoints[_wayPointIndex]) agent->SetDestination(point->Position());
}

void WalkAroundRandom::Describe(Schema<WalkAroundRandom>& type) {
    type.Base<DebugBehaviour>()
        .Field("WalkSpeed", &WalkAroundRandom::WalkSpeed)
        .Field("PatrolWaitTimeRange", &WalkAroundRandom::PatrolWaitTimeRange)
        .Field("PatrolWayPointsParent", &WalkAroundRandom::PatrolWayPointsParent);
}

Routine WalkAroundRandom::Prepare() {
    agent_ = Owner().Get<NavigationAgent>();
    // Each early exit leaves `_walk` false, so the character stays idle.
    if (!agent_) co_return DebugLogError(kNoAgent);
    if (!PatrolWayPointsParent) co_return DebugLogError(Missing(*this, "a PatrolWayPointsParent"));
    _patrolWayPoints = PatrolWayPointsParent->Children();
    if (_patrolWayPoints.empty())
        co_return DebugLogError(Missing(*this, "a PatrolWayPointsParent with some waypoints"));

    // Sets no destination: the character first waits where it is, and this waypoint is the one its
    // first draw leaves out. As an index it needs the upper end of the range to be excluded.
    _wayPointIndex = Dice().Range(0, static_cast<int>(_patrolWayPoints.size()));
    agent_->Speed = WalkSpeed;
    DrawWait();
    // A hall's navigation mesh may be built after its walkers start, so they look for it now and then, in silence.
    while (agent_ && !agent_->IsOnSurface()) co_await Seconds(kSecondsBetweenLooks);
    _walk = true;
}

void WalkAroundRandom::DrawWait() {
    _nextPatrolWaitTime = Dice().Range(PatrolWaitTimeRange.x, PatrolWaitTimeRange.y);
}

void WalkAroundRandom::OnFrame() {
    if (!_walk || !agent_) return;
    if (HasArrived(*agent_)) {
        _patrolTimer += Time::Delta();
        // Returning here skips the reset below, which lets the wait add up over frames.
        if (_patrolTimer < _nextPatrolWaitTime) return;
        WalkOn();
    }
    _patrolTimer = 0;
}

void WalkAroundRandom::WalkOn() {
    const int count = static_cast<int>(_patrolWayPoints.size());
    if (count < 2) return;
    // A step from 1 to count - 1 cannot land on the present waypoint: with 5 waypoints, index 3
    // and step 4 give 7 % 5 = 2.
    _wayPointIndex = (_wayPointIndex + Dice().Range(1, count)) % count;
    if (const Ref<Node>& point = _patrolWayPoints[_wayPointIndex]) agent_->SetDestination(point->Position());
    DrawWait();
}

}  // namespace hoplark
