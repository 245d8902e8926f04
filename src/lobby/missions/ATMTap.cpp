/*
 * Runs one machine frame by frame: the marker follows ATMDisabled, which ATMHandler sets, and an
 * enabled machine advances its blink timer and looks for a tap. HitATM leaves the decision to pay
 * to the handler and only plays the sounds and effects that fit its answer. Glow swaps the
 * renderer between two material lists that OnCreate builds in slot order, so both lists must stay
 * the same length.
 */
#include "lobby/missions/ATMTap.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "lobby/missions/ATMHandler.h"
#include "platform/Clock.h"

namespace hoplark {

void ATMTap::Describe(Schema<ATMTap>& type) {
    type.Field("randompitchrange", &ATMTap::randompitchrange)
        .Field("LarkBucks", &ATMTap::LarkBucks)
        .Field("Renderer", &ATMTap::Renderer)
        .Field("Animation", &ATMTap::Animation)
        .Field("ATMDisabled", &ATMTap::ATMDisabled)
        .Field("SwitchTime", &ATMTap::SwitchTime)
        .Field("SwitchStay", &ATMTap::SwitchStay)
        .Field("GlowMaterial", &ATMTap::GlowMaterial)
        .Field("Marker", &ATMTap::Marker)
        .Field("cam", &ATMTap::cam)
        .Action("HitATM", &ATMTap::HitATM);
}

void ATMTap::OnCreate() {
    dice_ = RandomStream(static_cast<uint64_t>(Clock::Current().UnixMs()));
    if (!Renderer) Renderer = Owner().Get<MeshRenderer>();
    if (!Renderer) return;
    for (int i = 0; i < Renderer->MaterialCount(); ++i) {
        const Asset<Material>& own = Renderer->SharedMaterial(i);
        DefaultMaterial.push_back(own);
        // A slot without a material of its own takes GlowMaterial as it is, and without a
        // GlowMaterial the entry stays empty. Something is pushed either way, so index i means the
        // same slot in both lists.
        if (!own || !GlowMaterial) {
            glowing_.push_back(GlowMaterial);
            continue;
        }
        // Works on a copy, because the shared material may be worn by other renderers too.
        auto lit = std::make_shared<Material>(*own);
        lit->Name += " (Glow)";
        // An own red of 0.5 under a glow red of 0.8 gives 0.4. The alpha is the machine's own, so
        // the glow does not change how opaque it is.
        lit->Tint = {own->Tint.r * GlowMaterial->Tint.r, own->Tint.g * GlowMaterial->Tint.g,
                     own->Tint.b * GlowMaterial->Tint.b, own->Tint.a};
        lit->Emission = GlowMaterial->Emission;
        lit->RimColor = GlowMaterial->RimColor;
        lit->Gloss = GlowMaterial->Gloss;
        lit->Unlit = GlowMaterial->Unlit;
        glowing_.push_back(std::move(lit));
    }
}

void ATMTap::OnFrame() {
    // The two flags being equal means that the marker is in the wrong state, so SetActive is
    // called only on a change.
    if (Marker && Marker->IsActiveSelf() == ATMDisabled) Marker->SetActive(!ATMDisabled);
    if (ATMDisabled) {
        // A machine disabled in the middle of a blink would otherwise keep its glow, since Blink
        // no longer runs.
        if (GlowEnabled) Glow(false);
        return;
    }
    Blink();
    if (Tapped()) HitATM();
}

void ATMTap::Blink() {
    intTime += Time::Delta();
    if (intTime > SwitchTime && !GlowEnabled) Glow(true);
    // With the default times the glow comes on past 1.5 seconds and goes off past 2.0, and the
    // timer starts again from 0. One long frame can pass both limits and switch it on and off at
    // once.
    if (intTime > SwitchTime + SwitchStay && GlowEnabled) {
        Glow(false);
        intTime = 0;
    }
}

void ATMTap::Glow(bool on) {
    GlowEnabled = on;
    if (!Renderer) return;
    const std::vector<Asset<Material>>& wear = on ? glowing_ : DefaultMaterial;
    for (size_t i = 0; i < wear.size(); ++i) {
        // An empty entry is skipped, and its slot keeps the material that it wears.
        if (wear[i]) Renderer->SetMaterial(wear[i], static_cast<int>(i));
    }
}

bool ATMTap::Tapped() {
    // A tap is one touch that begins; whatever lies over the screen's controls is no tap on the hall.
    const auto touches = Input::Touches();
    if (touches.empty() || touches.front().Phase != TouchPhase::Began || Ui::IsPointerOver()) return false;
    if (!cam) cam = Camera::Main();
    if (!cam || !cam->IsLive()) return false;
    const auto hit =
        Physics::CastRay(cam->ScreenRay(touches.front().Position), Physics::kUnlimited, LayerMask::Of({kLayer}));
    // The collider may sit on a node below the machine, so the test is on ancestry and not on the
    // same node.
    return hit && hit->Other && hit->Other->Owner().IsUnder(Owner());
}

void ATMTap::HitATM() {
    const Ref<ATMHandler> handler = ATMHandler::GetInstance();
    // Returns before ApplyReward, which would answer false for a second call in the paid frame and
    // set off the denied sound after a good payout.
    if (!handler || handler->PaidThisFrame()) return;
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (!handler->ApplyReward()) {
        // A machine that offers a payout it cannot give just now still answers the tap.
        if (pool && !ATMDisabled) pool->PlaySoundAtPosition("ATMDenied", Owner().Position());
        return;
    }
    // Drawn once, so that both sounds of a payout share one pitch.
    const float pitch = dice_.Range(randompitchrange.x, randompitchrange.y);
    if (Animation) Animation->Play("Pay", Animator::kAnyLayer, 0.f);
    if (LarkBucks) LarkBucks->Play();
    if (pool) {
        pool->PlaySoundAtPosition("ATMTap", Owner().Position(), 1, pitch);
        pool->PlaySoundAtPosition("LarkBuckCollect", Owner().Position(), 1, pitch);
    }
}

}  // namespace hoplark
