/*
 * Builds the product table and answers look-ups by index, id, name or scene node. Load is spread
 * over frames: LoadFolder makes room in products, Enter records one position at a time in entries,
 * byId and byName, and AddSpecialKeys adds its aliases before doneLoading is set. Look-ups made
 * before that see a partial table. An empty ProductEntry stands for no product, and Missing logs
 * the key before returning one.
 */
#include "economy/products/ProductDatabase.h"

#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr int kPositionsPerFrame = 100;

ProductEntry Missing(const std::string& key) {
    Log::Error("Product does not exist: '{}'", key);
    return {};
}

std::string IdOf(const ProductEntry& entry) {
    // An empty entry has a null id reference, so it must be tested before the string is read.
    return entry ? entry.id->id : "";
}

}  // namespace

void ProductDatabase::Describe(Schema<ProductDatabase>& type) {
    type.Base<DebugBehaviour>()
        .Field("defaultIcon", &ProductDatabase::defaultIcon)
        .Field("larkBucksIcon", &ProductDatabase::larkBucksIcon)
        .Field("larkTokensIcon", &ProductDatabase::larkTokensIcon)
        .Field("expPointsIcon", &ProductDatabase::expPointsIcon)
        .Field("folder", &ProductDatabase::folder)
        .Field("products", &ProductDatabase::products);
}

Routine ProductDatabase::Load() {
    if (doneLoading) {
        Log::Info("Start called more than once");
        co_return;
    }
    Log::Info("Load product database");
    if (!folder.empty()) LoadFolder();
    for (int position = 0; position < std::ssize(products); ++position) {
        // Catching inside the loop means a bad template costs its own slot and the rest still
        // load.
        try {
            Enter(position);
        } catch (const std::exception& error) {
            Log::Error("Failed to load product {}", position);
            Log::Error("{}", error.what());
        }
        // Position 99 gives 100 % 100 == 0, so the first pause follows 100 positions. Empty
        // positions count too.
        if ((position + 1) % kPositionsPerFrame == 0) co_await NextFrame();
    }
    // Index 0 is reserved for no product, matching the 0 that GetHashCode gives for an empty
    // entry.
    entries[0] = {};
    AddSpecialKeys();
    doneLoading = true;
}

void ProductDatabase::LoadFolder() {
    catalogue_ = ProductCatalogue::Load(Content::Current(), folder);
    const std::vector<ProductFacts>& all = catalogue_.All();
    // Takes the last idx as the highest, so this relies on the catalogue being in index order. A
    // last idx of 41 needs 42 slots; a list that is already longer is not cut.
    if (!all.empty() && std::ssize(products) <= all.back().idx) products.resize(all.back().idx + 1);
}

void ProductDatabase::Enter(int position) {
    // A template brings its art along, so each is read only when its turn comes.
    if (const ProductFacts* facts = catalogue_.GetByIdx(position)) {
        // A catalogue entry replaces whatever products held here. Without one, the reference
        // already in the list is used.
        products[position] = Scenes::Template(facts->templateName);
    }
    const Ref<Node> product = products[position];
    if (!product) return;
    const ProductEntry entry{product->Get<ProductId>(), product->Get<ProductData>(), product};
    if (!entry.id || !entry.data) throw std::runtime_error("Product " + product->Name() + " lacks its id or its data");
    // The template carries its own entry, which lets GetBySceneObject answer without searching a
    // table.
    entry.id->entry = entry;
    // The two must agree, or GetByIdx would return an entry whose own idx says something else.
    // Throwing here keeps the product out of all three tables.
    if (entry.id->idx != position) throw std::runtime_error("Product " + product->Name() + " has an inconsistent idx");

    // A position beyond the table makes at() throw before either map is changed.
    entries.at(position) = entry;
    byId[entry.id->id] = entry;
    // Both names are stored as written and in lower case. If two products share a key, the one at
    // the higher position keeps it.
    for (const std::string& name : {entry.data->displayName, product->Name()}) {
        byName[name] = entry;
        byName[Strings::Lower(name)] = entry;
    }
}

void ProductDatabase::AddSpecialKeys() {
    // With these keys present in both maps, a look-up finds an empty entry and does not reach the
    // logging in Missing.
    for (const char* noProduct : {"null", "000000000000000000000000", ""}) byId[noProduct] = byName[noProduct] = {};
    // Older looks know the first eyes by these names.
    if (const ProductEntry eyes = GetByName("EY_AvatarEye00")) byName["AvatarEye0"] = byName["AvatarEye00"] = eyes;
}

ProductEntry ProductDatabase::GetByIdx(int idx) const {
    return CheckProductIdx(idx) ? entries[idx] : ProductEntry();
}

ProductEntry ProductDatabase::GetById(const std::string& id) const {
    if (id.empty()) return {};
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : Missing(id);
}

ProductEntry ProductDatabase::GetByIdOrIdx(const std::string& text) const {
    if (text.empty() || text == "null") return {};
    if (const auto found = byId.find(text); found != byId.end()) return found->second;
    // Known ids were tried first, so "12" means index 12 only when it is no product's id. Text
    // that is not a number becomes 0, which is refused and logged like any other unknown key.
    const int idx = Strings::Parse<int>(text).value_or(0);
    return idx > 0 && idx < MaxProducts ? entries[idx] : Missing(text);
}

ProductEntry ProductDatabase::GetByName(const std::string& name) const {
    if (name.empty()) return {};
    auto found = byName.find(name);
    // The second try uses the lower-case keys from Enter: for a product named "Red Hat", "RED HAT"
    // misses at first and then matches "red hat".
    if (found == byName.end()) found = byName.find(Strings::Lower(name));
    return found != byName.end() ? found->second : Missing(name);
}

std::string ProductDatabase::GetNameById(const std::string& id) const {
    const ProductEntry entry = GetById(id);
    // The data needs no test of its own, because Enter rejects a product that lacks it.
    return entry ? entry.data->displayName : "";
}

std::string ProductDatabase::GetIdByName(const std::string& name) const {
    return IdOf(GetByName(name));
}

ProductEntry ProductDatabase::GetBySceneObject(const Ref<Node>& object) {
    const Ref<ProductId> id = object ? object->Get<ProductId>() : nullptr;
    return id ? id->entry : ProductEntry();
}

std::string ProductDatabase::GetIdBySceneObject(const Ref<Node>& object) {
    return IdOf(GetBySceneObject(object));
}

std::optional<std::string> ProductDatabase::GetIdBySceneObjectStatic(const Ref<Node>& object) {
    const Ref<ProductId> id = object ? object->Get<ProductId>() : nullptr;
    // Reads the id from the component and not from its entry, so it works before loading. A node
    // without a ProductId gives nullopt, where GetIdBySceneObject gives an empty string.
    return id ? std::optional(id->id) : std::nullopt;
}

}  // namespace hoplark
