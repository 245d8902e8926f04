/*
 * Lends out wear by the name of its resource node, preferring a spare that was handed back over a
 * new copy.
 */
#include "avatar/customizer/WearPool.h"

#include "economy/products/ProductData.h"

namespace hoplark {

Ref<Node> WearPool::SpawnObject(const ProductEntry& product) {
    const Ref<Node> original = product.Data<ProductResource>()->resource.object;
    std::vector<Ref<Node>>& spares = pool[original->Name()];
    while (!spares.empty()) {
        const Ref<Node> spare = spares.back();
        spares.pop_back();
        // A reference may have gone empty while it waited; it is dropped and the next spare tried.
        if (!spare) continue;
        spare->SetActive(true);
        return spare;
    }
    return original->Copy();
}

void WearPool::RemoveObject(Ref<Node>& object) {
    if (object) {
        AddToPool(object);
        object->SetActive(false);
        object->SetParent(keeper_.Owner(), Keep::LocalPose);
        object->SetLocalPosition(Vec3(0));
    }
    object = nullptr;
}

}  // namespace hoplark
