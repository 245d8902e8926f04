#include "platform/vision/ImageTargetTracker.h"

#include <bit>
#include <climits>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/camera/CameraFrame.h"

namespace hoplark {
namespace {

/// The widths, in pixels, at which a target's features are learnt. With the detector's own pyramid below each, a
/// target is found from about a tenth of the frame's width to more than all of it.
constexpr int kLearntWidths[] = {900, 420};
/// The widths at which a sighting is checked against the target's picture, seen head-on: the one nearest to how
/// wide the frame shows it.
constexpr int kRefineWidths[] = {480, 240};
constexpr int kFeaturesPerLearntWidth = 1500;
constexpr int kFeaturesPerFrame = 2500;
/// Of the two nearest features of the target, the nearest must be clearly nearer, or the match is ambiguous.
constexpr float kRatio = 0.8f;
/// Feature matches that agree with a placement before it is looked at closer; chance gives up to about ten.
constexpr int kMinInliers = 10;
constexpr double kRansacPixels = 4.0;
/// Enough to find a placement that a third of the matches agree with; a target in view gives more.
constexpr int kRansacRounds = 800;
/// Refining looks for this many of the picture's corners, each a patch of the picture, no closer than the spacing.
constexpr int kRefineCorners = 100;
constexpr double kRefineSpacing = 20;
constexpr int kPatchHalf = 8;
/// How far, in refining pixels, a corner is looked for around where the placement puts it: first widely, then close.
constexpr int kFirstReach = 8;
/// From where the previous frame showed a target: wider, since the camera may have moved.
constexpr int kFollowReach = 10;
constexpr int kSecondReach = 3;
/// Of the normalised correlation of a patch and the frame; less is another thing, or the corner hidden.
constexpr double kMinLikeness = 0.7;
constexpr double kRefineRansacPixels = 1.0;
/// Corners of the picture found where the placement puts them; fewer, and the frame does not show the target.
constexpr int kMinRefineInliers = 24;
/// A sighting's quad must be at least this long on every side, and no larger than a few frames.
constexpr float kMinSidePixels = 24.0f;
constexpr double kMaxAreaInFrames = 4.0;

cv::Ptr<cv::ORB> Detector(int features) {
    return cv::ORB::create(features, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
}

cv::Mat Resized(const cv::Mat& grey, int width) {
    cv::Mat resized;
    const double scale = static_cast<double>(width) / grey.cols;
    cv::resize(grey, resized, {}, scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    return resized;
}

std::array<cv::Point2f, 4> Corners(const cv::Matx33d& homography, cv::Size2f size) {
    // Points name the centres of pixels, so a picture's outer edges lie half a pixel beyond its outer pixels.
    const float left = -0.5f, top = -0.5f, right = size.width - 0.5f, bottom = size.height - 0.5f;
    const std::vector<cv::Point2f> square = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    std::vector<cv::Point2f> placed;
    cv::perspectiveTransform(square, placed, cv::Mat(homography));
    return {placed[0], placed[1], placed[2], placed[3]};
}

/// A quad that a flat print could make in a frame: convex, turning the same way as the print, not too small.
bool Plausible(const std::array<cv::Point2f, 4>& quad, cv::Size frame) {
    const std::vector<cv::Point2f> outline(quad.begin(), quad.end());
    if (!cv::isContourConvex(outline)) return false;
    // Top left, top right, bottom right, bottom left run clockwise on a screen whose y runs down.
    const double area = cv::contourArea(outline, true);
    if (area <= 0 || area > kMaxAreaInFrames * frame.area()) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (cv::norm(quad[i] - quad[(i + 1) % 4]) < kMinSidePixels) return false;
    }
    return true;
}

/// The bits in which two features differ, each 32 bytes long.
template <class Count>
int Distance(const uint64_t* a, const uint64_t* b, Count count) {
    return count(a[0] ^ b[0]) + count(a[1] ^ b[1]) + count(a[2] ^ b[2]) + count(a[3] ^ b[3]);
}

template <class Count>
void FindTwoNearest(const cv::Mat& frame, const cv::Mat& target, std::vector<std::vector<cv::DMatch>>& nearest,
                    Count count) {
    for (int query = 0; query < frame.rows; ++query) {
        const auto* feature = frame.ptr<uint64_t>(query);
        int best = INT_MAX, second = INT_MAX, bestIndex = -1, secondIndex = -1;
        for (int train = 0; train < target.rows; ++train) {
            const int distance = Distance(feature, target.ptr<uint64_t>(train), count);
            if (distance >= second) continue;
            if (distance < best) {
                second = best, secondIndex = bestIndex;
                best = distance, bestIndex = train;
            } else {
                second = distance, secondIndex = train;
            }
        }
        if (secondIndex < 0) continue;
        nearest[query] = {cv::DMatch(query, bestIndex, float(best)), cv::DMatch(query, secondIndex, float(second))};
    }
}

#if defined(__x86_64__)
__attribute__((target("popcnt"))) void FindTwoNearestCounting(const cv::Mat& frame, const cv::Mat& target,
                                                              std::vector<std::vector<cv::DMatch>>& nearest) {
    FindTwoNearest(frame, target, nearest, [](uint64_t bits) { return __builtin_popcountll(bits); });
}
#endif

/// For each of the frame's features, the two nearest of the target's. Comparing every pair is most of the tracker's
/// work, and the processor's own bit count does it several times faster than the library's general matcher.
std::vector<std::vector<cv::DMatch>> TwoNearest(const cv::Mat& frame, const cv::Mat& target) {
    std::vector<std::vector<cv::DMatch>> nearest(frame.rows);
    CV_Assert(frame.cols == 32 && target.cols == 32 && frame.isContinuous() && target.isContinuous());
#if defined(__x86_64__)
    if (__builtin_cpu_supports("popcnt")) {
        FindTwoNearestCounting(frame, target, nearest);
        return nearest;
    }
#endif
    FindTwoNearest(frame, target, nearest, [](uint64_t bits) { return std::popcount(bits); });
    return nearest;
}

/// Where, to a fraction of a pixel, the peak at `at` of a correlation lies: the top of a parabola through it and its
/// neighbours, in each direction.
cv::Point2f PeakOffset(const cv::Mat& fit, cv::Point at) {
    auto vertex = [](float before, float peak, float after) {
        const float curve = before - 2 * peak + after;
        return curve < 0 ? std::clamp(0.5f * (before - after) / curve, -0.5f, 0.5f) : 0.0f;
    };
    return {vertex(fit.at<float>(at.y, at.x - 1), fit.at<float>(at), fit.at<float>(at.y, at.x + 1)),
            vertex(fit.at<float>(at.y - 1, at.x), fit.at<float>(at), fit.at<float>(at.y + 1, at.x))};
}

}  // namespace

struct ImageTargetTracker::Learned {
    struct Target {
        ImageTargetModel model;
        std::vector<cv::Point2f> points;  ///< of the learnt features, in the picture's own pixels
        cv::Mat descriptors;
        struct View {
            cv::Mat picture;                   ///< at one of the refining widths
            std::vector<cv::Point2f> corners;  ///< its sharpest corners, each well inside it
            cv::Matx33d scale;                 ///< from the picture's own pixels to this view's
        };
        std::vector<View> refineViews;        ///< the widest first
        std::optional<cv::Matx33d> lastSeen;  ///< where the previous frame showed it, picture to frame
    };

    std::vector<Target> targets;
    cv::Ptr<cv::ORB> frameDetector = Detector(kFeaturesPerFrame);

    void Learn(ImageTargetModel model);
    std::optional<cv::Matx33d> Find(const Target& target, const std::vector<cv::KeyPoint>& keys,
                                    const cv::Mat& descriptors, cv::Size frame);
    std::optional<cv::Matx33d> Refine(const Target& target, const cv::Mat& frame, const cv::Matx33d& found, int reach);
    static const Target::View& ViewFor(const Target& target, const cv::Matx33d& placement);
    TargetSighting Sighting(const Target& target, const cv::Matx33d& homography, const CameraLens& lens) const;
};

void ImageTargetTracker::Learned::Learn(ImageTargetModel model) {
    Target target;
    const cv::Mat picture(model.Height, model.Width, CV_8UC1, model.Grey.data());
    const cv::Ptr<cv::ORB> detector = Detector(kFeaturesPerLearntWidth);
    for (const int width : kLearntWidths) {
        const cv::Mat view = Resized(picture, width);
        const float back = static_cast<float>(picture.cols) / view.cols;
        std::vector<cv::KeyPoint> keys;
        cv::Mat descriptors;
        detector->detectAndCompute(view, cv::noArray(), keys, descriptors);
        for (const cv::KeyPoint& key : keys)
            target.points.push_back((key.pt + cv::Point2f(0.5f, 0.5f)) * back - cv::Point2f(0.5f, 0.5f));
        target.descriptors.push_back(descriptors);
    }
    for (const int width : kRefineWidths) {
        Target::View view{.picture = Resized(picture, width)};
        const double scale = static_cast<double>(view.picture.cols) / picture.cols;
        view.scale = {scale, 0, 0.5 * scale - 0.5, 0, scale, 0.5 * scale - 0.5, 0, 0, 1};
        std::vector<cv::Point2f> corners;
        cv::goodFeaturesToTrack(view.picture, corners, kRefineCorners, 0.02, kRefineSpacing * width / kRefineWidths[0]);
        const cv::Rect inside(kPatchHalf, kPatchHalf, view.picture.cols - 2 * kPatchHalf,
                              view.picture.rows - 2 * kPatchHalf);
        for (const cv::Point2f& corner : corners) {
            if (inside.contains(corner)) view.corners.push_back(corner);
        }
        target.refineViews.push_back(std::move(view));
    }
    target.model = std::move(model);
    targets.push_back(std::move(target));
}

std::optional<cv::Matx33d> ImageTargetTracker::Learned::Find(const Target& target,
                                                             const std::vector<cv::KeyPoint>& keys,
                                                             const cv::Mat& descriptors, cv::Size frame) {
    const std::vector<std::vector<cv::DMatch>> nearest = TwoNearest(descriptors, target.descriptors);
    std::vector<cv::Point2f> from, to;
    for (const std::vector<cv::DMatch>& pair : nearest) {
        if (pair.size() < 2 || pair[0].distance >= kRatio * pair[1].distance) continue;
        from.push_back(target.points[pair[0].trainIdx]);
        to.push_back(keys[pair[0].queryIdx].pt);
    }
    if (static_cast<int>(from.size()) < kMinInliers) return std::nullopt;
    std::vector<uchar> agree;
    const cv::Mat homography = cv::findHomography(from, to, cv::RANSAC, kRansacPixels, agree, kRansacRounds, 0.995);
    if (homography.empty() || cv::countNonZero(agree) < kMinInliers) return std::nullopt;
    const cv::Matx33d placed(homography);
    const cv::Size2f size(static_cast<float>(target.model.Width), static_cast<float>(target.model.Height));
    if (!Plausible(Corners(placed, size), frame)) return std::nullopt;
    return placed;
}

/// The refining view that is nearest in width to the target as the frame shows it, so that looking at the frame
/// head-on neither blurs it much nor throws much of it away.
const ImageTargetTracker::Learned::Target::View& ImageTargetTracker::Learned::ViewFor(const Target& target,
                                                                                      const cv::Matx33d& placement) {
    const std::array<cv::Point2f, 4> quad =
        Corners(placement, {static_cast<float>(target.model.Width), static_cast<float>(target.model.Height)});
    const double shown = (cv::norm(quad[1] - quad[0]) + cv::norm(quad[2] - quad[3])) / 2;
    const Target::View* nearest = &target.refineViews.front();
    for (const Target::View& view : target.refineViews) {
        if (std::abs(std::log(view.picture.cols / shown)) < std::abs(std::log(nearest->picture.cols / shown))) {
            nearest = &view;
        }
    }
    return *nearest;
}

/// Looks at the frame through the placement found so far, so that the print appears head-on, and finds each of the
/// picture's corners there to a fraction of a pixel: the correction that this gives is far finer than the fit of the
/// features, above all at a steep angle. Nothing when too few corners are where they should be: then the features
/// agreed by chance, or the print is mostly hidden.
std::optional<cv::Matx33d> ImageTargetTracker::Learned::Refine(const Target& target, const cv::Mat& frame,
                                                               const cv::Matx33d& found, int reach) {
    const Target::View& view = ViewFor(target, found);
    const cv::Matx33d& scale = view.scale;
    cv::Mat headOn;
    cv::warpPerspective(frame, headOn, cv::Mat(scale * found.inv()), view.picture.size(), cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, 0);
    std::vector<cv::Point2f> from, to;
    cv::Mat fit;
    for (const cv::Point2f& corner : view.corners) {
        const cv::Point origin(cvRound(corner.x) - kPatchHalf, cvRound(corner.y) - kPatchHalf);
        const cv::Rect patch(origin, cv::Size(2 * kPatchHalf + 1, 2 * kPatchHalf + 1));
        const cv::Rect around(origin - cv::Point(reach, reach), patch.size() + cv::Size(2 * reach, 2 * reach));
        if ((around & cv::Rect({}, headOn.size())) != around) continue;
        cv::matchTemplate(headOn(around), view.picture(patch), fit, cv::TM_CCOEFF_NORMED);
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(fit, nullptr, &best, nullptr, &at);
        if (best < kMinLikeness || at.x == 0 || at.y == 0 || at.x == fit.cols - 1 || at.y == fit.rows - 1) continue;
        from.push_back(corner);
        to.push_back(corner + cv::Point2f(at - cv::Point(reach, reach)) + PeakOffset(fit, at));
    }
    if (static_cast<int>(from.size()) < kMinRefineInliers) return std::nullopt;
    std::vector<uchar> agree;
    const cv::Mat correction = cv::findHomography(from, to, cv::RANSAC, kRefineRansacPixels, agree);
    if (correction.empty() || cv::countNonZero(agree) < kMinRefineInliers) return std::nullopt;
    return found * scale.inv() * cv::Matx33d(correction) * scale;
}

TargetSighting ImageTargetTracker::Learned::Sighting(const Target& target, const cv::Matx33d& homography,
                                                     const CameraLens& lens) const {
    TargetSighting sighting;
    sighting.Name = target.model.Name;
    const cv::Size2f size(static_cast<float>(target.model.Width), static_cast<float>(target.model.Height));
    const std::array<cv::Point2f, 4> corners = Corners(homography, size);
    for (size_t i = 0; i < 4; ++i) sighting.Corners[i] = {corners[i].x, corners[i].y};

    const float halfWidth = target.model.WidthMetres / 2;
    const float halfHeight = halfWidth * size.height / size.width;
    const std::vector<cv::Point3f> print = {{-halfWidth, -halfHeight, 0},
                                            {halfWidth, -halfHeight, 0},
                                            {halfWidth, halfHeight, 0},
                                            {-halfWidth, halfHeight, 0}};
    const cv::Matx33d camera(lens.Fx, 0, lens.Cx, 0, lens.Fy, lens.Cy, 0, 0, 1);
    cv::Vec3d rotation, translation;
    cv::solvePnP(print, std::vector<cv::Point2f>(corners.begin(), corners.end()), camera, cv::noArray(), rotation,
                 translation, false, cv::SOLVEPNP_IPPE);
    cv::Matx33d matrix;
    cv::Rodrigues(rotation, matrix);
    for (int i = 0; i < 9; ++i) sighting.Rotation[i] = static_cast<float>(matrix.val[i]);
    for (int i = 0; i < 3; ++i) sighting.Translation[i] = static_cast<float>(translation[i]);
    return sighting;
}

ImageTargetTracker::ImageTargetTracker(std::vector<ImageTargetModel> targets) : learned_(std::make_unique<Learned>()) {
    // The library would share each step out among all the cores, which takes them from the game's drawing (done by
    // the processor here) for little gain: the tracker has a thread of its own and keeps up at one core.
    cv::setNumThreads(1);
    for (ImageTargetModel& target : targets) {
        if (target.Width > 0 && target.Height > 0 && target.Grey.size() == size_t(target.Width) * target.Height) {
            learned_->Learn(std::move(target));
        }
    }
}

ImageTargetTracker::~ImageTargetTracker() = default;

std::vector<TargetSighting> ImageTargetTracker::Track(const CameraFrame& frame, const CameraLens& lens) {
    std::vector<TargetSighting> sightings;
    if (frame.Width <= 0 || frame.Height <= 0 || frame.Grey.size() != size_t(frame.Width) * frame.Height) {
        return sightings;
    }
    // A lens that nobody measured: a common webcam's, some 53 degrees across.
    CameraLens used = lens;
    if (used.Fx <= 0 || used.Fy <= 0) {
        used = {float(frame.Width), float(frame.Width), frame.Width / 2.0f, frame.Height / 2.0f};
    }
    const cv::Mat grey(frame.Height, frame.Width, CV_8UC1, const_cast<uint8_t*>(frame.Grey.data()));
    // A target seen in the previous frame is looked for close to where it was, which costs a few milliseconds; only
    // the others need the frame's features, which cost most of a frame's time.
    std::vector<cv::KeyPoint> keys;
    cv::Mat descriptors;
    bool described = false;
    for (Learned::Target& target : learned_->targets) {
        std::optional<cv::Matx33d> near;
        if (target.lastSeen) near = learned_->Refine(target, grey, *target.lastSeen, kFollowReach);
        if (!near) {
            if (!std::exchange(described, true)) {
                learned_->frameDetector->detectAndCompute(grey, cv::noArray(), keys, descriptors);
            }
            if (descriptors.rows >= kMinInliers && !target.descriptors.empty()) {
                if (const std::optional<cv::Matx33d> found = learned_->Find(target, keys, descriptors, grey.size())) {
                    near = learned_->Refine(target, grey, *found, kFirstReach);
                }
            }
        }
        target.lastSeen.reset();
        if (!near) continue;
        const cv::Matx33d best = learned_->Refine(target, grey, *near, kSecondReach).value_or(*near);
        const cv::Size2f size(static_cast<float>(target.model.Width), static_cast<float>(target.model.Height));
        if (!Plausible(Corners(best, size), grey.size())) continue;
        target.lastSeen = best;
        sightings.push_back(learned_->Sighting(target, best, used));
    }
    return sightings;
}

}  // namespace hoplark
