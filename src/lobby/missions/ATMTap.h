#pragma once

#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class Camera;
class MeshRenderer;
class ParticleEffect;

/// A cash machine in the hall. While it offers a payout it blinks and shows its marker, and a tap on it, found by a ray
/// from the main camera against the layer "ATM", pays out with a burst of notes. A tap that cannot be paid just then
/// answers with "ATMDenied".
class ATMTap : public Component {
public:
    static constexpr std::string_view kLayer = "ATM";

    Vec2 randompitchrange{0.5f, 0.7f};
    Ref<ParticleEffect> LarkBucks;  ///< the burst of notes of a payout
    Ref<MeshRenderer> Renderer;     ///< what glows; the node's own if left out
    Ref<Animator> Animation;        ///< plays "Pay" on a payout
    bool ATMDisabled = true;
    float SwitchTime = 1.5f;  ///< seconds of the normal look in each blink
    float SwitchStay = 0.5f;  ///< seconds of the glow in each blink
    float intTime = 0;
    bool GlowEnabled = false;
    /// How the machine lights up: its tint multiplies the machine's own materials, and its emission, rim, gloss and
    /// lighting replace theirs, so that the machine keeps its colours and shines.
    Asset<Material> GlowMaterial;
    Ref<Node> Marker;  ///< shown over the machine while it offers a payout
    Ref<Camera> cam;   ///< the main camera, found on first use

    static void Describe(Schema<ATMTap>& type);

    void OnCreate() override;
    void OnFrame() override;

    /// Pays out, when the lobby has a payout due.
    void HitATM();

private:
    void Blink();
    void Glow(bool on);
    bool Tapped();

    std::vector<Asset<Material>> DefaultMaterial, glowing_;  ///< one for each of the renderer's materials
    /// Its own, since what it picks only decorates: the game's dice stay as a seeded game expects them.
    RandomStream dice_;
};

}  // namespace hoplark
