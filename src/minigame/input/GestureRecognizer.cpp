/*
 * Recognises a drawn gesture by comparing it, as a cloud of points, with a set of known ones.
 * Building a Gesture scales, centres and resamples its points, so both sides of a comparison have
 * the same size, place and number of points. Classify then takes the known gesture with the
 * smallest greedy matching distance. Gestures are also read from XML and written to it; reading
 * goes through the same constructor, while writing takes the points exactly as they are given.
 */
#include "minigame/input/GestureRecognizer.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace hoplark {
namespace {

using GesturePoint = GestureRecognizer::GesturePoint;

// The least divisor in Scale, so that points all in one spot do not divide by zero.
constexpr float kSmallestSize = 0.000001f;
constexpr float kFarthest = std::numeric_limits<float>::max();

float Gap(const GesturePoint& a, const GesturePoint& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Without the square root: the nearest point is the same either way, and CloudDistance adds up
// these squares.
float SquaredGap(const GesturePoint& a, const GesturePoint& b) {
    const float dx = a.X - b.X, dy = a.Y - b.Y;
    return dx * dx + dy * dy;
}

/// The length along the strokes: the jump from one stroke to the next counts nothing.
float PathLength(std::span<const GesturePoint> points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i].StrokeID == points[i - 1].StrokeID) length += Gap(points[i - 1], points[i]);
    }
    return length;
}

/// Into a box of unit size from the origin, keeping the proportions.
void Scale(std::vector<GesturePoint>& points) {
    float minX = kFarthest, minY = kFarthest, maxX = -kFarthest, maxY = -kFarthest;
    for (const GesturePoint& point : points) {
        minX = std::min(minX, point.X), maxX = std::max(maxX, point.X);
        minY = std::min(minY, point.Y), maxY = std::max(maxY, point.Y);
    }
    // The longer side decides for both axes: a drawing of 200 by 100 becomes 1 by 0.5.
    const float size = std::max({maxX - minX, maxY - minY, kSmallestSize});
    for (GesturePoint& point : points) point = {(point.X - minX) / size, (point.Y - minY) / size, point.StrokeID};
}

// Moves the mean of the points to the origin. The list must not be empty, which Normalised checks
// first.
void TranslateToOrigin(std::vector<GesturePoint>& points) {
    float x = 0, y = 0;
    for (const GesturePoint& point : points) x += point.X, y += point.Y;
    x /= static_cast<float>(points.size()), y /= static_cast<float>(points.size());
    for (GesturePoint& point : points) point.X -= x, point.Y -= y;
}

std::vector<GesturePoint> Normalised(std::vector<GesturePoint> points) {
    // Without length along the strokes the resampling could place no point: such a gesture has no shape.
    if (points.empty() || PathLength(points) <= 0) throw std::invalid_argument("a gesture of no length");
    // Resampling comes last, so the centre is taken over the points as drawn. Known gestures and
    // candidates must go through the same order, or their clouds would no longer be comparable.
    Scale(points);
    TranslateToOrigin(points);
    GestureRecognizer::Resample(points, GestureRecognizer::kCloudPoints);
    return points;
}

std::string TemplateName(std::string name) {
    // What follows the last tilde is dropped, so several samples can share one name:
    // "five_point~03" and "five_point~04" both become "five point".
    if (const size_t tilde = name.rfind('~'); tilde != std::string::npos) name.resize(tilde);
    std::ranges::replace(name, '_', ' ');
    return name;
}

float Coordinate(const pugi::xml_node& point, const char* name) {
    const std::string_view text = point.attribute(name).value();
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "1.5px" fails, and so does a missing attribute, which reads
    // as empty text.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(fmt::format("a gesture's point has {} = \"{}\"", name, text));
    }
    return value;
}

// One buffer kept between calls to save an allocation for each distance. It still holds the flags
// of the last call, so CloudDistance clears the part it uses.
std::vector<bool>& Matched() {
    static std::vector<bool> matched;
    return matched;
}

}  // namespace

GestureRecognizer::Gesture::Gesture(std::vector<GesturePoint> points, std::string name)
    : Name(std::move(name)), GesturePoints(Normalised(std::move(points))) {}

GestureRecognizer::Gesture::Gesture(std::span<const Vec2> points, std::string name)
    : Gesture(std::vector<GesturePoint>(points.begin(), points.end()), std::move(name)) {}

// Puts n points at equal steps along the strokes. A single line from 0 to 10 with n = 5 has an
// interval of 2.5 and gives 0, 2.5, 5, 7.5 and 10. An empty list, or n of 1 or less, is left
// unchanged.
void GestureRecognizer::Resample(std::vector<GesturePoint>& points, int n) {
    if (n <= 1 || points.empty()) return;
    const auto slots = static_cast<size_t>(n);
    std::vector<GesturePoint> result;
    result.reserve(slots);
    result.push_back(points.front());
    const float interval = PathLength(points) / static_cast<float>(n - 1);
    if (interval <= 0) {
        // Without length there is nothing to step along, so the remaining places are filled with
        // the last point.
        result.resize(slots, points.back());
        points = std::move(result);
        return;
    }
    float walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        // The jump between strokes places no points, but the distance already walked carries over
        // into the next stroke.
        if (points[i].StrokeID != points[i - 1].StrokeID) continue;
        GesturePoint previous = points[i - 1];
        const GesturePoint& current = points[i];
        float left = Gap(previous, current);
        if (walked + left < interval) {
            walked += left;
            continue;
        }
        do {
            float t = (interval - walked) / left;
            // A clamp would let NaN through, so a 0/0 gets the middle of the segment instead.
            t = std::isnan(t) ? 0.5f : std::clamp(t, 0.f, 1.f);
            const GesturePoint placed(previous.X + t * (current.X - previous.X),
                                      previous.Y + t * (current.Y - previous.Y), current.StrokeID);
            // Rounding could yield one point too many; the check keeps the result at n.
            if (result.size() < slots) result.push_back(placed);
            // What is left of the segment after the placed point. With an interval of 2.5, 1
            // already walked and a segment of 4, the point lies at t = 0.375 and 2.5 remains,
            // enough for one more.
            left += walked - interval;
            walked = 0;
            previous = placed;
        } while (left >= interval);
        walked = left;
    }
    // Rounding may leave the end a little short of the last interval; the last point closes the cloud.
    if (result.size() < slots) result.resize(slots, points.back());
    points = std::move(result);
}

// Each point of the first cloud, from startIndex and round past the end, takes the nearest point
// of the second that is still free, and the squared gaps are summed. Early points choose first, so
// the result depends on the start and on which cloud comes first. An empty first cloud gives the
// farthest distance.
float GestureRecognizer::CloudDistance(std::span<const GesturePoint> points1, std::span<const GesturePoint> points2,
                                       int startIndex) {
    const size_t n = points1.size();
    if (n == 0) return kFarthest;
    const size_t candidates = std::min(n, points2.size());
    std::vector<bool>& matched = Matched();
    if (matched.size() < n) matched.resize(n);
    std::fill_n(matched.begin(), n, false);

    float sum = 0;
    const auto start = static_cast<size_t>(startIndex) % n;
    for (size_t visited = 0; visited < n; ++visited) {
        const GesturePoint& point = points1[(start + visited) % n];
        size_t nearest = candidates;
        float smallest = kFarthest;
        for (size_t j = 0; j < candidates; ++j) {
            if (matched[j]) continue;
            if (const float gap = SquaredGap(point, points2[j]); gap < smallest) smallest = gap, nearest = j;
        }
        // A second cloud smaller than the first runs out of free points; the rest add nothing to
        // the sum.
        if (nearest == candidates) break;
        matched[nearest] = true;
        sum += smallest;
    }
    return sum;
}

float GestureRecognizer::GreedyCloudMatch(std::span<const GesturePoint> points1,
                                          std::span<const GesturePoint> points2) {
    const int n = static_cast<int>(points1.size());
    // Trying every start would cost too much, so the starts lie about a square root apart. For 32
    // points the step is 5, which gives starts 0 to 30: seven starts, each tried in both
    // directions.
    const int step = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<float>(n)))));
    float best = kFarthest;
    for (int start = 0; start < n; start += step) {
        best = std::min({best, CloudDistance(points1, points2, start), CloudDistance(points2, points1, start)});
    }
    return best;
}

std::string GestureRecognizer::Classify(const Gesture& candidate, std::span<const Gesture> trainingSet) {
    std::string name;
    float best = kFarthest;
    bool any = false;
    for (const Gesture& known : trainingSet) {
        const float distance = GreedyCloudMatch(candidate.GesturePoints, known.GesturePoints);
        // The first known gesture is taken whatever its distance, and on a tie the earlier one
        // stays. No limit is set on the distance, so even a poor match returns a name; only an
        // empty training set returns an empty string.
        if (!any || distance < best) best = distance, name = known.Name, any = true;
    }
    return name;
}

// Walks the elements in document order and appends to the caller's points without clearing them.
// The result is empty when there is no Gesture element. XML that does not parse, or a bad
// coordinate, throws.
std::optional<std::string> GestureRecognizer::ReadXml(std::istream& reader, std::vector<GesturePoint>& points) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load(reader); !parsed) {
        throw std::runtime_error(fmt::format("a gesture's XML does not read: {}", parsed.description()));
    }
    std::optional<std::string> name;
    int stroke = -1;
    struct Walker : pugi::xml_tree_walker {
        std::optional<std::string>* name;
        int* stroke;
        std::vector<GesturePoint>* points;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element) return true;
            const std::string_view element = node.name();
            if (element == "Gesture") {
                *name = TemplateName(node.attribute("Name").value());
            } else if (element == "Stroke") {
                // The count starts at -1, so the first stroke gets ID 0 and its points carry that
                // ID.
                ++*stroke;
            } else if (element == "Point") {
                points->emplace_back(Coordinate(node, "X"), Coordinate(node, "Y"), *stroke);
            }
            return true;
        }
    } walker;
    walker.name = &name, walker.stroke = &stroke, walker.points = &points;
    document.traverse(walker);
    return name;
}

// Throws a runtime_error if the file cannot be opened and, through the constructor, an
// invalid_argument if its points have no length. Without a Gesture element the name is empty.
GestureRecognizer::Gesture GestureRecognizer::ReadGesture(const std::filesystem::path& fileName) {
    std::ifstream file(fileName);
    if (!file) throw std::runtime_error(fmt::format("cannot read the gesture '{}'", fileName.string()));
    std::vector<GesturePoint> points;
    std::optional<std::string> name = ReadXml(file, points);
    return Gesture(std::move(points), name.value_or(""));
}

GestureRecognizer::Gesture GestureRecognizer::ReadGestureFromXMLString(std::string_view xml) {
    const std::unique_ptr<std::istream> stream = GenerateStreamFromString(std::string(xml));
    std::vector<GesturePoint> points;
    std::optional<std::string> name = ReadXml(*stream, points);
    return Gesture(std::move(points), name.value_or(""));
}

std::string GestureRecognizer::GestureXml(std::span<const GesturePoint> gesturePoints, std::string_view gestureName) {
    if (gesturePoints.empty()) throw std::invalid_argument("a gesture without points");
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
    xml += fmt::format("<Gesture Name = \"{}\">\n", gestureName);
    int stroke = -1;
    for (size_t i = 0; i < gesturePoints.size(); ++i) {
        const GesturePoint& point = gesturePoints[i];
        // A change of StrokeID closes the open stroke and starts a new one. Starting from -1, the
        // first point opens a stroke for any ID of 0 or more, and there is nothing to close before
        // it.
        if (point.StrokeID != stroke) {
            if (i > 0) xml += "\t</Stroke>\n";
            xml += "\t<Stroke>\n";
            stroke = point.StrokeID;
        }
        // The shortest text that reads back as the same float, in the plain form Coordinate
        // expects. T and Pressure are fixed at 0, and ReadXml does not look at them.
        xml += fmt::format("\t\t<Point X = \"{}\" Y = \"{}\" T = \"0\" Pressure = \"0\" />\n", point.X, point.Y);
    }
    xml += "\t</Stroke>\n</Gesture>\n";
    return xml;
}

void GestureRecognizer::WriteGesture(std::span<const GesturePoint> gesturePoints, std::string_view gestureName,
                                     const std::filesystem::path& fileName) {
    // Built before the file is opened, so an empty gesture throws without truncating an existing
    // file.
    const std::string xml = GestureXml(gesturePoints, gestureName);
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << xml;
    // Closing flushes the last of the data, so the check below also catches a write that fails
    // only at that point.
    file.close();
    if (!file) throw std::runtime_error(fmt::format("cannot write the gesture '{}'", fileName.string()));
}

std::unique_ptr<std::istream> GestureRecognizer::GenerateStreamFromString(std::string s) {
    return std::make_unique<std::istringstream>(std::move(s));
}

}  // namespace hoplark
