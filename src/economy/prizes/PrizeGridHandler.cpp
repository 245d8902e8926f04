/*
 * Turns a reward bundle into tiles by copying a template node, filling each copy through its
 * PrizeGridItem and then activating it. The copies are held in dynamicItems, which BuildPrizeGrid
 * empties before it adds new ones. TemplateItem must stay in the scene even while hidden, because
 * its parent is the container that receives the tiles and gets scaled.
 */
#include "economy/prizes/PrizeGridHandler.h"

#include <algorithm>

#include "economy/prizes/PrizeGridItem.h"
#include "economy/rules/RewardBundle.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/Layouts.h"

namespace hoplark {

void PrizeGridHandler::Describe(Schema<PrizeGridHandler>& type) {
    type.Base<DebugBehaviour>()
        .Field("TemplateItem", &PrizeGridHandler::TemplateItem)
        .Field("GridLayoutG", &PrizeGridHandler::GridLayoutG)
        .Field("IncludeExpPoints", &PrizeGridHandler::IncludeExpPoints)
        .Field("OnItemRevealed", &PrizeGridHandler::OnItemRevealed)
        .Action("RemoveItems", &PrizeGridHandler::RemoveItems);
}

void PrizeGridHandler::OnCreate() {
    dynamicItems.reserve(8);
    Start(HideTemplate());
}

Routine PrizeGridHandler::HideTemplate() {
    co_await EndOfFrame();
    if (TemplateItem) TemplateItem->SetActive(false);
}

void PrizeGridHandler::RemoveItems() {
    for (const Ref<Node>& item : dynamicItems) {
        if (item) item->Destroy();
    }
    dynamicItems.clear();
}

PrizeGridItem& PrizeGridHandler::AddItem() {
    const Ref<Node> container = TemplateItem->Parent();
    const Ref<Node> tile = TemplateItem->Copy(TemplateItem->Position(), TemplateItem->Rotation(), container);
    tile->SetLocalScale(Vec3(1));
    // Index 0 pushes the earlier tiles back: after experience, LarkBucks and one product, the
    // product is at 0, LarkBucks at 1 and experience at 2.
    tile->SetSiblingIndex(0);
    dynamicItems.push_back(tile);
    Ref<PrizeGridItem> item = tile->Get<PrizeGridItem>();
    Assert(static_cast<bool>(item), "the prize tile has no PrizeGridItem");
    // The link back lets ButtonPushed raise OnItemRevealed on this handler.
    item->handler_ = Ref<PrizeGridHandler>(this);
    return *item;
}

int PrizeGridHandler::BuildPrizeGrid(const RewardBundle& bundle, bool interactive) {
    RemoveItems();
    // Amounts of zero or less get no tile. Products below are not filtered by count, since a count
    // of 0 means an unlock.
    if (IncludeExpPoints && bundle.expPoints > 0) AddItem().SetExpPoints(bundle.expPoints);
    if (bundle.larkBucks > 0) AddItem().SetLarkBucks(bundle.larkBucks);
    if (bundle.larkTokens > 0) AddItem().SetLarkTokens(bundle.larkTokens);
    for (const auto& [idx, count] : bundle.items) AddItem().SetProduct(idx, count);

    const int tiles = static_cast<int>(dynamicItems.size());
    // Tiles are activated after all have been filled, and an interactive one has its animator
    // enabled before it is shown.
    for (const Ref<Node>& tile : dynamicItems) {
        if (interactive) tile->Get<PrizeGridItem>()->SetInteractive();
        tile->SetActive(true);
    }
    // Three tiles or fewer keep scale 1, which also keeps an empty grid from dividing by zero; 4
    // tiles give 0.75 and 6 give 0.5.
    const float scale = tiles <= kFullSizeTiles ? 1.f : static_cast<float>(kFullSizeTiles) / tiles;
    TemplateItem->Parent()->SetLocalScale(Vec3(scale));
    if (!GridLayoutG) GridLayoutG = TemplateItem->Parent()->FindAbove<Layout>();
    if (GridLayoutG) GridLayoutG->SetEnabled(true);
    return tiles;
}

std::vector<Ref<PrizeGridItem>> PrizeGridHandler::Tiles() const {
    std::vector<Ref<Node>> standing = dynamicItems;
    // Filters the local copy, so dynamicItems is unchanged and SiblingIndex below is not called on
    // a null reference.
    std::erase_if(standing, [](const Ref<Node>& tile) { return !tile || tile->IsDoomed(); });
    std::ranges::sort(standing, {}, [](const Ref<Node>& tile) { return tile->SiblingIndex(); });
    std::vector<Ref<PrizeGridItem>> tiles;
    for (const Ref<Node>& tile : standing) tiles.push_back(tile->Get<PrizeGridItem>());
    return tiles;
}

}  // namespace hoplark
