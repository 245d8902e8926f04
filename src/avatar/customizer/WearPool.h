#pragma once

#include <map>

#include "economy/products/ProductId.h"

namespace hoplark {

/// Keeps the hats and face items that were taken off, since boards and lobbies dress the same avatars over and over.
class WearPool {
public:
    /// They wait, inactive, under this component's node.
    explicit WearPool(const Component& keeper) : keeper_(keeper) {}

    /// An active copy of the product's resource, named like it.
    Ref<Node> SpawnObject(const ProductEntry& product);
    /// The same, or nothing for no product.
    Ref<Node> CreateObject(const ProductEntry& product) { return product ? SpawnObject(product) : nullptr; }
    /// Takes the object in, if there is one, and clears the reference.
    void RemoveObject(Ref<Node>& object);

private:
    void AddToPool(const Ref<Node>& object) { pool[object->Name()].push_back(object); }

    const Component& keeper_;
    std::map<std::string, std::vector<Ref<Node>>> pool;  ///< by name, the newest last
};

}  // namespace hoplark
