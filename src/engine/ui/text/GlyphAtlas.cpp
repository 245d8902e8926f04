/*
 * Keeps distance fields of glyphs, and one cone for slabs, in a single texture that fills shelf by
 * shelf. Prepare adds what is missing: Add renders a glyph enlarged, measures its distances,
 * reserves a place and writes one sample per texel as alpha. Reserve doubles the texture's height
 * when a glyph does not fit, and Prepare starts a new texture once the limit is near.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/scene/World.h"
#include "engine/ui/text/DistanceField.h"

namespace hoplark {
namespace {

constexpr int kWidth = 1024;
constexpr int kFirstHeight = 512;
// Has to be kFirstHeight doubled a whole number of times, because Reserve tests for equality.
constexpr int kMostHeight = 4096;
constexpr int kGap = 2;
constexpr int kConeSide = 136;
constexpr float kConeRadius = 127.5f;  ///< two steps of alpha to a texel
constexpr int kFontTexels = 56;
// Odd, so that each texel has a middle pixel to sample.
constexpr int kOversampling = 3;
// A positive constant, so adding a half rounds.
constexpr int kReachPixels =
    static_cast<int>(GlyphAtlas::kReach * kFontTexels * kOversampling + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
constexpr Pixel kBlank{255, 255, 255, 0};

Pixel WithAlpha(float alpha) {
    return ToPixel(Color::White().WithAlpha(alpha));
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
    StartAfresh();
}

GlyphAtlas& GlyphAtlas::Current() {
    return World::Current().Service<GlyphAtlas>();
}

void GlyphAtlas::StartAfresh() {
    Bitmap pixels(kWidth, kFirstHeight, kBlank);
    for (int y = 0; y < kConeSide; ++y) {
        for (int x = 0; x < kConeSide; ++x) pixels.At(x, y) = WithAlpha(1 - Length(Vec2(x, y)) / kConeRadius);
    }
    // A new texture, not a wiped one, so whoever still shares the old picture keeps it unchanged.
    picture_ = std::make_shared<Texture>(std::move(pixels));
    glyphs_.clear();
    next_ = {kConeSide + kGap, 0};
    shelfHeight_ = kConeSide;
}

void GlyphAtlas::Prepare(std::u32string_view characters) {
    // Checked before the loop, so that a restart cannot drop characters added earlier in the same
    // call.
    if (next_.y > kMostHeight * 3 / 4) StartAfresh();
    for (const char32_t code : characters) {
        // A glyph that is blank or finds no room is stored empty, and not tried again until a
        // restart.
        if (!glyphs_.contains(code)) glyphs_[code] = Add(code);
    }
}

Rect GlyphAtlas::Uvs(const Rect& texels) const {
    // Depends on the present height: texel row 256 is at 0.5 of 512 but 0.25 of 1024, so UVs taken
    // before the picture grew do not suit the taller one.
    return Rect::Between(texels.Min() / picture_->Size(), texels.Max() / picture_->Size());
}

Rect GlyphAtlas::ConeUvs() const {
    return Uvs({0.5f, 0.5f, kConeRadius, kConeRadius});
}

GlyphAtlas::Glyph GlyphAtlas::Add(char32_t code) {
    const GlyphCoverage coverage = Typeface::Current().Render(code, kFontTexels * kOversampling);
    if (coverage.Shades.empty()) return {};
    const DistanceField field(coverage, kReachPixels);
    const glm::ivec2 size = glm::ivec2(field.Width(), field.Height()) / kOversampling;
    const auto corner = Reserve(size);
    if (!corner) return {};

    // Fetched after Reserve, which may have replaced the picture.
    Bitmap& pixels = picture_->EditRows(corner->y, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::ivec2 middle = glm::ivec2(x, y) * kOversampling + kOversampling / 2;
            // 0.5 on the edge, 1 at the full reach inside and 0 at the full reach outside, which
            // is why the field's margin equals the reach.
            pixels.At(corner->x + x, corner->y + y) =
                WithAlpha(0.5f + field.At(middle.x, middle.y) / (2 * kReachPixels));
        }
    }
    const Vec2 min =
        Vec2(coverage.Left - kReachPixels, coverage.Bottom - kReachPixels) / Vec2(kFontTexels * kOversampling);
    return {Rect::Between(min, min + Vec2(size) / Vec2(kFontTexels)), Rect::Between(*corner, *corner + size)};
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size) {
    if (next_.x + size.x > kWidth) next_ = {0, next_.y + std::exchange(shelfHeight_, 0) + kGap};
    if (next_.y + size.y > picture_->Height()) {
        if (picture_->Height() == kMostHeight) return std::nullopt;
        Bitmap taller(kWidth, 2 * picture_->Height(), kBlank);
        // The width is unchanged, so the old rows go in as one block and glyphs keep their texels.
        std::copy_n(picture_->Pixels().Data(), kWidth * picture_->Height(), taller.Data());
        picture_ = std::make_shared<Texture>(std::move(taller));
    }
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return std::exchange(next_, {next_.x + size.x + kGap, next_.y});
}

}  // namespace hoplark
