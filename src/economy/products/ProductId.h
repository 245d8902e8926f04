#pragma once

#include <array>
#include <string>

#include "economy/rules/ProductTypes.h"
#include "engine/scene/Node.h"

namespace hoplark {

class ProductData;
class ProductId;

/// A slot of the product table. An empty one, which stands for no product, tests false.
struct ProductEntry {
    Ref<ProductId> id;
    Ref<ProductData> data;
    Ref<Node> go;  ///< the product's template

    explicit operator bool() const { return static_cast<bool>(id); }
    /// By index.
    bool operator==(const ProductEntry& other) const { return GetHashCode() == other.GetHashCode(); }
    int GetHashCode() const;

    /// The data as a `T`. Empty for no product, and for data of another kind.
    template <class T>
    Ref<T> Data() const {
        return go ? go->Get<T>() : Ref<T>();
    }
};

/// Says which product a template is.
class ProductId : public Component {
public:
    using TypeFlags = std::array<bool, static_cast<size_t>(ProductType::Nb)>;
    /// By type.
    static const TypeFlags buyable;
    static const TypeFlags multiple;

    std::string id;
    int idx = 0;
    ProductType type = ProductType::None;
    ProductEntry entry;  ///< set while the table loads

    static void Describe(Schema<ProductId>& type);

    bool Buyable() const { return buyable.at(static_cast<size_t>(type)); }
    bool Multiple() const { return multiple.at(static_cast<size_t>(type)); }

    void CheckContent(const Value& fields) override;
};

}  // namespace hoplark
