#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/camera/CameraFrame.h"
#include "platform/camera/CameraSource.h"

namespace hoplark {

/// The QR code of a text as an encoder of its own draws it, not ours: as printed on a card.
Bitmap PrintedCode(const std::string& text, const std::filesystem::path& folder);

/// How a camera held over a picture on a grey table sees it.
struct Shot {
    float tiltDegrees = 0;  ///< the picture turned away about its horizontal axis
    float turnDegrees = 0;  ///< and about the camera's axis
    float side = 0.55f;     ///< of the frame's height that the upright picture would fill
    int blurRadius = 0;     ///< of a box blur, in pixels
    int noise = 0;          ///< greys up to this much brighter or darker, at random
    int width = 640, height = 480;
};
/// `picture`'s rows run from the bottom up.
CameraFrame Photograph(const Bitmap& picture, const Shot& shot);
/// The same in colour, on a table of this colour, without blur or noise: for a film or a picture to show the game.
Bitmap PhotographInColour(const Bitmap& picture, const Shot& shot, Pixel table);

/// A camera whose frames the test hands in, for `CameraChoice::open`; the feed outlives every camera opened on it.
struct SharedFeed : CameraSource {
    explicit SharedFeed(std::shared_ptr<FrameFeed> feed) : feed(std::move(feed)) {}
    std::shared_ptr<const CameraFrame> Latest() const override { return feed->Latest(); }
    std::string Failure() const override { return feed->Failure(); }
    std::shared_ptr<FrameFeed> feed;
};

/// A condition for `RunUntil` that first shows the camera `frame` anew and leaves a decoding thread a few milliseconds
/// of real time.
std::function<bool()> HeldUp(std::shared_ptr<FrameFeed> feed, CameraFrame frame, std::function<bool()> condition);

}  // namespace hoplark
