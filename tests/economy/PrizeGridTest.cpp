/*
 * Builds rows of prize tiles from reward bundles and compares what the tiles show with the product
 * table's icons and the expected amounts. The scene uses the real templates, so the fixture waits
 * for the table before a test asks for an icon. A test calls BuildPrizeGrid, which returns the
 * number of tiles, and then Shown, which settles the world and reduces the tiles to comparable
 * values. The tests also watch the row's scale and its children, since a rebuild has to clear away
 * the tiles before it.
 */
#include "core/CoreTest.h"
#include "economy/EconomyTypes.h"
#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/RewardBundle.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

/// What a tile shows: its icon, the amount on it, and whether it is marked as an unlock.
struct TileShows {
    Asset<Texture> icon;
    std::string amount;
    bool unlock = false;

    bool operator==(const TileShows&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TileShows. An empty icon has no name to print.
void PrintTo(const TileShows& shows, std::ostream* out) {
    *out << (shows.icon ? shows.icon->Name : "no icon") << " '" << shows.amount << "'"
         << (shows.unlock ? " unlock" : "");
}

class PrizeGrid : public CoreTest {
protected:
    PrizeGrid() {
        // The types have to be registered before Load, whose templates use them.
        RegisterEconomyTypes(TypeRegistry::Current());
        Load(R"(
- {name: Products, template: services/Products}
- {name: Grid, template: prizes/PrizeGrid}
)");
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a table that does not get
        // ready is reported here without stopping the test.
        EXPECT_TRUE(RunUntil([] { return ProductDatabase::Instance() && ProductDatabase::Instance()->IsReady(); }));
    }

    static PrizeGridHandler& Grid() { return On<PrizeGridHandler>("Grid"); }
    static const ProductDatabase& Table() { return *ProductDatabase::Instance(); }
    // The scale is read from the parent of the template, which holds the tiles too, so it applies
    // to the whole row.
    static float Scale() { return Grid().TemplateItem->Parent()->LocalScale().x; }

    std::vector<TileShows> Shown() {
        world.Settle();
        std::vector<TileShows> shown;
        for (const Ref<PrizeGridItem>& tile : Grid().Tiles()) {
            TileShows shows{tile->itemIcon->Picture, "", tile->statusIcon->Owner().IsActive()};
            // The mark counts as an unlock when its node is active, and then it has to carry the
            // unlock picture.
            if (shows.unlock) {
                EXPECT_EQ(tile->statusIcon->Picture, tile->unlockIcon);
            }
            // The texts of all active labels are joined, so a tile that wrongly shows two amounts
            // fails the comparison too.
            for (const Ref<Label>& text :
                 {tile->larkBucksText, tile->larkTokensText, tile->expPointsText, tile->quantityText}) {
                if (text->Owner().IsActive()) shows.amount += text->Text;
            }
            shown.push_back(shows);
        }
        return shown;
    }

    /// The first products of the table that have an icon of their own.
    static std::vector<int> Products(int count) {
        std::vector<int> found;
        const auto& entries = Table().Entries();
        // Starts at 1, so index 0 is not offered. The result is in rising order and may be shorter
        // than count, so the caller checks its size.
        for (int idx = 1; idx < std::ssize(entries) && std::ssize(found) < count; ++idx) {
            if (entries[idx].data && entries[idx].data->icon) found.push_back(idx);
        }
        return found;
    }
};

TEST_F(PrizeGrid, StandsTheLastProductFirstAndTheExperienceLast) {
    const std::vector<int> products = Products(3);
    ASSERT_EQ(products.size(), 3u);
    RewardBundle reward{.larkBucks = 10, .larkTokens = 1, .expPoints = 120};
    // Three products, tokens, bucks and experience make six tiles. A count of 1 shows no number, 0
    // shows the unlock mark and 3 shows "x3".
    reward.items[products[0]] = 1;
    reward.items[products[1]] = 0;  // an unlock
    reward.items[products[2]] = 3;
    const auto icon = [&](int idx) { return Table().GetByIdx(idx).data->icon; };

    Grid().IncludeExpPoints = true;
    EXPECT_EQ(Grid().BuildPrizeGrid(reward, false), 6);
    EXPECT_THAT(Shown(), testing::ElementsAre(
                             TileShows{icon(products[2]), "x3"}, TileShows{icon(products[1]), "", true},
                             TileShows{icon(products[0]), ""}, TileShows{Table().larkTokensIcon, "+1"},
                             TileShows{Table().larkBucksIcon, "+10"}, TileShows{Table().expPointsIcon, "+120"}));
    // Three tiles fit at full size, and the scales here match 3 / count: 3 / 6 is 0.5 and, further
    // down, 3 / 4 is 0.75.
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    // Without experience the same bundle leaves out its tile; four tiles still shrink the row.
    Grid().IncludeExpPoints = false;
    // The copy still holds its 120 experience points, so it is the flag that drops the tile and
    // makes the count 2 + 2 = 4.
    RewardBundle fewer = reward;
    fewer.items = {};
    fewer.items[products[0]] = 1;
    fewer.items[products[1]] = 0;
    EXPECT_EQ(Grid().BuildPrizeGrid(fewer, false), 4);
    EXPECT_THAT(Shown(),
                testing::ElementsAre(TileShows{icon(products[1]), "", true}, TileShows{icon(products[0]), ""},
                                     TileShows{Table().larkTokensIcon, "+1"}, TileShows{Table().larkBucksIcon, "+10"}));
    EXPECT_FLOAT_EQ(Scale(), 0.75f);
}

TEST_F(PrizeGrid, ARebuildReplacesTheTilesOfTheLast) {
    Grid().IncludeExpPoints = true;
    RunFrames(2);
    // The reference stays good across the rebuilds, because they replace the copies and keep the
    // template and its parent.
    Node& container = *Grid().TemplateItem->Parent();
    EXPECT_FALSE(Grid().TemplateItem->IsActive());  // measured by the layout, then hidden

    EXPECT_EQ(Grid().BuildPrizeGrid(RewardBundle{.larkBucks = 7, .larkTokens = 2, .expPoints = 5}, false), 3);
    world.Settle();
    // A copy of the list, not a reference, so that the old tiles can still be asked about after
    // the next build.
    const std::vector<Ref<PrizeGridItem>> first = Grid().Tiles();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(container.ChildCount(), 4);  // the template and its copies
    EXPECT_FLOAT_EQ(Scale(), 1);           // three tiles still fit at full size

    EXPECT_EQ(Grid().BuildPrizeGrid(RewardBundle{.larkBucks = 50}, false), 1);
    EXPECT_THAT(Shown(), testing::ElementsAre(TileShows{Table().larkBucksIcon, "+50"}));
    EXPECT_EQ(container.ChildCount(), 2);
    // A Ref turns false once its object is gone, so this shows that the old tiles were destroyed
    // and not just hidden.
    for (const Ref<PrizeGridItem>& tile : first) EXPECT_FALSE(tile);
    EXPECT_FLOAT_EQ(Scale(), 1);

    // An empty bundle leaves the template as the one child, and the scale has to be 1 although
    // there is no tile to measure the row by.
    EXPECT_EQ(Grid().BuildPrizeGrid(RewardBundle{}, false), 0);
    EXPECT_THAT(Shown(), testing::IsEmpty());
    EXPECT_EQ(container.ChildCount(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

}  // namespace
}  // namespace hoplark
