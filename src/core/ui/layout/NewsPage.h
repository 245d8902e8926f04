#pragma once

#include <cstddef>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class Control;
class Image;
class Label;
class Node;

/// The page of a news panel: a picture fitted into its box, with the message under it, or alone in the page's middle
/// when the post has no picture. The picture keeps its aspect: a wide one takes the box's width and less height, a
/// narrow one the full height and less width.
class NewsPage {
public:
    static constexpr float kGap = 24;  ///< canvas units between the picture and the message

    /// Takes the box from the picture's rectangle and the message's place as the scene laid them out.
    void Measure(Ref<Label> message, Ref<Image> image);

    /// The paging arrows are the page's children "PreviousPost" and "NextPost", where it has them.
    void FindArrows(Node& panel);
    /// Greys the arrow that leads past the first or the last of `count` posts, so that the ends can be seen.
    void ShowPlace(size_t at, size_t count);

    /// `aspect` is width over height; a picture without a usable one takes its own pixels' aspect.
    void Show(const Asset<Texture>& picture, float aspect, const std::string& text);

    /// The size that a picture of this aspect takes in a box of this size.
    static Vec2 Fit(float aspect, Vec2 box);

    Vec2 Box() const { return box_; }

private:
    Ref<Label> message_;
    Ref<Image> image_;
    Ref<Control> previous_;
    Ref<Control> next_;
    Vec2 box_{0};
    float boxTop_ = 0;  ///< the picture rectangle's offset
    /// Both rectangles hang from the top of the page; the message keeps its horizontal place.
    Vec2 messageSize_{0};
    Vec2 messageOffset_{0};
    float pageHeight_ = 0;  ///< of the rectangle that both hang from
};

}  // namespace hoplark
