#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace hoplark {

/// Names a shape drawn with a finger or the mouse (one or more strokes of points) by the nearest of a set of named
/// templates. Every gesture becomes a cloud of 32 points, scaled into a unit box, centred and spaced evenly along its
/// strokes; two clouds are as far apart as the squared gaps of a greedy pairing of their points, tried from several
/// starting points. Templates are small XML files, one gesture each. It shares one scratch list between matches, so it
/// is for the main thread only.
class GestureRecognizer {
public:
    static constexpr int kCloudPoints = 32;

    struct GesturePoint {
        float X = 0;
        float Y = 0;
        int StrokeID = 0;  ///< 0 for the first stroke

        GesturePoint() = default;
        GesturePoint(float x, float y, int strokeID) : X(x), Y(y), StrokeID(strokeID) {}
        explicit GesturePoint(Vec2 point) : X(point.x), Y(point.y) {}
    };

    struct Gesture {
        std::string Name;
        std::vector<GesturePoint> GesturePoints;  ///< the normalised cloud

        /// Throws std::invalid_argument for a gesture of no length along its strokes: no points, all in one place, or
        /// one point to a stroke. Such a gesture has no shape to compare.
        Gesture(std::vector<GesturePoint> points, std::string name = {});
        /// The points as a single stroke.
        Gesture(std::span<const Vec2> points, std::string name = {});
    };

    /// The name of the template nearest to the candidate: of two at the same distance the earlier; "" without any.
    static std::string Classify(const Gesture& candidate, std::span<const Gesture> trainingSet);
    static float GreedyCloudMatch(std::span<const GesturePoint> points1, std::span<const GesturePoint> points2);
    /// The sum of squared gaps when each point of `points1`, from `startIndex` round, takes the nearest free point of
    /// `points2`.
    static float CloudDistance(std::span<const GesturePoint> points1, std::span<const GesturePoint> points2,
                               int startIndex);
    /// Evenly spaced along the strokes; nothing changes for no points or `n` below 2.
    static void Resample(std::vector<GesturePoint>& points, int n);

    /// Throws on a file that cannot be read or is not XML, and for a gesture of no length.
    static Gesture ReadGesture(const std::filesystem::path& fileName);
    static Gesture ReadGestureFromXMLString(std::string_view xml);
    /// Appends the points of the template in `reader` to `points`; returns its name, or none without a `Gesture`
    /// element. A "~" and what follows the last one are left out of the name, and underscores become spaces.
    static std::optional<std::string> ReadXml(std::istream& reader, std::vector<GesturePoint>& points);
    /// Writes a template file, replacing any of that name. Throws std::invalid_argument without points, and
    /// std::runtime_error when the file cannot be written.
    static void WriteGesture(std::span<const GesturePoint> gesturePoints, std::string_view gestureName,
                             const std::filesystem::path& fileName);
    /// The text of a template file.
    static std::string GestureXml(std::span<const GesturePoint> gesturePoints, std::string_view gestureName);
    static std::unique_ptr<std::istream> GenerateStreamFromString(std::string s);
};

}  // namespace hoplark
