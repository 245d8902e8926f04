#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Slab.h"
#include "engine/ui/layout/Placement.h"

namespace hoplark {

enum class ImageMode {
    Simple,
    Sliced,  ///< the `Border` keeps its size and the middle stretches
    Tiled,
};

/// The way in which an image grows as its `FillAmount` rises.
enum class FillDirection { Right, Left, Up, Down, Clockwise, Anticlockwise };

/// The fields of an `Image`. Of the slab's, only `Radius` applies to a picture, and only to a simple one.
struct ImageStyle : SlabStyle {
    Asset<Texture> Picture;
    ImageMode Mode = ImageMode::Simple;
    Rect Uv{0, 0, 1, 1};  ///< the part of the picture that is shown
    bool KeepAspect = false;
    Insets Border;        ///< in pixels of the picture
    float PixelSize = 1;  ///< canvas units to a pixel of a border or a tile
    FillDirection Fill = FillDirection::Right;
    float FillAmount = 1;  ///< 0 to 1
    float FillStart = 0;   ///< of a round fill, in degrees clockwise from the top

    bool operator==(const ImageStyle&) const = default;
};

/// Shows a picture in its node's rectangle, or without one a slab in its tint.
class Image : public Graphic, public ImageStyle {
public:
    static void Describe(Schema<Image>& type);

    /// Whether it is sure to hide what lies behind it.
    bool IsSolid() const { return !Picture && Tint.a >= 1 && FillAmount >= 1; }
    const UiMesh& Mesh(const Rect& area) override;

private:
    struct Inputs {
        ImageStyle style;
        Color tint;
        Rect area;
        Vec2 pictureSize;

        bool operator==(const Inputs&) const = default;
    };

    std::optional<Inputs> meshed_;
    UiMesh mesh_;
};

}  // namespace hoplark
