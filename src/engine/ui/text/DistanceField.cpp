/*
 * Computes signed distances by running a squared distance transform twice, once towards the ink
 * and once towards the paper. The constructor seeds both grids from the glyph's shades, Spread
 * carries the seeds along columns and then rows, and At takes the difference of the roots.
 */
#include "engine/ui/text/DistanceField.h"

#include <cmath>

namespace hoplark {
namespace {

// Stands for no seed found yet, so it must exceed the squared distances that occur in a grid.
constexpr float kFar = 1e7f;

/// Replaces each value of a line with the least of any value plus its squared distance along the line. Each value is
/// the foot of a parabola, and the answer is their lower envelope.
class LineSpreader {
public:
    explicit LineSpreader(int length) : values_(length), feet_(length), starts_(length) {}

    void Spread(float* line, int stride) {
        const int length = static_cast<int>(values_.size());
        // Copied first, because the results overwrite the line.
        for (int i = 0; i < length; ++i) values_[i] = line[static_cast<ptrdiff_t>(i) * stride];
        int last = 0;
        feet_[0] = 0;
        // Lower than any crossing, so the loop that drops covered parabolas stops at the first.
        starts_[0] = -2 * kFar;
        for (int i = 1; i < length; ++i) {
            float start = Crossing(feet_[last], i);
            while (start <= starts_[last]) start = Crossing(feet_[--last], i);
            feet_[++last] = i;
            starts_[last] = start;
        }
        for (int i = 0, lowest = 0; i < length; ++i) {
            while (lowest < last && starts_[lowest + 1] < i) ++lowest;
            const int foot = feet_[lowest];
            line[static_cast<ptrdiff_t>(i) * stride] = values_[foot] + (i - foot) * (i - foot);
        }
    }

private:
    // Where the parabola at b drops below the one at a, for a < b: feet 0 and 4 with values 0 and
    // 9 cross at (9 + 16) / 8 = 3.125.
    float Crossing(int a, int b) const { return (values_[b] - values_[a] + b * b - a * a) / (2 * (b - a)); }

    std::vector<float> values_;
    std::vector<int> feet_;
    std::vector<float> starts_;
};

}  // namespace

DistanceField::DistanceField(const GlyphCoverage& glyph, int margin)
    : width_(glyph.Width + 2 * margin),
      height_(glyph.Height + 2 * margin),
      toInk_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kFar),
      toPaper_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {
    for (int y = 0; y < glyph.Height; ++y) {
        for (int x = 0; x < glyph.Width; ++x) {
            const int shade = glyph.Shades[y * glyph.Width + x];
            if (shade == 0) continue;
            // A grey pixel says where within it the edge runs.
            const float inside = shade / 255.f - 0.5f;
            const int at = (y + margin) * width_ + x + margin;
            // Shade 64 lies about 0.25 outside the edge and seeds toInk_ with 0.06; shade 191 lies
            // as far inside and seeds toPaper_ alike.
            toInk_[at] = inside < 0 ? inside * inside : 0;
            toPaper_[at] = shade == 255 ? kFar : inside > 0 ? inside * inside : 0;
        }
    }
    Spread(toInk_);
    Spread(toPaper_);
}

void DistanceField::Spread(std::vector<float>& squares) const {
    LineSpreader columns(height_), rows(width_);
    // A squared distance is the sum of its x and y parts, so one pass along each axis covers the
    // plane.
    for (int x = 0; x < width_; ++x) columns.Spread(&squares[x], width_);
    for (int y = 0; y < height_; ++y) rows.Spread(&squares[static_cast<size_t>(y) * static_cast<size_t>(width_)], 1);
}

float DistanceField::At(int x, int y) const {
    return std::sqrt(toPaper_[y * width_ + x]) - std::sqrt(toInk_[y * width_ + x]);
}

}  // namespace hoplark
