#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/scene/Bindings.h"

namespace hoplark {

class Layout;
class PrizeGridItem;
struct RewardBundle;

/// Lays out what a reward holds as tiles with icons and amounts, for every screen that hands out prizes: the locker
/// after a game, and the pop-ups of quests, achievements and codes.
class PrizeGridHandler : public DebugBehaviour {
public:
    /// Two rows' worth at full size; more tiles shrink the container.
    static constexpr int kFullSizeTiles = 3;

    Ref<Node> TemplateItem;  ///< a child of the grid's container, hidden once the layout has measured it
    Ref<Layout> GridLayoutG;
    bool IncludeExpPoints = false;
    Bindings<> OnItemRevealed;  ///< once for each tile that the player taps open

    static void Describe(Schema<PrizeGridHandler>& type);

    /// Tiles for experience (if included), LarkBucks, LarkTokens and each item. Each new tile goes first among its
    /// siblings, so the last product stands first and experience last. Returns how many.
    int BuildPrizeGrid(const RewardBundle& bundle, bool interactive);
    void RemoveItems();

    /// In the order in which they stand.
    std::vector<Ref<PrizeGridItem>> Tiles() const;

    void OnCreate() override;

private:
    Routine HideTemplate();
    PrizeGridItem& AddItem();

    std::vector<Ref<Node>> dynamicItems;
};

}  // namespace hoplark
