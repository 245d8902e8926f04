/*
 * Turns the corners of a way into a smooth curve, and a polyline into points an even distance
 * apart. CatmullRom passes each stretch between two points to Along, together with the neighbour
 * on either side. Resample measures along whatever polyline it is given, so feeding it the curve
 * evens out the spacing. Neither function keeps state between calls.
 */
#include "lobby/guide/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace hoplark {
namespace {

// The centripetal kind, whose knots are spaced by the square root of the distance: it neither loops nor overshoots
// where two corners of a way lie close together.
Vec3 Along(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // The floor keeps knots apart when two points coincide; the interpolation below divides by the
    // differences between them.
    const auto knot = [](float from, Vec3 a, Vec3 b) { return from + std::max(std::sqrt(Distance(a, b)), 1e-4f); };
    const float t0 = 0;
    const float t1 = knot(t0, p0, p1);
    const float t2 = knot(t1, p1, p2);
    const float t3 = knot(t2, p2, p3);
    const float u = Lerp(t1, t2, t);
    const Vec3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
    const Vec3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
    const Vec3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
    const Vec3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
    const Vec3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
    return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}

}  // namespace

std::vector<Vec3> CatmullRom(std::span<const Vec3> points, int between) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return {points.begin(), points.end()};
    const auto at = [&](int i) {
        // Only one step beyond either end is ever asked for. With the first two points at x = 0
        // and x = 2, the one before them lies at x = -2.
        if (i < 0) return 2.f * points[0] - points[1];
        if (i >= n) return 2.f * points[n - 1] - points[n - 2];
        return points[i];
    };
    std::vector<Vec3> curve;
    // Three points with `between` = 2 give 2 * 3 + 1 = 7 curve points.
    curve.reserve((n - 1) * (between + 1) + 1);
    for (int i = 0; i + 1 < n; ++i) {
        curve.push_back(points[i]);
        for (int k = 1; k <= between; ++k) {
            curve.push_back(Along(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / (between + 1)));
        }
    }
    curve.push_back(points[n - 1]);
    return curve;
}

std::vector<Vec3> Resample(std::span<const Vec3> points, float step) {
    float length = 0;
    for (size_t j = 1; j < points.size(); ++j) length += Distance(points[j - 1], points[j]);
    std::vector<Vec3> samples;
    // Empty input, a single point or coinciding points have no length, and the fractions below
    // would divide by zero.
    if (length <= 0) return samples;
    // Fractions of the whole length, so that the step is one too.
    std::vector<float> reached{0};
    for (size_t j = 1; j < points.size(); ++j)
        reached.push_back(reached.back() + Distance(points[j - 1], points[j]) / length);
    const float du = step / length;
    float u = 0;
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        // `u` carries over from one segment to the next, so the spacing runs on across corners. A
        // segment of no length is never entered, which keeps the division below from zero. `step`
        // must be positive, or `u` would not advance. A length of 2 with a step of 0.5 gives
        // samples at 0, 0.5, 1 and 1.5.
        while (u >= reached[j] && u < reached[j + 1]) {
            const float r = (u - reached[j]) / (reached[j + 1] - reached[j]);
            samples.push_back(points[j] * (1 - r) + points[j + 1] * r);
            u += du;
        }
    }
    return samples;
}

}  // namespace hoplark
