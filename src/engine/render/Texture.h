#pragma once

#include <string>

#include "engine/content/Content.h"
#include "platform/Bitmap.h"

namespace hoplark {

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Smooth, Blocky };

Pixel ToPixel(Color color);
Color ToColor(Pixel pixel);

/// A picture that can be drawn. Changes reach the graphics chip when it is next drawn. A picture from a content file is
/// read when first needed, and it and a camera's clear target give up their own pixels once the chip has them all, to
/// read or clear them again if asked; any other keeps them in ordinary memory. Hold it as an `Asset`. (0, 0) is its
/// bottom left corner.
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

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return Vec2(Width(), Height()); }

    const Bitmap& Pixels() const;
    /// The new picture may have another size.
    void Replace(Bitmap pixels);
    /// The file that the pixels come from, to be read again once they were let go. With the file's size, the pixels
    /// held so far go at once, and the file is read when they are first needed.
    void SetFile(std::filesystem::path file, std::optional<std::pair<int, int>> unread = std::nullopt);
    /// For changing these rows in place; only they are sent again.
    Bitmap& EditRows(int first, int count);
    /// A place outside the picture reads the nearest edge, and writes nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    /// For the renderer: the first changed row and the one after the last, since it last asked.
    std::pair<int, int> TakeChangedRows();
    /// For the renderer, once the chip holds the whole picture: lets go of the pixels that can be had again.
    void LetGoOfPixels();
    bool HoldsPixels() const { return !released_; }

private:
    /// Where pixels that were let go are found again: nowhere for a picture made or changed in memory.
    enum class Origin { Memory, File, Clear };

    mutable Bitmap pixels_;
    int width_ = 0;
    int height_ = 0;
    Origin origin_ = Origin::Memory;
    std::filesystem::path file_;
    mutable bool released_ = false;
    int changedFrom_ = 0;
    int changedTo_ = 0;
};

}  // namespace hoplark
