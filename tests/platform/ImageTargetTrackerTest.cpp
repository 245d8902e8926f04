/*
 * Measures the tracker's accuracy, speed and false alarms on computed frames. One 3 x 3 mapping
 * from picture pixels to frame pixels serves twice: its inverse paints the print into a random
 * room, and its forward form gives the true corners. Frames stay in floating point while prints
 * are placed and blurred, and become bytes only once the noise is added. Seeds are fixed, so a
 * failing frame can be made again.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <random>

#include "platform/camera/CameraFrame.h"
#include "platform/vision/ImageTargetTracker.h"

// The tracker is shown frames made here, independently of its own picture library: one of our printed targets, placed
// in front of the camera at a known pose and seen through a known lens, then noise and blur. The corners and the pose
// that it finds are checked against those that made the frame.
namespace hoplark {
namespace {

using Matrix = std::array<double, 9>;
using Point = std::array<double, 2>;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
// In pixels: a point 0.1 m off the axis at 0.5 m lands 600 * 0.1 / 0.5 = 120 pixels from the
// centre at (320, 240).
constexpr CameraLens kLens{600, 600, 320, 240};
constexpr double kDegrees = std::numbers::pi / 180;

// Matrices are stored row by row, and the product applies `b` first and `a` second. The sum builds
// up in place, so `product` has to start at zero.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int i = 0; i < 3; ++i) product[row * 3 + column] += a[row * 3 + i] * b[i * 3 + column];
        }
    }
    return product;
}

Matrix operator/(Matrix m, double divisor) {
    for (double& value : m) value /= divisor;
    return m;
}

// Divides the adjugate by the determinant. `a`, `b` and `c` are the cofactors of the first row,
// used for the determinant and again as the first column of the result. The matrix must not be
// singular, as it would be for a print whose plane passes through the camera's centre.
Matrix Inverse(const Matrix& m) {
    const double a = m[4] * m[8] - m[5] * m[7], b = m[5] * m[6] - m[3] * m[8], c = m[3] * m[7] - m[4] * m[6];
    const double determinant = m[0] * a + m[1] * b + m[2] * c;
    return Matrix{a, m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                  b, m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                  c, m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]} /
           determinant;
}

// Dividing by `w` gives the perspective. For the mapping of PictureToFrame, `w` is the point's
// depth in metres, so it must not be zero.
Point Apply(const Matrix& h, double x, double y) {
    const double w = h[6] * x + h[7] * y + h[8];
    return {(h[0] * x + h[1] * y + h[2]) / w, (h[3] * x + h[4] * y + h[5]) / w};
}

/// Where the print stands: tilted about the camera's x and y axes, turned about its view, and how far away.
struct Pose {
    double pitch = 0, yaw = 0, roll = 0;  ///< degrees
    double distance = 0.5;                ///< metres, of the print's centre
    double right = 0, down = 0;           ///< metres, of the print's centre off the view's axis
};

// Roll acts first, in the print's own plane, then yaw, then pitch. Another order gives another
// rotation as soon as two angles are set. With y pointing down, a positive roll turns the print
// clockwise in the frame: at 90 degrees its right side points down.
Matrix RotationOf(const Pose& pose) {
    const double p = pose.pitch * kDegrees, y = pose.yaw * kDegrees, r = pose.roll * kDegrees;
    const Matrix pitch{1, 0, 0, 0, std::cos(p), -std::sin(p), 0, std::sin(p), std::cos(p)};
    const Matrix yaw{std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y)};
    const Matrix roll{std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0, 0, 0, 1};
    return Multiply(Multiply(pitch, yaw), roll);
}

/// From the picture's pixels (centres at whole numbers) to the frame's.
Matrix PictureToFrame(const ImageTargetModel& target, const Pose& pose) {
    const double metres = target.WidthMetres / target.Width;
    // Moves the origin to the print's centre and scales to metres. Pixel centres are at whole
    // numbers, so the middle of a picture 100 pixels wide is at 49.5, and 49.5 + 0.5 - 50 gives 0.
    const Matrix toPrint{
        metres, 0, (0.5 - target.Width / 2.0) * metres, 0, metres, (0.5 - target.Height / 2.0) * metres, 0, 0, 1};
    const Matrix r = RotationOf(pose);
    // The print is flat, so its z is 0 and the rotation's third column drops out. The translation
    // takes that place, which keeps the mapping a 3 x 3 matrix that can be inverted.
    const Matrix placement{r[0], r[1], pose.right, r[3], r[4], pose.down, r[6], r[7], pose.distance};
    const Matrix lens{kLens.Fx, 0, kLens.Cx, 0, kLens.Fy, kLens.Cy, 0, 0, 1};
    return Multiply(Multiply(lens, placement), toPrint);
}

// The corners are the outer edges of the corner pixels, half a pixel beyond their centres. They go
// top left, top right, bottom right, bottom left, and the tests compare a sighting's corners in
// this order.
std::array<Point, 4> CornersOf(const ImageTargetModel& target, const Pose& pose) {
    const Matrix h = PictureToFrame(target, pose);
    const double right = target.Width - 0.5, bottom = target.Height - 0.5;
    return {Apply(h, -0.5, -0.5), Apply(h, right, -0.5), Apply(h, right, bottom), Apply(h, -0.5, bottom)};
}

/// A frame of a room: shapes of every size and shade at random, busy enough to offer the tracker many features.
std::vector<double> BusyRoom(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<double> frame(size_t(kFrameWidth) * kFrameHeight, 120);
    std::uniform_int_distribution<int> x(0, kFrameWidth - 1), y(0, kFrameHeight - 1), side(4, 90), shade(0, 255);
    for (int shape = 0; shape < 400; ++shape) {
        const int left = x(random), top = y(random), width = side(random), height = side(random);
        const double grey = shade(random);
        const bool round = shape % 3 == 0;
        // Shapes start inside the frame, so only their right and bottom ends need clipping. Later
        // shapes cover earlier ones.
        for (int row = top; row < std::min(kFrameHeight, top + height); ++row) {
            for (int column = left; column < std::min(kFrameWidth, left + width); ++column) {
                // Scales the shape's box to -1..1 both ways, so that the circle test below draws
                // an ellipse filling it. Sides are at least 4, so the division is sound.
                const double dx = (column - left) * 2.0 / width - 1, dy = (row - top) * 2.0 / height - 1;
                if (!round || dx * dx + dy * dy <= 1) frame[size_t(row) * kFrameWidth + column] = grey;
            }
        }
    }
    return frame;
}

// Blends the four pixels around the point: u = 2.25 takes three quarters of column 2 and one
// quarter of column 3. Points up to half a pixel outside the centres are allowed, and the clamps
// give them the edge pixel: u = -0.5 yields column 0 with `fx` 0.
double Sample(const ImageTargetModel& target, double u, double v) {
    const int x0 = std::clamp(static_cast<int>(std::floor(u)), 0, target.Width - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(v)), 0, target.Height - 1);
    const int x1 = std::min(x0 + 1, target.Width - 1), y1 = std::min(y0 + 1, target.Height - 1);
    const double fx = std::clamp(u - x0, 0.0, 1.0), fy = std::clamp(v - y0, 0.0, 1.0);
    auto at = [&](int x, int y) { return static_cast<double>(target.Grey[size_t(y) * target.Width + x]); };
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

/// Lays the print over the room, each frame pixel the mean of a few samples as a lens would gather them.
void Place(std::vector<double>& frame, const ImageTargetModel& target, const Pose& pose) {
    // Goes from frame to picture, not the other way, so that each frame pixel gets a value and no
    // gaps open where the print is enlarged.
    const Matrix toPicture = Inverse(PictureToFrame(target, pose));
    constexpr int kSamples = 3;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            double sum = 0;
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The samples lie a third of a pixel apart around the pixel's centre: at x -
                    // 1/3, x and x + 1/3, and likewise in y.
                    const Point p = Apply(toPicture, x - 0.5 + (sx + 0.5) / kSamples, y - 0.5 + (sy + 0.5) / kSamples);
                    if (p[0] < -0.5 || p[1] < -0.5 || p[0] > target.Width - 0.5 || p[1] > target.Height - 0.5) continue;
                    sum += Sample(target, p[0], p[1]);
                    ++inside;
                }
            }
            double& pixel = frame[size_t(y) * kFrameWidth + x];
            // Samples that miss the print count as the room behind it. With 6 of 9 inside, the
            // pixel keeps a third of its old value, which softens the print's edge; with none
            // inside it stays as it was.
            pixel = (sum + pixel * (kSamples * kSamples - inside)) / (kSamples * kSamples);
        }
    }
}

// Each pass weighs neighbours 1-2-1, first along the rows and then down the columns: 0, 100, 0
// becomes 50 in the middle. Flat areas keep their shade.
void Blur(std::vector<double>& frame, int passes) {
    std::vector<double> copy(frame.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (const bool across : {true, false}) {
            // Taken afresh for each direction, so that the second builds on the first while
            // neither reads values that it has just written.
            copy = frame;
            // The outermost pixels are left alone, because their neighbours would lie outside the
            // frame.
            for (int y = 1; y < kFrameHeight - 1; ++y) {
                for (int x = 1; x < kFrameWidth - 1; ++x) {
                    const size_t i = size_t(y) * kFrameWidth + x, step = across ? 1 : kFrameWidth;
                    frame[i] = (copy[i - step] + 2 * copy[i] + copy[i + step]) / 4;
                }
            }
        }
    }
}

// Takes the frame by value, so callers can move theirs in. Blur comes before noise, as the lens
// acts before the sensor; the other way round it would smooth the grain away.
CameraFrame Photograph(std::vector<double> frame, double noise, int blur, unsigned seed) {
    Blur(frame, blur);
    std::mt19937 random(seed);
    // The distribution needs a deviation above zero, so it gets 1 when no noise is wanted, and is
    // then not drawn from.
    std::normal_distribution<double> grain(0, noise > 0 ? noise : 1);
    std::vector<uint8_t> grey(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) {
        // Clamped before it is narrowed, since 260 would otherwise wrap round to 4.
        grey[i] = static_cast<uint8_t>(std::clamp(std::lround(frame[i] + (noise > 0 ? grain(random) : 0)), 0L, 255L));
    }
    return CameraFrame::FromGrey(kFrameWidth, kFrameHeight, std::move(grey), 1);
}

/// Times the tracker by the clock on the wall and by the processor time that it takes, which other programs on a busy
/// machine do not inflate.
struct Stopwatch {
    double wall = 0, processor = 0, slowest = 0;
    int frames = 0;

    std::vector<TargetSighting> Track(ImageTargetTracker& tracker, const CameraFrame& frame) {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        std::vector<TargetSighting> seen = tracker.Track(frame, kLens);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // `std::clock` counts the time of the whole process, so work spread over several threads
        // can make this exceed the wall time.
        processor += static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        wall += seconds, slowest = std::max(slowest, seconds), ++frames;
        return seen;
    }
    // Needs at least one tracked frame, as the averages divide by their number.
    void Report(const char* what) const {
        std::printf("%s a 640x480 frame took %.1f ms on average (%.1f ms of processor time), %.1f ms at most\n", what,
                    wall * 1000 / frames, processor * 1000 / frames, slowest * 1000);
    }
};

std::filesystem::path GeneratedFolder() {
    // Starts from the running program's own path, as Linux gives it, so the working directory
    // doesn't matter: /x/tests/program leads to /x/generated.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "generated";
}

/// Learning takes a while, so all the tests share one tracker of the game's own data set.
class ImageTargetTrackerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string failure;
        targets_ = TargetDataSetFile::Read((GeneratedFolder() / "datasets/HoplarkTargets.xml").string(), failure);
        // A message here ends the set-up before a tracker is built from targets that could not be
        // read.
        ASSERT_EQ(failure, "");
        tracker_ = std::make_unique<ImageTargetTracker>(targets_);
    }
    static void TearDownTestSuite() { tracker_.reset(); }

    static const ImageTargetModel& Target(std::string_view name) {
        // The name must be in the data set, because the result of the search is used unchecked.
        return *std::ranges::find(targets_, name, &ImageTargetModel::Name);
    }

    static inline std::vector<ImageTargetModel> targets_;
    static inline std::unique_ptr<ImageTargetTracker> tracker_;
};

TEST_F(ImageTargetTrackerTest, FindsEachTargetAtItsPoseToWithinThreePixels) {
    struct Case {
        std::string_view target;
        Pose pose;
        double noise;
        int blur;
    };
    // Angles and offsets that a case leaves out are zero. Tilts go up to 45 degrees, distances
    // from 0.38 to 0.9 m, noise up to a deviation of 8 and blur up to two passes.
    const std::vector<Case> cases = {
        {"HoplarkPoster", {.distance = 0.42}, 4, 0},
        {"HoplarkPoster", {.pitch = 30, .distance = 0.45, .down = 0.02}, 6, 1},
        {"HoplarkPoster", {.yaw = 45, .distance = 0.45}, 8, 0},
        {"HoplarkPoster", {.pitch = -45, .roll = 25, .distance = 0.5}, 8, 2},
        {"HoplarkPoster", {.yaw = -20, .roll = -10, .distance = 0.9, .right = 0.1}, 5, 1},
        {"HoplarkPoster", {.pitch = 20, .yaw = 35, .roll = 60, .distance = 0.55}, 6, 1},
        {"HoplarkStickers", {.roll = 170, .distance = 0.6}, 4, 0},
        {"HoplarkStickers", {.pitch = 15, .yaw = -45, .distance = 0.6}, 8, 2},
        {"HoplarkStickers", {.yaw = 10, .distance = 0.38, .right = 0.04}, 6, 1},
        {"HoplarkStickers", {.pitch = 45, .distance = 0.55}, 6, 1},
        {"HoplarkStickers", {.pitch = -30, .yaw = 30, .roll = -90, .distance = 0.75, .down = -0.05}, 5, 0},
    };
    Stopwatch stopwatch;
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " pitch " << c.pose.pitch << " yaw " << c.pose.yaw << " roll "
                                        << c.pose.roll << " at " << c.pose.distance << " m");
        const ImageTargetModel& target = Target(c.target);
        std::vector<double> room = BusyRoom(++seed);
        Place(room, target, c.pose);
        const CameraFrame frame = Photograph(std::move(room), c.noise, c.blur, seed);

        const std::vector<TargetSighting> seen = stopwatch.Track(*tracker_, frame);

        // Stops the test here if the count is off, since the checks below index the first
        // sighting.
        ASSERT_EQ(seen.size(), 1u) << "the other target is not in the frame";
        EXPECT_EQ(seen[0].Name, c.target);
        const std::array<Point, 4> truth = CornersOf(target, c.pose);
        for (size_t i = 0; i < 4; ++i) {
            const double off = std::hypot(seen[0].Corners[i][0] - truth[i][0], seen[0].Corners[i][1] - truth[i][1]);
            EXPECT_LT(off, 3.0) << "corner " << i;
        }
        // The tolerances grow with the distance, since a pixel spans more of the scene further
        // away. At 0.5 m they are 10 mm sideways and 15 mm in depth.
        EXPECT_NEAR(seen[0].Translation[0], c.pose.right, 0.02 * c.pose.distance);
        EXPECT_NEAR(seen[0].Translation[1], c.pose.down, 0.02 * c.pose.distance);
        EXPECT_NEAR(seen[0].Translation[2], c.pose.distance, 0.03 * c.pose.distance);
        const Matrix rotation = RotationOf(c.pose);
        // For a small error, 0.06 in an entry is a turn of about 3.4 degrees.
        for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(seen[0].Rotation[i], rotation[i], 0.06) << "rotation " << i;
    }
    stopwatch.Report("Finding targets in");
}

TEST_F(ImageTargetTrackerTest, FollowsATargetFromFrameToFrameAndLetsItGoWhenItLeaves) {
    const ImageTargetModel& poster = Target("HoplarkPoster");
    Stopwatch following;
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(testing::Message() << "frame " << step);
        // Small steps, as between frames of a video: the print's centre moves about 600 * 0.006 /
        // 0.5 = 7 pixels sideways each time.
        const Pose pose{
            .pitch = 10.0 + step, .yaw = 8.0 + 2 * step, .distance = 0.5 - 0.004 * step, .right = 0.006 * step};
        // The same seed each time keeps the room still while the print moves; only the grain
        // changes.
        std::vector<double> room = BusyRoom(40);
        Place(room, poster, pose);
        const CameraFrame frame = Photograph(std::move(room), 5, 1, 40 + step);
        // The first frame has to be searched from scratch, so it is left out of the timing.
        const std::vector<TargetSighting> seen =
            step == 0 ? tracker_->Track(frame, kLens) : following.Track(*tracker_, frame);
        ASSERT_EQ(seen.size(), 1u);
        const std::array<Point, 4> truth = CornersOf(poster, pose);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_LT(std::hypot(seen[0].Corners[i][0] - truth[i][0], seen[0].Corners[i][1] - truth[i][1]), 3.0);
        }
    }
    following.Report("Following a target in");
    // The same room again, so a tracker that merely carried its last pose forward would be caught.
    EXPECT_THAT(tracker_->Track(Photograph(BusyRoom(40), 5, 1, 99), kLens), testing::IsEmpty())
        << "the room without the poster, where the poster just was";
}

TEST_F(ImageTargetTrackerTest, FindsBothTargetsInOneFrame) {
    std::vector<double> room = BusyRoom(7);
    // The centres fall near columns 223 and 427, which puts the prints side by side.
    Place(room, Target("HoplarkPoster"), {.yaw = 20, .distance = 0.8, .right = -0.13});
    Place(room, Target("HoplarkStickers"), {.yaw = -15, .roll = 8, .distance = 0.9, .right = 0.16, .down = 0.04});
    const std::vector<TargetSighting> seen = tracker_->Track(Photograph(std::move(room), 5, 1, 7), kLens);
    std::vector<std::string> names;
    for (const TargetSighting& sighting : seen) names.push_back(sighting.Name);
    // The order of the sightings is left open.
    EXPECT_THAT(names, testing::UnorderedElementsAre("HoplarkPoster", "HoplarkStickers"));
}

TEST_F(ImageTargetTrackerTest, FindsNothingWhereNoTargetIs) {
    for (unsigned seed = 20; seed < 26; ++seed) {
        // `seed % 3` varies the blur, so each of 0, 1 and 2 passes comes up twice.
        EXPECT_THAT(tracker_->Track(Photograph(BusyRoom(seed), 6, seed % 3, seed), kLens), testing::IsEmpty())
            << "a busy room, seed " << seed;
    }
    EXPECT_THAT(tracker_->Track(Photograph(std::vector<double>(kFrameWidth * kFrameHeight, 90), 8, 0, 3), kLens),
                testing::IsEmpty())
        << "a plain wall";
    EXPECT_THAT(tracker_->Track(CameraFrame{}, kLens), testing::IsEmpty()) << "an empty frame";
}

TEST_F(ImageTargetTrackerTest, ATargetHalfOutOfTheFrameIsFoundWhereItIsOrNotAtAll) {
    std::vector<double> room = BusyRoom(30);
    // Less than half of the poster is left in view.
    Place(room, Target("HoplarkPoster"), {.distance = 0.45, .right = 0.25});
    const std::vector<TargetSighting> seen = tracker_->Track(Photograph(std::move(room), 5, 0, 30), kLens);
    // No sighting at all passes too. If there is one it must be right, judged by the top left
    // corner, which is on the side that reaches into the frame: the centre is at column 653, past
    // the right edge.
    for (const TargetSighting& sighting : seen) {
        const std::array<Point, 4> truth = CornersOf(Target("HoplarkPoster"), {.distance = 0.45, .right = 0.25});
        EXPECT_EQ(sighting.Name, "HoplarkPoster");
        EXPECT_LT(std::hypot(sighting.Corners[0][0] - truth[0][0], sighting.Corners[0][1] - truth[0][1]), 3.0);
    }
}

}  // namespace
}  // namespace hoplark
