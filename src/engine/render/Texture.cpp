/*
 * Loads pictures and render targets, and holds their pixels only while needed. A texture knows
 * where its pixels come from: memory, a file, or nothing but clear. Those of the last two kinds
 * can be let go and are made again by `Pixels` when next asked for, while an edit turns the
 * texture into one of memory for good until its origin is set again. Changed rows are kept as one
 * range, the end not included, which `TakeChangedRows` hands over and empties.
 */
#include "engine/render/Texture.h"

#include <fstream>
#include <sstream>

#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

/// The size that the head of a PNG file on disk gives.
std::optional<std::pair<int, int>> SizeOnDisk(const std::optional<std::filesystem::path>& file) {
    if (!file) return std::nullopt;
    // Enough for a PNG's signature (8 bytes), the length and type of its first chunk (8), and the
    // width and height (4 each).
    std::string head(24, '\0');
    std::ifstream stream(*file, std::ios::binary);
    stream.read(head.data(), std::ssize(head));
    // A file that is shorter or cannot be opened leaves just the bytes that were read, not a tail
    // of zeros.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, stream.gcount())));
    return Bitmap::PngSize(head);
}

Asset<Texture> LoadPicture(const Value& name) {
    const Content& content = Content::Current();
    const std::string file = "pictures/" + name.Text() + ".png";
    if (!content.Exists(file)) name.Fail(fmt::format("unknown picture '{}'", name.Text()));
    // A picture on disk is read when it is first drawn or asked for; many that a scene names never are.
    const std::optional<std::filesystem::path> onDisk = content.Locate(file);
    std::shared_ptr<Texture> texture;
    if (const auto size = SizeOnDisk(onDisk)) {
        texture = std::make_shared<Texture>(Bitmap());
        texture->SetFile(*onDisk, *size);
    } else {
        // Reached when the picture is not a file on disk or its head gives no size. It is decoded
        // at once, so a broken one stops the load here.
        auto pixels = Bitmap::Decode(content.ReadFile(file));
        if (!pixels) name.Fail(fmt::format("the picture '{}' cannot be read", name.Text()));
        texture = std::make_shared<Texture>(std::move(*pixels));
    }
    texture->Name = name.Text().substr(name.Text().rfind('/') + 1);
    texture->Mipmaps = true;
    return texture;
}

Asset<Texture> LoadTarget(const Value& source) {
    source.AllowOnly({"target", "size"});
    const Vec2 size = Read<Vec2>(source.Require("size"));
    // Checked before rounding, so a side of 0.6 is refused and not taken as 1.
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Bitmap::kMaxSide) {
        source.Fail(fmt::format("a target is from 1 to {} pixels a side", Bitmap::kMaxSide));
    }
    auto texture = Texture::MakeTarget(RoundToInt(size.x), RoundToInt(size.y));
    texture->Name = source["target"].Text();
    return texture;
}

}  // namespace

Pixel ToPixel(Color color) {
    // Never negative, so adding a half rounds.
    const auto byte = [](float channel) {
        // 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which is cut to 255.
        return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color ToColor(Pixel pixel) {
    return {pixel.r / 255.f, pixel.g / 255.f, pixel.b / 255.f, pixel.a / 255.f};
}

Texture::Texture(Bitmap pixels) {
    Replace(std::move(pixels));
}

Asset<Texture> Texture::Load(const Value& source) {
    if (!source.IsMap()) return LoadPicture(source);
    if (source["target"]) return LoadTarget(source);
    source.AllowOnly({"picture", "wrap", "filter", "mipmaps"});
    // A new texture each time, so the settings below do not touch another use of the same picture.
    auto texture = LoadPicture(source.Require("picture"));
    texture->Wrap = Read(source["wrap"], texture->Wrap);
    texture->Filter = Read(source["filter"], texture->Filter);
    texture->Mipmaps = Read(source["mipmaps"], texture->Mipmaps);
    return texture;
}

Asset<Texture> Texture::MakeTarget(int width, int height, int samples) {
    auto target = std::make_shared<Texture>(Bitmap(width, height));
    target->Samples = samples;
    target->origin_ = Origin::Clear;
    return target;
}

void Texture::SetFile(std::filesystem::path file, std::optional<std::pair<int, int>> unread) {
    origin_ = Origin::File;
    file_ = std::move(file);
    // Without a size the pixels already held stay, and only their origin changes: they may now be
    // let go and read from the file again.
    if (!unread) return;
    pixels_ = Bitmap();
    std::tie(width_, height_) = *unread;
    released_ = true;
    changedFrom_ = 0;
    // All rows count as changed, since nothing of the file has been handed over yet.
    changedTo_ = height_;
}

const Bitmap& Texture::Pixels() const {
    if (!std::exchange(released_, false)) return pixels_;
    std::optional<Bitmap> read;
    if (origin_ == Origin::File) {
        std::ifstream stream(file_, std::ios::binary);
        std::ostringstream bytes;
        bytes << stream.rdbuf();
        read = Bitmap::Decode(std::move(bytes).str());
    }
    // A file that has gone since leaves the picture clear rather than of another size.
    pixels_ = read && read->Width() == width_ && read->Height() == height_ ? std::move(*read) : Bitmap(width_, height_);
    return pixels_;
}

void Texture::LetGoOfPixels() {
    // Pixels from memory could not be made again, and changed rows have yet to be taken.
    if (origin_ == Origin::Memory || released_ || changedFrom_ < changedTo_) return;
    pixels_ = Bitmap();
    released_ = true;
}

void Texture::Replace(Bitmap pixels) {
    pixels_ = std::move(pixels);
    released_ = false;
    origin_ = Origin::Memory;
    width_ = pixels_.Width();
    height_ = pixels_.Height();
    changedFrom_ = 0;
    changedTo_ = Height();
}

Bitmap& Texture::EditRows(int first, int count) {
    // This must come before the origin changes, since released pixels are read from the file only
    // while the origin still says so.
    Pixels();
    origin_ = Origin::Memory;
    // An empty range starts at the edit instead of at row 0: rows 10 and 11 give 10 to 12. A later
    // edit of row 20 widens that to 10 to 21, with the rows between included.
    if (changedFrom_ >= changedTo_) changedFrom_ = changedTo_ = first;
    changedFrom_ = std::max(0, std::min(changedFrom_, first));
    changedTo_ = std::min(Height(), std::max(changedTo_, first + count));
    return pixels_;
}

Color Texture::GetPixel(int x, int y) const {
    // Without this, `std::clamp` would get an upper limit of -1, below its lower one.
    if (Width() == 0 || Height() == 0) return Color::Clear();
    return ToColor(Pixels().At(std::clamp(x, 0, Width() - 1), std::clamp(y, 0, Height() - 1)));
}

void Texture::SetPixel(int x, int y, Color color) {
    // A pixel outside the picture is ignored, and neither marks a row nor changes the origin.
    if (x >= 0 && x < Width() && y >= 0 && y < Height()) EditRows(y, 1).At(x, y) = ToPixel(color);
}

std::pair<int, int> Texture::TakeChangedRows() {
    // With the range empty, `LetGoOfPixels` may release the pixels.
    return {std::exchange(changedFrom_, 0), std::exchange(changedTo_, 0)};
}

}  // namespace hoplark
