/*
 * Keeps a trail of footprints between the avatar and a target, renewed in each physics step. An
 * agent follows the avatar and supplies the start of each route; the route's corners are smoothed
 * and resampled into `points`, on which DrawPath sets the prints. Nothing is drawn until
 * WaitForSurface has found the agent on the navigation mesh, though a target may be set before
 * that. SetTarget starts a trail, and StopPath ends it on request or on arrival.
 */
#include "lobby/guide/LobbyPath.h"

#include "core/drawing/Gizmos.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "lobby/guide/CatmullRom.h"

namespace hoplark {

void LobbyPath::Describe(Schema<LobbyPath>& type) {
    type.Base<DebugBehaviour>()
        .Field("player", &LobbyPath::player)
        .Field("target", &LobbyPath::target)
        .Field("agent", &LobbyPath::agent)
        .Field("foot", &LobbyPath::foot)
        .Field("betweenNodeCount", &LobbyPath::betweenNodeCount)
        .Action("SetTarget", &LobbyPath::SetTarget)
        .Action("StopPath", &LobbyPath::StopPath);
}

void LobbyPath::OnStart() {
    Start(WaitForSurface());
}

// Looks once a second until the agent stands on the mesh. `draw` is set only then, and
// OnPhysicsStep does nothing before it.
Routine LobbyPath::WaitForSurface() {
    path = {};
    if (foot) {
        foot->SetActive(false);
        footScale_ = foot->LocalScale();
    }
    MakeFoot();
    while (!agent || !agent->IsOnSurface()) {
        DebugLog("the guide's agent is not on the navigation mesh");
        co_await Seconds(1);
    }
    draw = true;
}

void LobbyPath::SetTarget(const Ref<Node>& newtarget) {
    if (agent && player) {
        // StopPath leaves the agent disabled, so it is enabled again before it is moved to the
        // avatar.
        agent->SetEnabled(true);
        agent->Warp(player->Position());
    }
    target = newtarget;
    // The way to a new target is found in the next step, even if the avatar stands still.
    newTarget_ = true;
}

void LobbyPath::StopPath() {
    target = {};
    // The prints are only hidden; they stay in `feet` for the next trail to use again.
    for (const Ref<Node>& print : feet) {
        if (print) print->SetActive(false);
    }
    if (agent) agent->SetEnabled(false);
}

// Showing again needs no work here: the next DrawPath finds the prints inactive and sets them
// straight at their places.
void LobbyPath::SetHidden(bool hidden) {
    hidden_ = hidden;
    if (!hidden) return;
    for (const Ref<Node>& print : feet) {
        if (print) print->SetActive(false);
    }
}

void LobbyPath::OnPhysicsStep() {
    if (!draw || !target || !player || !agent) return;
    Node& shadow = agent->Owner();
    const Vec3 avatar = player->Position();
    if (Distance(shadow.Position(), avatar) > kShadowReach) {
        agent->Warp(avatar);
    } else {
        agent->SlideTo(avatar);
    }
    // `lastPos` and `newTarget_` change only when a route is found, so a failed search is repeated
    // in the next step while the old points stay.
    if (newTarget_ || Distance(shadow.Position(), lastPos) > kReroute) {
        if (const auto found = Navigation::FindPath(shadow.Position(), target->Position())) {
            path = *found;
            lastPos = shadow.Position();
            newTarget_ = false;
            Recalculate();
        }
    }
    DrawLine();
    if (!hidden_) DrawPath();
    // Comes last because StopPath clears `target`, which the drawing above still reads.
    if (Distance(avatar, target->Position()) < kArrival) StopPath();
}

void LobbyPath::Recalculate() {
    const std::vector<Vec3> curve = CatmullRom(path.Corners, betweenNodeCount);
    points = Resample(curve, kSampleStep);
}

void LobbyPath::DrawLine() const {
    if (points.size() < 3) return;
    for (size_t i = 1; i < points.size(); ++i) Gizmos::Current().DrawLine(points[i - 1], points[i]);
}

// Places prints from the target's end back towards the avatar, on every second sample. Samples lie
// half a DIST apart, so prints are one DIST apart along the way. With 9 points the prints take
// indices 8, 6, 4 and 2; index 0, at the start of the route, never gets one.
void LobbyPath::DrawPath() {
    const int s = static_cast<int>(points.size());
    if (s <= 2) return;
    // In a step of 0.02 s a print covers 0.2 of the distance still left; from 0.1 s upwards it
    // goes all the way.
    const float glide = Clamp01(kGlide * Time::Delta());
    int shown = 0;
    for (int k = 0;; ++k) {
        const Vec3 place = points[s - 1 - 2 * k] + kUp * kAboveFloor;
        // A print already showing glides to its new place, while a new or hidden one is put there
        // at once, so that it does not slide in from an old spot.
        if (k < static_cast<int>(feet.size()) && feet[k] && feet[k]->IsActiveSelf()) {
            feet[k]->SetPosition(Lerp(feet[k]->Position(), place, glide));
        } else {
            while (static_cast<int>(feet.size()) <= k) MakeFoot();
            feet[k]->SetPosition(place);
        }
        Node& print = *feet[k];
        // Prints lie flat, whatever the height of what they point at.
        const Vec3 ahead = k == 0 ? target->Position() : feet[k - 1]->Position();
        const Vec3 flat = Vec3(ahead.x, print.Position().y, ahead.z);
        // A print has no direction to turn to when the point ahead coincides with its own
        // position.
        if (flat != print.Position()) print.LookAt(flat);
        print.SetActive(true);
        // Odd prints are mirrored across x, so one template serves as both left and right foot.
        print.SetLocalScale(Vec3(k % 2 == 0 ? footScale_.x : -footScale_.x, footScale_.y, footScale_.z));
        shown = k + 1;
        if (2 * k + 2 >= s - 1) break;
    }
    // A shorter way needs fewer prints than the last one did, and the surplus is hidden.
    for (int k = shown; k < static_cast<int>(feet.size()); ++k) {
        if (feet[k]) feet[k]->SetActive(false);
    }
}

void LobbyPath::MakeFoot() {
    if (!foot) return;
    const Ref<Node> print = foot->Copy(&Owner());
    print->SetActive(false);
    feet.push_back(print);
}

std::vector<Ref<Node>> LobbyPath::ShownFeet() const {
    std::vector<Ref<Node>> shown;
    for (const Ref<Node>& print : feet) {
        if (print && print->IsActiveSelf()) shown.push_back(print);
    }
    return shown;
}

}  // namespace hoplark
