#pragma once

#include "avatar/AvatarTypes.h"
#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CharacterCustomizer.h"
#include "core/CoreTest.h"
#include "core/text/HexColor.h"
#include "economy/EconomyTypes.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {

/// The game's own products and customizer, and an avatar named "Kid" that is the player's.
class AvatarTest : public CoreTest {
protected:
    static constexpr const char* kStage = R"(
- {template: services/Products}
- {template: services/Customizer}
- {name: Kid, tag: Player, template: figures/Avatar}
)";
    /// What `Worn` says of an avatar with nothing on.
    static constexpr const char* kBare = "BW_AvatarProduct EY_AvatarEye00 FW_AvatarFaceProduct";

    AvatarTest() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterAvatarTypes(TypeRegistry::Current());
    }

    /// With more nodes, if given; returns when all of them are dressed.
    void Stage(const std::string& more = "") {
        Load(kStage + more);
        Settle();
    }

    void Settle() {
        ASSERT_TRUE(RunUntil([] { return Customizer().HasPlayerLook(); }));
        RunFrames();
        ASSERT_TRUE(RunUntil([] { return Customizer().IsFinished(); }));
        RunFrames(2);
    }

    static CharacterCustomizer& Customizer() { return *CharacterCustomizer::Instance(); }
    static ProductEntry Product(const std::string& name) { return ProductDatabase::Instance()->GetByName(name); }
    static void Wear(std::initializer_list<std::string> names) {
        for (const std::string& name : names) Customizer().ChangeWear(name);
    }
    static SkinnedMeshRenderer& Mesh(std::string_view part, std::string_view figure = "Kid") {
        return *Named(figure).FindNamed(part)->Get<SkinnedMeshRenderer>();
    }
    static std::string TintOf(const MeshRenderer& mesh, int material = 0) {
        return HexColor::ColorToHex(mesh.SharedMaterial(material)->Tint);
    }

    /// What can be seen on a figure: its outfit, eyes and face, then what hangs on its two anchors.
    static std::string Worn(std::string_view figure = "Kid") {
        using namespace AvatarParts;
        std::string names = fmt::format("{} {} {}", ProductName(Mesh("Body", figure), kOutfitMaterial),
                                        ProductName(Mesh("Head", figure), kEyeMaterial),
                                        ProductName(Mesh("Head", figure), kFaceMaterial));
        for (const char* anchor : {"HeadwearRoot", "FacewearRoot"}) {
            for (const Ref<Node>& item : Named(figure).FindNamed(anchor)->Children()) {
                if (item->IsActive()) names += " " + item->Name();
            }
        }
        return names;
    }
};

}  // namespace hoplark
