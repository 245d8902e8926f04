/*
 * Builds the product table from template files and answers lookups in it. Loading takes two
 * passes: the first reads and checks every product, the second turns the item names of packs into
 * indexes. The constructor then sorts by index, which the binary search of `GetByIdx` depends on,
 * while id and name are found by a linear search.
 */
#include "economy/rules/ProductCatalogue.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "platform/EnumNames.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr size_t kIdDigits = 24;

template <class Enum>
Enum ReadName(const Value& value) {
    // An absent field gives the enumerator of value 0, such as `Nope` or `Common`.
    if (!value) return {};
    const auto named = EnumFromName<Enum>(value.Text());
    // `Fail` has to throw, since the next line dereferences `named`.
    if (!named) value.Fail(fmt::format("unknown name '{}'", value.Text()));
    return *named;
}

/// The component that holds the data of a product of this type.
Value DataOf(const Value& product, ProductType type) {
    return product.Require(fmt::format("Product{}", EnumName(type)));
}

ProductFacts ReadFacts(const Value& product, const std::string& templateName) {
    const Value identity = product.Require("ProductId");
    ProductFacts facts;
    const long long idx = identity.Require("idx").Integer();
    // Index 0 is refused because elsewhere it means no product.
    if (idx < 1 || idx >= kMaxProducts) identity.Fail(fmt::format("idx must be from 1 to {}", kMaxProducts - 1));
    facts.idx = static_cast<int>(idx);
    facts.id = identity.Require("id").Text();
    if (facts.id.size() != kIdDigits || facts.id.find_first_not_of("0123456789abcdef") != std::string::npos) {
        identity.Fail("id must be 24 hexadecimal digits in lower case");
    }
    facts.type = ReadName<ProductType>(identity.Require("type"));
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is kept.
    facts.name = templateName.substr(templateName.rfind('/') + 1);
    facts.templateName = templateName;

    // The type must be read by now, as it names the component that holds the remaining fields.
    const Value data = DataOf(product, facts.type);
    facts.displayName = data.Require("displayName").Text();
    facts.coolness = ReadName<ProductCoolness>(data["coolness"]);
    facts.rarity = ReadName<ProductRarity>(data["rarity"]);
    facts.prizeLevel = ReadName<PrizeLevel>(data["prizeLevel"]);
    return facts;
}

// The pointer leads into the vector, so it lasts only until that vector grows or is reordered.
template <class Key, class Field>
const ProductFacts* Find(const std::vector<ProductFacts>& products, const Key& key, Field field) {
    const auto found = std::ranges::find(products, key, field);
    return found == products.end() ? nullptr : &*found;
}

// The bare name must be unique too, so two files of the same name in different folders clash.
void CheckUnique(const ProductFacts& facts, const std::vector<ProductFacts>& others, const Value& product) {
    for (const ProductFacts& other : others) {
        if (other.idx == facts.idx || other.id == facts.id || other.name == facts.name) {
            product.Fail(fmt::format("{} has the same idx, id or name", other.templateName));
        }
    }
}

std::vector<int> ReadPackItems(const Value& pack, const std::vector<ProductFacts>& products) {
    std::vector<int> indexes;
    for (const Value& item : pack["products"].OneOrMany()) {
        const std::string name = item.Require("template").Text();
        const ProductFacts* facts = Find(products, name, &ProductFacts::templateName);
        if (!facts) item.Fail(fmt::format("unknown product '{}'", name));
        indexes.push_back(facts->idx);
    }
    return indexes;
}

}  // namespace

ProductCatalogue::ProductCatalogue(std::vector<ProductFacts> products) : products_(std::move(products)) {
    std::ranges::sort(products_, {}, &ProductFacts::idx);
}

ProductCatalogue ProductCatalogue::Load(const Content& content, const std::string& folder) {
    std::vector<ProductFacts> products;
    // Kept in step with `products`: document i belongs to product i until the table is sorted.
    std::vector<Value> documents;
    for (const std::string& name : content.List("templates/" + folder, ".yaml")) {
        const std::string templateName = folder + "/" + name;
        const std::string file = "templates/" + templateName + ".yaml";
        // The next `emplace_back` may move the documents, so this reference is used only within
        // this round.
        const Value& product = documents.emplace_back(Value::Parse(content.ReadFile(file), file));
        ProductFacts facts = ReadFacts(product, templateName);
        CheckUnique(facts, products, product);
        products.push_back(std::move(facts));
    }
    // Packs wait for this second pass because an item may have been listed after the pack that
    // names it.
    for (size_t i = 0; i < products.size(); ++i) {
        if (products[i].type != ProductType::Pack) continue;
        products[i].products = ReadPackItems(DataOf(documents[i], ProductType::Pack), products);
    }
    return ProductCatalogue(std::move(products));
}

// `lower_bound` stops at the first index that is not smaller, hence the test for equality. With
// products 1, 4 and 9, asking for 5 finds 9 and gives null.
const ProductFacts* ProductCatalogue::GetByIdx(int idx) const {
    if (!CheckProductIdx(idx)) return nullptr;
    const auto found = std::ranges::lower_bound(products_, idx, {}, &ProductFacts::idx);
    return found != products_.end() && found->idx == idx ? &*found : nullptr;
}

const ProductFacts* ProductCatalogue::GetById(std::string_view id) const {
    return Find(products_, id, &ProductFacts::id);
}

const ProductFacts* ProductCatalogue::GetByName(std::string_view name) const {
    return Find(products_, name, &ProductFacts::name);
}

// Index 0 passes, so asking for "no product" is not logged.
bool CheckProductIdx(int idx) {
    const bool inside = idx >= 0 && idx < kMaxProducts;
    if (!inside) Log::Error("Product index {} is outside the table", idx);
    return inside;
}

}  // namespace hoplark
