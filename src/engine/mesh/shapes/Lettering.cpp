/*
 * Reads a font with FreeType and lays out a line of text as outlines with holes. Load opens the
 * file and measures a capital; Write then walks the text twice, once to find where to start and
 * once to trace the letters. Each glyph goes through Trace, which cuts its curves into fine
 * pieces, KeepBends, which drops the points that hardly matter, and AddLetter, which pairs holes
 * with solids. The font has one glyph slot that each load overwrites, so a letter must be traced
 * before the next is selected.
 */
#include "engine/mesh/shapes/Lettering.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <bit>

namespace hoplark {
namespace {

constexpr int kFinePieces = 6;  ///< of each curve, before the points that hardly show are dropped

// The leading ones of a byte tell its role: none is a plain character, one continues the last
// character, and more start a new one. For "é", 0xC3 leaves 3, and 0xA9 then makes it 3 << 6 |
// 0x29 = 0xE9.
std::u32string CodePoints(std::string_view utf8) {
    std::u32string points;
    for (const unsigned char byte : utf8) {
        const int marks = std::countl_one(byte);
        if (marks == 1 && !points.empty()) {
            points.back() = points.back() << 6 | (byte & 0x3F);
        } else {
            points.push_back(byte & (0x7F >> marks));
        }
    }
    return points;
}

Vec2 ToVec2(const FT_Vector* point) {
    return {point->x, point->y};
}

std::vector<Contour> Trace(FT_Outline& glyph) {
    using Contours = std::vector<Contour>;
    // Extends the contour along a curve of any degree by blending neighbouring control points
    // until one is left. A line is a curve with two control points and takes the same way. Nothing
    // is captured, so the callbacks below can use it and still be plain function pointers.
    static constexpr auto kCurveTo = [](void* contours, Contour controls) {
        Contour& contour = static_cast<Contours*>(contours)->back();
        // The pen's last position is the curve's first control point, which FreeType does not pass
        // along.
        controls.insert(controls.begin(), contour.back());
        for (int piece = 1; piece < kFinePieces; ++piece) {
            Contour blend = controls;
            for (; blend.size() > 1; blend.pop_back()) {
                for (size_t i = 0; i + 1 < blend.size(); ++i) {
                    blend[i] = Lerp(blend[i], blend[i + 1], static_cast<float>(piece) / kFinePieces);
                }
            }
            contour.push_back(blend[0]);
        }
        contour.push_back(controls.back());
        // Any other result would make FreeType stop in the middle of the glyph.
        return 0;
    };
    const FT_Outline_Funcs pen{
        .move_to =
            [](const FT_Vector* to, void* contours) {
                static_cast<Contours*>(contours)->push_back({ToVec2(to)});
                return 0;
            },
        .line_to = [](const FT_Vector* to, void* contours) { return kCurveTo(contours, {ToVec2(to)}); },
        .conic_to =
            [](const FT_Vector* a, const FT_Vector* to, void* contours) {
                return kCurveTo(contours, {ToVec2(a), ToVec2(to)});
            },
        .cubic_to =
            [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* contours) {
                return kCurveTo(contours, {ToVec2(a), ToVec2(b), ToVec2(to)});
            }};
    Contours contours;
    FT_Outline_Decompose(&glyph, &pen, &contours);
    return contours;
}

/// Keeps those points between `first` and `last` without which the line would stray more than `tolerance`.
void KeepBends(const Contour& fine, size_t first, size_t last, float tolerance, Contour& kept) {
    const Vec2 heading = Normalized(fine[last] - fine[first]);
    size_t furthest = first;
    float widest = tolerance;
    // Finds the point furthest from the straight line. If none strays beyond the tolerance the
    // line replaces them all; otherwise the contour is split there and both halves are treated
    // alike.
    for (size_t i = first + 1; i < last; ++i) {
        const Vec2 offset = fine[i] - fine[first];
        const float stray = Length(offset - heading * Dot(offset, heading));
        if (stray <= widest) continue;
        widest = stray;
        furthest = i;
    }
    // Only the end of a stretch is added, so the point at a split is not doubled. The very first
    // point is not lost, because FreeType closes each contour where it began.
    if (furthest == first) return kept.push_back(fine[last]);
    KeepBends(fine, first, furthest, tolerance, kept);
    KeepBends(fine, furthest, last, tolerance, kept);
}

/// Sorts a letter's contours into solids, which run the same way as the largest, and their holes.
void AddLetter(std::vector<Outline>& outlines, std::vector<Contour> contours) {
    // Largest first means that a solid is already listed when its holes come up. Directions are
    // compared with the largest contour because font formats differ in which way solids run.
    std::ranges::sort(contours, std::greater(), [](const Contour& contour) { return std::abs(SignedArea(contour)); });
    const size_t first = outlines.size();
    for (const Contour& contour : contours) {
        if (contour.size() < 3) continue;
        if (SignedArea(contour) * SignedArea(contours[0]) > 0) {
            outlines.push_back({contour});
            continue;
        }
        // Going backwards tries the smallest solid first, so in a ringed letter such as "®" the
        // hole of the R goes to the R and not to the ring. Stopping at `first` leaves earlier
        // letters alone.
        for (size_t i = outlines.size(); i-- > first;) {
            if (!Encloses(outlines[i].Edge, contour[0])) continue;
            outlines[i].Holes.push_back(contour);
            break;
        }
    }
}

}  // namespace

struct Lettering::Face {
    // Closing the library also closes its font. This runs before the members go, so `bytes` is
    // still there.
    ~Face() { FT_Done_FreeType(library); }

    // FreeType reads from this memory for as long as the font is open and makes no copy, so it
    // must not change after loading.
    std::string bytes;
    FT_Library library = nullptr;
    FT_Face font = nullptr;
    float capitalHeight = 1;  ///< in the font's own units
};

Asset<Lettering> Lettering::Load(const Value& source) {
    const std::string file = fmt::format("fonts/{}.ttf", source.Text());
    if (!Content::Current().Exists(file)) source.Fail(fmt::format("unknown font '{}'", source.Text()));

    auto lettering = std::make_shared<Lettering>();
    Face& face = *(lettering->face_ = std::make_shared<Face>());
    face.bytes = Content::Current().ReadFile(file);
    // Each call needs the one before, and the chain stops at the first that reports an error.
    // Without scaling, measures stay in font units and no size has to be set.
    if (FT_Init_FreeType(&face.library) ||
        FT_New_Memory_Face(face.library, reinterpret_cast<const FT_Byte*>(face.bytes.data()), std::ssize(face.bytes), 0,
                           &face.font) ||
        FT_Load_Char(face.font, 'H', FT_LOAD_NO_SCALE)) {
        source.Fail(fmt::format("cannot read the font '{}'", source.Text()));
    }
    face.capitalHeight = static_cast<float>(face.font->glyph->metrics.height);
    return lettering;
}

std::vector<Outline> Lettering::Write(const Value& text, float tolerance, float spacing) const {
    const FT_Face font = face_->font;
    const float unit = 1 / face_->capitalHeight;
    const std::u32string letters = CodePoints(text.Text());
    const auto select = [&](char32_t letter) {
        if (!FT_Get_Char_Index(font, letter) || FT_Load_Char(font, letter, FT_LOAD_NO_SCALE)) {
            text.Fail(fmt::format("the font lacks a letter of '{}'", text.Text()));
        }
        return static_cast<float>(font->glyph->advance.x) * unit + spacing;
    };

    // Each advance includes the spacing, also after the last letter, and the first term makes up
    // for that. Two letters of 0.8 with spacing 0.2 start at 0.1 - 1 = -0.9 and end at 0.9. The
    // height of -0.5 centres the capitals.
    Vec2 pen(spacing / 2, -0.5f);
    for (const char32_t letter : letters) pen.x -= select(letter) / 2;

    std::vector<Outline> outlines;
    for (const char32_t letter : letters) {
        const float advance = select(letter);
        std::vector<Contour> contours;
        for (Contour& fine : Trace(font->glyph->outline)) {
            // Scaling comes before KeepBends because the tolerance is given in heights of a
            // capital.
            for (Vec2& point : fine) point = pen + point * unit;
            KeepBends(fine, 0, fine.size() - 1, tolerance, contours.emplace_back());
        }
        AddLetter(outlines, std::move(contours));
        pen.x += advance;
    }
    return outlines;
}

}  // namespace hoplark
