/*
 * Places an item's shadow on the floor and sets the phase of its bob, both from the corner points
 * in the placer's Dimensions.
 */
#include "minigame/items/CourtItemPose.h"

#include <numbers>

#include "engine/scene/Node.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/items/BobAndRotateSharp.h"

namespace hoplark {

void LayShadowOnCourt(const Ref<Node>& shadow, const Ref<CourtPlacer>& placer) {
    if (!shadow || !placer || !placer->Dimensions.StartPoint) return;
    const Vec3 at = shadow->Position();
    shadow->SetPosition({at.x, placer->Dimensions.StartPoint->Position().y + 0.01f, at.z});
}

void PhaseBobFromCentre(Node& item, const Ref<CourtPlacer>& placer) {
    const Ref<BobAndRotateSharp> bob = item.Get<BobAndRotateSharp>();
    if (!bob || !placer || !placer->Dimensions.StartPoint || !placer->Dimensions.EndPoint) return;
    const Vec3 start = placer->Dimensions.StartPoint->Position(), end = placer->Dimensions.EndPoint->Position();
    // Height is left out, so the phase depends only on the place on the floor.
    const Vec2 s(start.x, start.z), e(end.x, end.z), here(item.Position().x, item.Position().z);
    const float diagonal = glm::distance(s, e);
    if (diagonal <= 0) return;
    // On a court of 6 by 8 metres the diagonal is 10, so an item in a corner, 5 metres from the
    // centre, gets π/2 and one at the centre gets 0.
    bob->timeHeightOffset = glm::distance((s + e) / 2.f, here) * std::numbers::pi_v<float> / diagonal;
}

}  // namespace hoplark
