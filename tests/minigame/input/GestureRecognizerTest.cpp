/*
 * Checks the recognizer that compares drawn strokes with templates as clouds of points, and the
 * XML files those templates are kept in. Building a Gesture resamples the strokes to 32 points and
 * evens out size and place; Classify then returns the name of the template whose cloud is nearest.
 * The helpers below produce raw outlines, so a test can change size, direction or starting corner
 * and see that the match holds. Reading a file goes through the same building step, so a template
 * needs strokes of some length too.
 */
#include "minigame/input/GestureRecognizer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/TempFolder.h"

namespace hoplark {
namespace {

using Point = GestureRecognizer::GesturePoint;
using Gesture = GestureRecognizer::Gesture;

/// The outline of a square, corner to corner round, `size` wide from `origin`, in steps of a tenth of a side.
std::vector<Point> Square(float size, Vec2 origin = Vec2(0)) {
    std::vector<Point> points;
    // The first corner stands again at the end, so that the last side can use side + 1.
    const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        for (int step = 0; step < 10; ++step) {
            const Vec2 at = origin + size * Lerp(corners[side], corners[side + 1], step / 10.f);
            points.emplace_back(at.x, at.y, 0);
        }
    }
    // Closes the outline: four sides of ten points and this one make 41.
    points.emplace_back(origin.x, origin.y, 0);
    return points;
}

std::vector<Point> Line(Vec2 from, Vec2 to, int stroke = 0, int count = 8) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts a point on both ends; count must be at least 2, or this
        // divides zero by zero.
        const Vec2 at = Lerp(from, to, static_cast<float>(i) / static_cast<float>(count - 1));
        points.emplace_back(at.x, at.y, stroke);
    }
    return points;
}

std::vector<Point> Circle(int count = 40) {
    std::vector<Point> points;
    // The bound is included, so the last point falls on the first and the circle is closed.
    for (int i = 0; i <= count; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(std::cos(angle) * 50, std::sin(angle) * 50, 0);
    }
    return points;
}

TEST(GestureRecognizer, ASquareOfAnySizeOrPlaceMakesOneCloudOf32Points) {
    const Gesture small(Square(10), "small");
    // Ten times the size and moved to another place, yet each resampled point must agree with its
    // partner in the small square.
    const Gesture large(Square(100, {300, -40}), "large");
    ASSERT_EQ(small.GesturePoints.size(), 32u);
    ASSERT_EQ(large.GesturePoints.size(), 32u);
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_NEAR(small.GesturePoints[i].X, large.GesturePoints[i].X, 1e-4f);
        EXPECT_NEAR(small.GesturePoints[i].Y, large.GesturePoints[i].Y, 1e-4f);
    }
    EXPECT_NEAR(GestureRecognizer::GreedyCloudMatch(small.GesturePoints, large.GesturePoints), 0, 1e-5f);
}

TEST(GestureRecognizer, TheGapBetweenStrokesAddsNoLengthAndHoldsNoPoint) {
    // Two strokes of 1 and 3 across, with a long way between the end of the first and the start of the second.
    std::vector<Point> points = Line({0, 0}, {1, 0}, 0);
    // From (1, 0) to (0, 4) is about 4.1, more than both strokes together. Counted as length, it
    // would widen the spacing and drop points into the gap.
    for (const Point& point : Line({0, 4}, {3, 4}, 1)) points.push_back(point);
    GestureRecognizer::Resample(points, 5);
    ASSERT_EQ(points.size(), 5u);
    // 4 along the strokes in all, so a point each 1: the first stroke's two ends, then three on the second.
    const float expectedX[] = {0, 1, 1, 2, 3};
    const float expectedY[] = {0, 0, 4, 4, 4};
    const int expectedStroke[] = {0, 0, 1, 1, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].X, expectedX[i], 1e-4f) << i;
        EXPECT_NEAR(points[i].Y, expectedY[i], 1e-4f) << i;
        EXPECT_EQ(points[i].StrokeID, expectedStroke[i]) << i;
    }
}

TEST(GestureRecognizer, AGestureOfNoLengthIsRejected) {
    // Length is measured within a stroke. No points, a single point, the same point three times,
    // and three strokes of one point each all come to zero, which leaves no path to spread 32
    // points along.
    const std::vector<std::vector<Point>> shapeless{
        {}, {{3, 4, 0}}, {{3, 4, 0}, {3, 4, 0}, {3, 4, 0}}, {{0, 0, 0}, {5, 5, 1}, {9, 0, 2}},  // one point to a stroke
    };
    for (const std::vector<Point>& points : shapeless) {
        EXPECT_THROW(Gesture(points, "nothing"), std::invalid_argument) << points.size() << " points";
    }
}

TEST(GestureRecognizer, NamesTheNearestTemplateAndTheEarlierOfTwoAsNear) {
    const std::vector<Gesture> templates{Gesture(Line({0, 0}, {100, 0}), "line"), Gesture(Circle(), "circle"),
                                         Gesture(Square(50), "square"), Gesture(Square(80), "box")};
    // A wobbly circle drawn the other way round, and a square drawn from another corner.
    std::vector<Point> drawn = Circle(25);
    std::ranges::reverse(drawn);
    // Shifts points by 3 to the right and left in turn, on a circle of radius 50, so the match has
    // to bear some unsteadiness.
    for (size_t i = 0; i < drawn.size(); ++i) drawn[i].X += (i % 2 == 0 ? 3.f : -3.f);
    EXPECT_EQ(GestureRecognizer::Classify(Gesture(drawn), templates), "circle");
    std::vector<Point> square = Square(20);
    // The closing point is left out of the rotation, since it repeats the first. Ten steps on is
    // the second corner, and the line after closes the outline there.
    std::rotate(square.begin(), square.begin() + 10, square.end() - 1);
    square.back() = square.front();
    // Both templates are squares and become the same cloud, so their distances tie and the one
    // listed first wins.
    EXPECT_EQ(GestureRecognizer::Classify(Gesture(square), templates), "square") << "before the same shape as box";
    EXPECT_EQ(GestureRecognizer::Classify(Gesture(Line({5, 5}, {60, 9})), templates), "line");
    // With no templates to compare, the name is empty and nothing is thrown.
    EXPECT_EQ(GestureRecognizer::Classify(Gesture(Square(1)), {}), "");
}

TEST(GestureRecognizer, TheCloudDistanceAddsTheSquaredGapsOfAGreedyPairingFromItsStart) {
    // From the first point, each takes the nearest point still free: gaps 1, 1 and 2, so 1 + 1 + 4. From the third,
    // (3, 0) takes (2, 0) first and leaves (5, 0) to (1, 0): 1 + 1 + 16. A start past the end wraps round.
    const std::vector<Point> drawn{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    const std::vector<Point> known{{0, 1, 0}, {2, 0, 0}, {5, 0, 0}};
    // From the second point the pairs differ in order but not in sum: 1, then 4, then 1 for the
    // wrapped first point. Start 3 is one past the last index and equals start 0.
    const std::pair<int, float> cases[] = {{0, 6}, {1, 6}, {2, 18}, {3, 6}};
    for (const auto& [start, sum] : cases) {
        EXPECT_FLOAT_EQ(GestureRecognizer::CloudDistance(drawn, known, start), sum) << "from point " << start;
    }
}

TEST(GestureRecognizer, ATemplateFileReadsItsStrokesAndTheBaseOfItsName) {
    // The name loses what follows the tilde and its underscores turn into spaces. The sample also
    // holds spaces around the equals signs, a point without T and Pressure, an exponent and an
    // element to be skipped.
    const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<Gesture Name = "zig_zag_left~07">
  <Stroke>
    <Point X = "0" Y = "0" T = "5" Pressure = "1" />
    <Point X = "10.5" Y = "-2" T = "6" Pressure = "1" />
  </Stroke>
  <Note>not a point</Note>
  <Stroke>
    <Point X = "3" Y = "1e1" />
  </Stroke>
</Gesture>)";
    std::vector<Point> points;
    const std::unique_ptr<std::istream> stream = GestureRecognizer::GenerateStreamFromString(xml);
    EXPECT_EQ(GestureRecognizer::ReadXml(*stream, points), "zig zag left");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].X, 10.5f);
    EXPECT_EQ(points[1].Y, -2);
    EXPECT_EQ(points[2].Y, 10);
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // argument. Strokes are numbered from 0 in the order they appear.
    EXPECT_THAT((std::vector{points[0].StrokeID, points[1].StrokeID, points[2].StrokeID}),
                testing::ElementsAre(0, 0, 1));
    EXPECT_EQ(GestureRecognizer::ReadGestureFromXMLString(xml).Name, "zig zag left");

    std::vector<Point> none;
    std::istringstream plain("<Stroke><Point X=\"1\" Y=\"2\"/></Stroke>");
    // A text that is no gesture gives an empty optional, so a caller can pass over it; a gesture
    // that is cut short or holds a bad number throws instead.
    EXPECT_EQ(GestureRecognizer::ReadXml(plain, none), std::nullopt) << "no Gesture element";
    for (const char* broken : {"<Gesture Name=\"a\"><Stroke>", "<Gesture><Stroke><Point X=\"one\" Y=\"2\"/>"}) {
        std::istringstream bad(broken);
        EXPECT_THROW(GestureRecognizer::ReadXml(bad, none), std::runtime_error) << broken;
    }
}

TEST(GestureRecognizer, AWrittenTemplateHasItsLayoutAndReadsBackAsWritten) {
    const TempFolder folder;
    const std::vector<Point> points{{0, 0, 0}, {1.5f, 2, 0}, {-3, 0.25f, 1}};
    const std::filesystem::path file = folder.Path() / "tick.xml";
    { std::ofstream(file) << "an older file, longer than the new one, which replaces it whole"; }
    GestureRecognizer::WriteGesture(points, "tick", file);
    std::ifstream written(file);
    // Without the extra parentheses round the first iterator, this would declare a function.
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // The whole text is compared, tabs and spacing included. A change of StrokeID closes one
    // Stroke element and opens the next, and numbers are written without needless digits.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
              "<Gesture Name = \"tick\">\n"
              "\t<Stroke>\n"
              "\t\t<Point X = \"0\" Y = \"0\" T = \"0\" Pressure = \"0\" />\n"
              "\t\t<Point X = \"1.5\" Y = \"2\" T = \"0\" Pressure = \"0\" />\n"
              "\t</Stroke>\n"
              "\t<Stroke>\n"
              "\t\t<Point X = \"-3\" Y = \"0.25\" T = \"0\" Pressure = \"0\" />\n"
              "\t</Stroke>\n"
              "</Gesture>\n");
    const Gesture read = GestureRecognizer::ReadGesture(file);
    EXPECT_EQ(read.Name, "tick");
    // Three points went into the file, but reading builds a Gesture, which resamples them to 32.
    EXPECT_EQ(read.GesturePoints.size(), 32u);

    // Nothing to write is the caller's error and throws invalid_argument. A file that cannot be
    // opened throws runtime_error, and a folder that does not exist is not created for it.
    EXPECT_THROW(GestureRecognizer::WriteGesture({}, "empty", folder.Path() / "empty.xml"), std::invalid_argument);
    EXPECT_THROW(GestureRecognizer::WriteGesture(points, "lost", folder.Path() / "no" / "such.xml"),
                 std::runtime_error);
    EXPECT_THROW(GestureRecognizer::ReadGesture(folder.Path() / "missing.xml"), std::runtime_error);
}

}  // namespace
}  // namespace hoplark
