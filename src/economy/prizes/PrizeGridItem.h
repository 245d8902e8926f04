#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"

namespace hoplark {

class Image;
class Label;
class PrizeGridHandler;
class Texture;

/// One tile of a prize grid: the icon of what was won and how much of it. A tile that the player has to tap open
/// hides its prize until then.
class PrizeGridItem : public DebugBehaviour {
public:
    Ref<Image> itemIcon;
    Ref<Label> larkBucksText;
    Ref<Label> larkTokensText;
    Ref<Label> expPointsText;
    Ref<Label> quantityText;
    Ref<Image> statusIcon;
    Asset<Texture> unlockIcon;  ///< marks a product that the prize unlocks rather than gives

    static void Describe(Schema<PrizeGridItem>& type);

    void SetExpPoints(int amount);
    void SetLarkBucks(int amount);
    void SetLarkTokens(int amount);
    /// A quantity of 0 is an unlock; above 1 it is shown as "x3".
    void SetProduct(int productIdx, int quantity);
    /// The tile waits, covered, for a tap.
    void SetInteractive();
    void ButtonPushed();

    bool IsRevealed() const { return revealed_; }

private:
    friend class PrizeGridHandler;

    void Reveal(const Ref<Node>& part, bool shown);
    void ShowIcon(const Asset<Texture>& icon);
    void ShowAmount(const Ref<Label>& text, int amount);

    Ref<PrizeGridHandler> handler_;
    bool revealed_ = false;
};

}  // namespace hoplark
