#pragma once

#include <optional>
#include <unordered_map>

#include "core/singletons/SceneSingleton.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductId.h"
#include "economy/rules/ProductCatalogue.h"

namespace hoplark {

/// The table of all that the player can wear, own, unlock or redeem. Look things up only once `IsReady`. A look-up
/// that finds nothing gives an empty entry.
class ProductDatabase : public SceneSingleton<ProductDatabase> {
public:
    static constexpr int MaxProducts = kMaxProducts;

    Asset<Texture> defaultIcon;  ///< for a product without one
    Asset<Texture> larkBucksIcon;
    Asset<Texture> larkTokensIcon;
    Asset<Texture> expPointsIcon;
    /// Below templates/. Every product in it takes its place in `products`, and in the catalogue.
    std::string folder;
    /// The templates, each at its index.
    std::vector<Ref<Node>> products;

    static void Describe(Schema<ProductDatabase>& type);

    bool IsReady() const { return doneLoading; }
    const std::vector<ProductEntry>& Entries() const { return entries; }
    /// The same table, for the rules of the economy.
    const ProductCatalogue& Catalogue() const { return catalogue_; }

    /// An empty slot is no error; an index outside the table is logged.
    ProductEntry GetByIdx(int idx) const;
    // These log a key that is not known, unless it is one that means no product.
    ProductEntry GetById(const std::string& id) const;
    ProductEntry GetByIdOrIdx(const std::string& text) const;
    /// By the template's name or the display name, as given or else in lower case.
    ProductEntry GetByName(const std::string& name) const;
    std::string GetNameById(const std::string& id) const;
    std::string GetIdByName(const std::string& name) const;

    static ProductEntry GetBySceneObject(const Ref<Node>& object);
    static std::string GetIdBySceneObject(const Ref<Node>& object);
    /// Needs no loaded table.
    static std::optional<std::string> GetIdBySceneObjectStatic(const Ref<Node>& object);

    Ref<Node> GetSceneObjectByIdx(int idx) const { return GetByIdx(idx).go; }
    Ref<Node> GetSceneObjectById(const std::string& id) const { return GetById(id).go; }
    Ref<Node> GetSceneObjectByIdOrIdx(const std::string& text) const { return GetByIdOrIdx(text).go; }
    Ref<Node> GetSceneObjectByName(const std::string& name) const { return GetByName(name).go; }

    void OnCreate() override { Start(Load()); }

private:
    Routine Load();
    void LoadFolder();
    void Enter(int position);
    void AddSpecialKeys();

    std::vector<ProductEntry> entries = std::vector<ProductEntry>(MaxProducts);
    bool doneLoading = false;
    std::unordered_map<std::string, ProductEntry> byId;
    std::unordered_map<std::string, ProductEntry> byName;
    ProductCatalogue catalogue_;
};

}  // namespace hoplark
