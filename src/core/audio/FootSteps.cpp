/*
 * Places footprints in time with the walk animation and plays a step sound with each.
 * WaitForSeason runs first and sets the animator only if the season has a print material; until
 * then OnFrame does nothing. FollowWalk then decides when a foot lands, and MakeFoot places the
 * print. Prints are copied from the template up to MAXFEET, after which the oldest is moved, and
 * the next in line fades out to be ready for its turn.
 */
#include "core/audio/FootSteps.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kWalkingPace = 0.05f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kAboveFloor = 0.1f;

Ref<MeshRenderer> RendererOf(const Node& print) {
    return print.Child(0)->Get<MeshRenderer>();
}

}  // namespace

void FootSteps::Describe(Schema<FootSteps>& type) {
    type.Field("footTemplate", &FootSteps::footTemplate)
        .Field("placeFootsteps", &FootSteps::placeFootsteps)
        .Action("MakeFoot", &FootSteps::MakeFoot);
}

void FootSteps::OnStart() {
    Start(WaitForSeason());
}

Routine FootSteps::WaitForSeason() {
    while (!SeasonSource::Ask()) co_await NextFrame();
    season_ = *SeasonSource::Ask();
    if (season_.footStepMaterial) {
        animator = Owner().Get<Animator>();
    } else {
        // The animator stays null here, which also keeps OnFrame idle.
        footTemplate->SetActive(false);
        SetEnabled(false);
    }
}

void FootSteps::OnFrame() {
    if (!animator) return;
    FollowWalk();
    if (fadeTick < 0 || !lastFoot) return;
    fadeTick -= Time::Delta() / kFadeSeconds;
    // The last step can take fadeTick below 0, hence the clamp; the next frame then ends the fade.
    lastFoot->Tint.a = Clamp01(fadeTick);
}

void FootSteps::FollowWalk() {
    if (animator->GetFloat("Forward") <= kWalkingPace) {
        if (!std::exchange(wait, true)) MakeFoot(std::exchange(zero, true));
        return;
    }
    // NormalizedTime counts whole cycles too: 3.2 becomes 0.2, in the first half, and prints the
    // left foot if that is still due. The right foot follows once the value passes 0.5. Flipping
    // `zero` limits each half to one print.
    const float cycle = Repeat(animator->CurrentState().NormalizedTime, 1);
    if (zero ? cycle > 0 && cycle < 0.5f : cycle > 0.5f) {
        MakeFoot(zero == leftFoot);
        zero = !zero;
    }
}

void FootSteps::MakeFoot(bool left) {
    const Ref<Node> print = std::ssize(feet) < MAXFEET ? NewPrint() : ReuseOldestPrint();
    // Restarts the fade for the print that ReuseOldestPrint has just chosen.
    fadeTick = 1;
    feet.push_back(print);
    print->SetPosition(Owner().Position() + kUp * kAboveFloor);
    print->SetRotation(Owner().Rotation());
    // The template is a right foot, so a left one is its mirror image.
    print->SetLocalScale(Vec3(left ? -1 : 1, 1, 1));
    if (const auto pool = SoundPoolManager::GetInstance()) {
        pool->PlaySoundAtPosition(season_.footStepAudioName, Owner().Position());
    }
}

Ref<Node> FootSteps::NewPrint() const {
    const Ref<Node> print = footTemplate->Copy();
    // A template outlives its scene, and may have been hidden in a season without prints.
    print->SetActive(true);
    RendererOf(*print)->SetMaterial(season_.footStepMaterial);
    return print;
}

Ref<Node> FootSteps::ReuseOldestPrint() {
    const Ref<Node> print = feet.front();
    feet.pop_front();
    // lastFoot is the print being reused, faded by now, so it must become opaque again. The 31st
    // step takes print 1 and starts fading print 2, which the 32nd step then takes.
    if (lastFoot) lastFoot->Tint.a = 1;
    lastFoot = RendererOf(*feet.front());
    return print;
}

}  // namespace hoplark
