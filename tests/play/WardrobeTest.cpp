/*
 * Checks that the figures in the line-up between them show every wearable product. It gathers the
 * names of the rendered nodes and their materials into one set, then looks up each wearable of the
 * database in it.
 */
#include <set>

#include "economy/products/ProductDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

using Wardrobe = PlayTest;

/// A worn product shows as a node or a material of its own name.
std::set<std::string> NamesOnShow(Node& figure) {
    std::set<std::string> names;
    for (const Ref<MeshRenderer>& renderer : figure.FindAll<MeshRenderer>()) {
        names.insert(renderer->Owner().Name());
        // Drops the suffix of an instanced material: "Cap (Instance)" gives "Cap". Without a
        // suffix, find returns npos and the whole name is kept.
        for (const Asset<Material>& material : renderer->Materials)
            names.insert(material->Name.substr(0, material->Name.find(" (Instance)")));
    }
    return names;
}

TEST_F(Wardrobe, TheFiguresWearEveryWearableProductBetweenThem) {
    Launch("Wardrobe").Wait(2);
    const std::set<std::string> onShow = NamesOnShow(Named("LineUp"));

    int wearables = 0;
    for (const ProductEntry& product : ProductDatabase::Instance()->Entries()) {
        if (!product.Data<ProductWearable>()) continue;
        ++wearables;
        EXPECT_TRUE(onShow.contains(product.go->Name())) << "nobody wears " << product.go->Name();
    }
    // Without this, a database with no wearables would pass unnoticed.
    EXPECT_GT(wearables, 0);
}

}  // namespace
}  // namespace hoplark
