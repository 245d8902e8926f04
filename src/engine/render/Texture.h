#pragma once

#include <string>

#include "engine/content/Content.h"
#include "platform/Bitmap.h"

namespace hoplark {

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Smooth, Blocky };

Pixel ToPixel(Color color);
Color ToColor(Pixel pixel);

/// A picture that can be drawn. It stays in ordinary memory, and changes reach the graphics chip when it is next drawn.
/// Hold it as an `Asset`. (0, 0) is its bottom left corner.
class Texture {
public:
    std::string Name;
    /// For batches. On a mesh a picture repeats unless its material says otherwise.
    TextureWrap Wrap = TextureWrap::Clamp;
    TextureFilter Filter = TextureFilter::Smooth;
    /// Keeps it from shimmering when drawn small. On for pictures from content; too slow for one that often changes.
    bool Mipmaps = false;
    /// For a camera's target: the samples to a pixel that it is drawn with, whatever the quality. 0 leaves it to
    /// `Graphics::SmoothEdges`.
    int Samples = 0;

    explicit Texture(Bitmap pixels);

    /// A picture's name, such as `icons/star`; `{picture: name, wrap: repeat, filter: blocky, mipmaps: false}`; or
    /// `{target: name, size: [w, h]}` for cameras to draw into, shared by all who write the same.
    static Asset<Texture> Load(const Value& source);
    /// A clear picture for a camera's `Target`. `Graphics::Read` fetches what was drawn into it.
    static Asset<Texture> MakeTarget(int width, int height, int samples = 0);

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    Vec2 Size() const { return Vec2(Width(), Height()); }

    const Bitmap& Pixels() const { return pixels_; }
    /// The new picture may have another size.
    void Replace(Bitmap pixels);
    /// For changing these rows in place; only they are sent again.
    Bitmap& EditRows(int first, int count);
    /// A place outside the picture reads the nearest edge, and writes nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    /// For the renderer: the first changed row and the one after the last, since it last asked.
    std::pair<int, int> TakeChangedRows();

private:
    Bitmap pixels_;
    int changedFrom_ = 0;
    int changedTo_ = 0;
};

}  // namespace hoplark
