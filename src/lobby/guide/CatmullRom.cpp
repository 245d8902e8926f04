#include "lobby/guide/CatmullRom.h"

namespace hoplark {
namespace {

Vec3 Along(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

std::vector<Vec3> CatmullRom(std::span<const Vec3> points, int between) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return {points.begin(), points.end()};
    const auto at = [&](int i) {
        if (i < 0) return 2.f * points[0] - points[1];
        if (i >= n) return 2.f * points[n - 1] - points[n - 2];
        return points[i];
    };
    std::vector<Vec3> curve;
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
    if (length <= 0) return samples;
    // Fractions of the whole length, so that the step is one too.
    std::vector<float> reached{0};
    for (size_t j = 1; j < points.size(); ++j)
        reached.push_back(reached.back() + Distance(points[j - 1], points[j]) / length);
    const float du = step / length;
    float u = 0;
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        while (u >= reached[j] && u < reached[j + 1]) {
            const float r = (u - reached[j]) / (reached[j + 1] - reached[j]);
            samples.push_back(points[j] * (1 - r) + points[j + 1] * r);
            u += du;
        }
    }
    return samples;
}

}  // namespace hoplark
