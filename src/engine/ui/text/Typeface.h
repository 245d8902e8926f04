#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace hoplark {

/// A letter drawn in shades of grey, its rows from the bottom up.
struct GlyphCoverage {
    int Left = 0, Bottom = 0;  ///< pixels from the pen
    int Width = 0, Height = 0;
    std::vector<uint8_t> Shades;
};

/// The game's one font, with a second behind it for the characters that it lacks. Files are opened on first use.
class Typeface {
public:
    Typeface();
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    static Typeface& Current();

    /// How far the pen moves, in font sizes.
    float Advance(char32_t code);
    GlyphCoverage Render(char32_t code, int pixelSize);

private:
    static char32_t Drawn(char32_t code);
    FT_FaceRec_* FaceFor(char32_t code);
    FT_FaceRec_* Open(FT_FaceRec_*& face, const char* file);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* main_ = nullptr;
    FT_FaceRec_* fallback_ = nullptr;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace hoplark
