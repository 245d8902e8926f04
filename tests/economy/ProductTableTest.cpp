/*
 * Checks product data at two levels: a catalogue read straight from templates without a world, and
 * the table component that a scene fills over several frames. The table tests share a fixture that
 * registers the economy types before a scene is loaded. Both levels build test templates with one
 * helper, which derives the id from the idx. Broken content shows as a thrown error in the
 * catalogue, but as a log line and an empty position in the table.
 */
#include <set>

#include "core/CoreTest.h"
#include "economy/EconomyTypes.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

// The id is the letter a and the idx padded to 23 digits, which makes the 24 hexadecimal
// characters that an id needs. The display name goes in unquoted, so a caller can pass further
// YAML fields through it.
std::string Token(int idx, const std::string& displayName) {
    return fmt::format("{{ProductId: {{idx: {0}, id: a{0:023}, type: Token}}, ProductToken: {{displayName: {1}}}}}",
                       idx, displayName);
}

TEST(ProductCatalogue, ReadsTheGamesProductsWithoutAWorld) {
    const ProductCatalogue catalogue = ProductCatalogue::Load(Content());
    EXPECT_EQ(catalogue.GetByIdx(81)->name, "EY_AvatarEye00");
    EXPECT_EQ(catalogue.GetByIdx(181)->type, ProductType::Bodywear);
    EXPECT_EQ(catalogue.GetByIdx(201)->type, ProductType::Headwear);
    EXPECT_THAT(catalogue.GetByName("PK_Dino")->products, testing::Contains(catalogue.GetByName("BW_Dino")->idx));

    // The check below runs one way: a product that is Multiple must be listed here, but a listed
    // idx that is not Multiple still passes.
    const std::set<int> counted{248, 251, 252, 253, 254, 390, 391, 392, 508, 626,
                                627, 638, 639, 640, 641, 649, 688, 719, 720};
    std::set<std::string> displayNames;
    for (const ProductFacts& product : catalogue.All()) {
        EXPECT_TRUE(!product.Multiple() || counted.contains(product.idx)) << product.name << " would lose its count";
        // Lowered first because the table's lookup by name ignores case, so two names that differ
        // only in case would be ambiguous.
        EXPECT_TRUE(displayNames.insert(Strings::Lower(product.displayName)).second) << product.name;
        EXPECT_EQ(catalogue.GetById(product.id), &product);
    }
}

TEST(ProductCatalogue, RefusesMistakesInContent) {
    // Twin repeats the idx of A.yaml, and 1024 is too high. The coupon row changes the type but
    // leaves the ProductToken part in place, so the part for its type is missing. The last row
    // carries a products list in behind the display name.
    const std::pair<std::string, std::string> cases[] = {
        {Token(5, "Twin"), "has the same idx"},
        {Token(1024, "Far"), "idx must be"},
        {"ProductId: {idx: 6, id: 12, type: Token}", "24 hexadecimal"},
        {Strings::Replace(Token(6, "Odd"), "type: Token", "type: Coupon"), "ProductCoupon"},
        {Strings::Replace(Token(6, "Box, products: [{template: few/Z}]"), "Token", "Pack"), "unknown product 'few/Z'"},
    };
    for (const auto& [product, error] : cases) {
        Content content;
        content.Provide("templates/few/A.yaml", Token(5, "First"));
        content.Provide("templates/few/B.yaml", product);
        EXPECT_THAT([&] { ProductCatalogue::Load(content, "few"); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("few/B.yaml:"), HasSubstr(error))));
    }
}

class ProductTable : public CoreTest {
protected:
    ProductTable() { RegisterEconomyTypes(TypeRegistry::Current()); }
    static ProductDatabase& Table() { return *ProductDatabase::Instance(); }
};

TEST_F(ProductTable, LoadsAHundredPositionsAFrameAndLeavesOutWhatIsBroken) {
    content.Provide("templates/Misplaced.yaml", Token(8, "Misplaced"));
    content.Provide("templates/Bare.yaml", "name: Bare");
    content.Provide("templates/Last.yaml", Token(249, "Last"));
    // At a hundred positions a frame, 250 take three steps, so the table is still loading after
    // the first RunFrames and ready after the second. A ~ is a null and leaves its position empty.
    std::vector<std::string> list(250, "~");
    list[7] = "{template: Misplaced}";
    list[9] = "{template: Bare}";
    list[249] = "{template: Last}";
    Load(fmt::format("- {{name: Table, ProductDatabase: {{products: [{}]}}}}", fmt::join(list, ", ")));
    // Asked before the table is ready: the static lookup does not wait for loading to end.
    EXPECT_EQ(ProductDatabase::GetIdBySceneObjectStatic(Scenes::Template("Last")), fmt::format("a{:023}", 249));
    RunFrames();
    EXPECT_FALSE(Table().IsReady());
    RunFrames();
    EXPECT_TRUE(Table().IsReady());
    // Only position 249 is filled: 7 names a template whose idx is 8, and 9 names one without a
    // product.
    EXPECT_EQ(std::ranges::count_if(Table().Entries(), [](const ProductEntry& entry) { return !!entry; }), 1);
    EXPECT_EQ(Table().GetByIdx(249).data->displayName, "Last");
    EXPECT_THAT(log.Text(), AllOf(HasSubstr("Failed to load product 7"), HasSubstr("Failed to load product 9"),
                                  HasSubstr("Product Misplaced has an inconsistent idx")));
}

TEST_F(ProductTable, FindsProductsByEveryKeyAndLogsOnlyWhatIsWrong) {
    content.Provide("templates/few/TK_Cap.yaml", Token(12, "cap"));
    content.Provide("templates/few/EY_AvatarEye00.yaml", Token(81, "Eyes"));
    Load("- {name: Table, ProductDatabase: {folder: few}}");
    const std::string id = fmt::format("a{:023}", 12);
    using T = ProductDatabase;
    // An empty entry hashes to 0, so an idx of 0 in a row means nothing was found. GetByIdOrIdx
    // misses 13 quietly, since it is a possible idx, but reports 0, 1024 and -3.
    const struct {
        ProductEntry (T::*find)(const std::string&) const;
        std::string key;
        int idx;
        bool logs = false;
    } cases[] = {
        {&T::GetByName, "Cap", 12},        {&T::GetByName, "tk_CAP", 12},
        {&T::GetByName, "AvatarEye0", 81}, {&T::GetByName, "", 0},
        {&T::GetByName, "Hat", 0, true},   {&T::GetById, id, 12},
        {&T::GetById, "12", 0, true},      {&T::GetById, std::string(24, '0'), 0},
        {&T::GetByIdOrIdx, id, 12},        {&T::GetByIdOrIdx, "12", 12},
        {&T::GetByIdOrIdx, "13", 0},       {&T::GetByIdOrIdx, "null", 0},
        {&T::GetByIdOrIdx, "0", 0, true},  {&T::GetByIdOrIdx, "1024", 0, true},
        {&T::GetByIdOrIdx, "-3", 0, true},
    };
    for (const auto& [find, key, idx, logs] : cases) {
        log.Clear();
        EXPECT_EQ((Table().*find)(key).GetHashCode(), idx) << key;
        EXPECT_EQ(log.Text(), logs ? "error: Product does not exist: '" + key + "'\n" : "");
    }
    EXPECT_FALSE(Table().GetByIdx(5000));
    EXPECT_THAT(log.Text(), HasSubstr("Product index 5000 is outside the table"));
}

}  // namespace
}  // namespace hoplark
