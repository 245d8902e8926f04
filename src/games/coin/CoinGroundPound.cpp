// The coin game's ground pound: a ring of light that widens from the avatar and collects every coin it reaches.
#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "games/coin/CoinGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

constexpr float kCylinderHeight = 20;  // metres: a column of light, well above and below the camera's view
constexpr float kReachMargin = 0.01f;  // metres short of its radius at which a pound is done
constexpr float kRestSeconds = 1;      // before the next pound may begin

}  // namespace

void CoinGame::GroundPoundPush(float power) {
    PlayerController* jumper = dynamic_cast<PlayerController*>(Avatar());
    if (!jumper || jumper->PoundisWorking) return;
    if (!Placer) Placer = CourtPlacer::GetInstance();
    jumper->PoundisWorking = true;
    _initGroundPoundRadius = GroundPoundRadius * std::clamp(power, 0.0f, 1.0f);
    Start(GroundPound());
}

Routine CoinGame::GroundPound() {
    const Ref<PlayerController> jumper(dynamic_cast<PlayerController*>(Avatar()));
    Ref<Node> cylinder = Node::Create("PoundCylinder");
    if (jumper) cylinder->SetPosition(jumper->AvatarCentre());
    cylinder->SetLocalScale({0.01f, kCylinderHeight, 0.01f});
    const Ref<MeshRenderer> renderer = cylinder->Attach<MeshRenderer>([this](MeshRenderer& ring) {
        ring.Model = CylinderModel;
        if (CylinderMaterial) ring.Materials = {CylinderMaterial};
    });
    const Color colour = CylinderMaterial ? CylinderMaterial->Tint : Color::White();

    const auto going = [this] {
        return _currentRadius < _initGroundPoundRadius - kReachMargin && Placer && !Placer->CurrentItems.empty();
    };
    while (going()) {
        if (IsPaused()) {
            co_await NextFrame();
            continue;
        }
        _currentRadius += (GroundPoundRadius - _currentRadius) * std::min(1.0f, GroundPoundSpeed * Time::Delta());
        const float width = _currentRadius * CylinderScale;
        const Vec3 centre = jumper ? jumper->AvatarCentre() : cylinder->Position();
        const Vec3 feet = jumper && jumper->Avatar ? jumper->Avatar->Position() : centre;
        if (cylinder) {
            // It follows the avatar across the court, but stays at the height of the landing.
            cylinder->SetPosition({centre.x, cylinder->Position().y, centre.z});
            cylinder->SetLocalScale({width, kCylinderHeight, width});
            if (renderer && CylinderMaterial) {
                renderer->OwnMaterial().Tint =
                    colour.WithAlpha(colour.a * (1 - _currentRadius / _initGroundPoundRadius));
            }
        }
        for (const cCurrentItems& record : std::vector<cCurrentItems>(Placer->CurrentItems)) {
            if (!record.item || !record.coinBase || record.coinBase->isPickedUp) continue;
            const Vec3 at = record.item->Position();
            const Vec3 from = CalculateHeight ? feet : Vec3(feet.x, at.y, feet.z);
            if (glm::distance(at, from) <= _currentRadius) record.coinBase->ForcePickup();
        }
        co_await NextFrame();
    }
    if (cylinder) cylinder->Destroy();
    co_await Seconds(kRestSeconds);
    _currentRadius = 0;
    if (jumper) jumper->PoundisWorking = false;
}

}  // namespace hoplark
