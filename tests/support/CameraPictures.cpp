/*
 * Produces the frames a camera would deliver of a picture lying on a table, so that decoding can
 * be tested without a camera. `PrintedCode` has an external program draw a QR code,
 * `ProjectPicture` finds for each pixel of the frame the point of the picture it sees, and the two
 * photograph functions write these points over a plain table. `HeldUp` then keeps feeding such a
 * frame to a camera while a test waits. Grey frames have their top row first and bitmaps their
 * bottom row first, which is why only the colour version turns the rows over.
 */
#include "support/CameraPictures.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/math/Math.h"

namespace hoplark {
namespace {

constexpr uint8_t kTable = 140;
// Half the frame's height over the focal length is 0.5 / 1.2, an angle of about 22.6 degrees on
// each side of the axis.
constexpr float kFocalOfHeight = 1.2f;  ///< a lens some 45 degrees high
// The value does not change the result: the picture's size is scaled with the distance, so only
// `side` decides how much of the frame it fills.
constexpr float kDistance = 1;

// Blurs along the rows into `pass` and then along the columns back into `grey`, so neither step
// reads a value it has already overwritten. At the edges the window shrinks and the sum is divided
// by the pixels really counted, so borders do not darken. With radius 1 the row 0, 90, 30 becomes
// 45, 40, 60.
std::vector<uint8_t> BoxBlur(std::vector<uint8_t> grey, int width, int height, int radius) {
    if (radius <= 0) return grey;
    std::vector<uint8_t> pass(grey.size());
    const auto blurLine = [&](auto at, int length, auto put) {
        for (int i = 0; i < length; ++i) {
            int sum = 0, count = 0;
            for (int k = std::max(0, i - radius); k <= std::min(length - 1, i + radius); ++k) sum += at(k), ++count;
            put(i, static_cast<uint8_t>(sum / count));
        }
    };
    for (int y = 0; y < height; ++y) {
        blurLine([&](int x) { return grey[static_cast<size_t>(y) * width + x]; }, width,
                 [&](int x, uint8_t v) { pass[static_cast<size_t>(y) * width + x] = v; });
    }
    for (int x = 0; x < width; ++x) {
        blurLine([&](int y) { return pass[static_cast<size_t>(y) * width + x]; }, height,
                 [&](int y, uint8_t v) { grey[static_cast<size_t>(y) * width + x] = v; });
    }
    return grey;
}

}  // namespace

Bitmap PrintedCode(const std::string& text, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "printed-code.png";
    // Each module is drawn six pixels wide with a margin of four modules, so the smallest code, 21
    // modules across, gives a picture of (21 + 8) * 6 = 174 pixels.
    const std::string command = fmt::format("qrencode -s 6 -m 4 -o '{}' '{}'", file.string(), text);
    // The file name is the same for each call, so going on after a failure could read the code
    // drawn by an earlier one.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("qrencode could not draw the code");
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<Bitmap> picture = Bitmap::Decode(bytes.str());
    if (!picture) throw std::runtime_error("the code's picture does not read");
    return std::move(*picture);
}

namespace {

/// Calls `seen(x, y, pixel)` for each pixel of the frame, its rows from the top down, that shows the picture.
template <class Seen>
void ProjectPicture(const Bitmap& picture, const Shot& shot, Seen&& seen) {
    // The picture lies on a plane a unit in front of a pinhole camera, turned by the two angles; each pixel of the
    // frame looks along its ray to where it meets the plane.
    const float focal = kFocalOfHeight * static_cast<float>(shot.height);
    const float tilt = Radians(shot.tiltDegrees), turn = Radians(shot.turnDegrees);
    // `across` and `up` are the picture's own axes in camera space, where z points away from the
    // camera. The turn rotates both within the frame; the tilt then leans `up` towards z, so a
    // positive tilt moves the top edge farther away.
    const Vec3 across{std::cos(turn), std::sin(turn), 0};
    const Vec3 upright{-std::sin(turn), std::cos(turn), 0};
    const Vec3 up = upright * std::cos(tilt) + Vec3{0, 0, 1} * std::sin(tilt);
    const Vec3 normal = glm::cross(across, up);
    const Vec3 centre{0, 0, kDistance};
    // Half the picture's side on the plane. With the default 0.55 and a height of 480 the side
    // covers 264 pixels, and 264 / 576 / 2 is about 0.23.
    const float half = shot.side * static_cast<float>(shot.height) / focal * kDistance / 2;

    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Vec3 ray{(static_cast<float>(x) - shot.width / 2.f) / focal,
                           (shot.height / 2.f - static_cast<float>(y)) / focal, 1};
            // The factor by which the ray has to be lengthened to meet the plane; zero or less
            // would mean a meeting point not in front of the camera.
            const float t = glm::dot(centre, normal) / glm::dot(ray, normal);
            const Vec3 onPlane = ray * t - centre;
            // Maps -half..half to 0..1. Values of 1 and above are skipped below, which keeps the
            // pixel index inside the picture; `v` grows upwards, like the bitmap's rows.
            const float u = (glm::dot(onPlane, across) / half + 1) / 2;
            const float v = (glm::dot(onPlane, up) / half + 1) / 2;
            if (t <= 0 || u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            seen(x, y,
                 picture.At(static_cast<int>(u * static_cast<float>(picture.Width())),
                            static_cast<int>(v * static_cast<float>(picture.Height()))));
        }
    }
}

}  // namespace

CameraFrame Photograph(const Bitmap& picture, const Shot& shot) {
    std::vector<uint8_t> grey(static_cast<size_t>(shot.width) * shot.height, kTable);
    ProjectPicture(picture, shot, [&](int x, int y, const Pixel& seen) {
        grey[static_cast<size_t>(y) * shot.width + x] = static_cast<uint8_t>((seen.r + seen.g + seen.b) / 3);
    });
    // The blur comes before the noise, so it softens the picture and its border with the table
    // while the grain stays sharp, pixel by pixel.
    grey = BoxBlur(std::move(grey), shot.width, shot.height, shot.blurRadius);
    if (shot.noise > 0) {
        // The fixed seed gives the same grain for the same shot on each run, so a failure can be
        // repeated.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> grain(-shot.noise, shot.noise);
        // The sum is an int and is clamped before it is narrowed: 250 + 20 becomes 255, where a
        // plain cast would wrap to 14.
        for (uint8_t& value : grey) value = static_cast<uint8_t>(std::clamp(value + grain(random), 0, 255));
    }
    return CameraFrame::FromGrey(shot.width, shot.height, std::move(grey), 0);
}

Bitmap PhotographInColour(const Bitmap& picture, const Shot& shot, Pixel table) {
    Bitmap view(shot.width, shot.height, table);
    ProjectPicture(picture, shot, [&](int x, int y, const Pixel& seen) {
        // Half or more transparent pixels leave the table visible. The grey version ignores alpha
        // and takes the colour as it is.
        if (seen.a > 128) view.At(x, shot.height - 1 - y) = {seen.r, seen.g, seen.b, 255};
    });
    return view;
}

std::function<bool()> HeldUp(std::shared_ptr<FrameFeed> feed, CameraFrame frame, std::function<bool()> condition) {
    // The closure keeps its own frame and shares the feed, so it can outlive the caller's
    // variables and push the same frame on each call.
    return [feed = std::move(feed), frame = std::move(frame), condition = std::move(condition)] {
        feed->Push(frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    };
}

}  // namespace hoplark
