#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "lobby/missions/DisplayInfo.h"
#include "lobby/missions/StampCardBase.h"

namespace hoplark {

class Image;
class Label;
class UiRect;

/// The lobby's daily stamp card, whose circles are laid out at run time for any number of stamps, and which may wear
/// web pictures for its background and its stamps.
class StampCardDynamic : public StampCardBase {
public:
    std::string cardImageUrl, stampImageUrl;  ///< web pictures of the card and the stamp; empty for none
    Color stampColor{0, 0, 1, 1};
    Ref<Image> stampCardBG;
    Ref<Node> defaultStampCardGraphics;  ///< the card's own art, shown without a web picture
    Ref<UiRect> StampRegion;             ///< where the circles are laid out
    Ref<Node> stampCircleClone;          ///< a circle, with `StampCardCircle`
    float scaler = 5;                    ///< size of the circles, as a share of the columns
    Vec2 scaleRange{20, 200};            ///< smallest and largest circle, canvas units
    bool offSetYSameAsX = false;         ///< rows as far apart as columns
    bool waitForBackgroundImage = false;
    float imageErrorWaitTime = 2.5f;  ///< seconds
    /// Lays the card out and lets every circle be stamped, paying locally and telling the backend nothing: for looking
    /// at the layout from code only. A scene may not switch it on.
    bool debug = false;

    static void Describe(Schema<StampCardDynamic>& type);
    void CheckContent(const Value& fields) override;
    void OnStart() override;

    const std::vector<Ref<Node>>& Circles() const { return stampCircleClones; }
    float StampSize() const { return stampSize; }

    /// The rows of a card of `stamps` circles, top first, and how far the shifted rows are moved, in spacings.
    struct Rows {
        int columns = 0;
        std::vector<int> counts;
        bool shifted = false;  ///< odd rows move half a spacing right and hold a circle fewer
    };
    static Rows LayOut(int stamps);

protected:
    void ClearCard() override;
    size_t CircleCount() const override { return stampCircleClones.size(); }
    Ref<StampCardCircle> Face(size_t circle) const override;
    void MarkCircle(size_t circle, bool sound) override;
    void DressMark(Image& mark) const override;
    bool Debug() const override { return debug; }

private:
    Routine StartUp();
    Routine CreateCard();
    void PlaceCircles();
    /// `at` is the circle's offset in the region.
    void MarkAt(Vec2 at, bool sound);

    std::vector<Ref<Node>> stampCircleClones;
    float stampSize = 100;
    std::vector<DisplayInfo> dailyDisplays;
    DisplayInfo prizeDisplay;
    Asset<Texture> urlCardSprite, urlStampSprite;
    Ref<Label> giftAmounts;  ///< "GiftAmounts" beside the prize: all that it pays
    float _intErrorTime = 0;
};

}  // namespace hoplark
