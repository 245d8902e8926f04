/*
 * Builds a data set file from NAME=PICTURE:WIDTH arguments. Each becomes a target with a grey
 * picture and a width in metres, and the set is written only after all of them have succeeded, so
 * a bad argument stops the program before it writes. Wrong usage exits with 2, a failure with 1.
 */
#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "platform/Files.h"
#include "platform/camera/CameraFrame.h"
#include "platform/vision/ImageTargetTracker.h"

// Makes a data set of image targets from their rendered pictures:
//   hoplark-dataset SET.xml NAME=PICTURE.png:PRINTED_WIDTH_IN_MILLIMETRES...
namespace hoplark {
namespace {

// Splits at the first '=' and the last ':', so the path may contain both: "logo=a:b.png:210" gives
// the name "logo", the path "a:b.png" and 0.21 metres.
ImageTargetModel TargetFrom(std::string_view argument) {
    const size_t equals = argument.find('=');
    const size_t colon = argument.rfind(':');
    if (equals == std::string_view::npos || colon == std::string_view::npos || colon < equals) {
        throw std::invalid_argument(fmt::format("'{}' is not NAME=PICTURE:WIDTH", argument));
    }
    ImageTargetModel target;
    target.Name = argument.substr(0, equals);
    const std::string_view width = argument.substr(colon + 1);
    float millimetres = 0;
    // The result is not looked at: text that is no number leaves the 0, which the check below
    // refuses. Reading stops at the first character that does not fit, so "210mm" counts as 210.
    std::from_chars(width.data(), width.data() + width.size(), millimetres);
    target.WidthMetres = millimetres / 1000;
    const std::string picturePath(argument.substr(equals + 1, colon - equals - 1));
    std::optional<Bitmap> picture = Bitmap::Decode(Files::Read(picturePath));
    // Written as a negation so that a NaN is refused along with zero and negative widths.
    if (!picture || !(target.WidthMetres > 0)) {
        throw std::invalid_argument(fmt::format("'{}' names no picture or no printed width", argument));
    }
    // The picture is moved away here, so the size is read from the grey frame.
    CameraFrame grey = CameraFrame::FromColour(std::move(*picture), 0);
    target.Width = grey.Width;
    target.Height = grey.Height;
    target.Grey = std::move(grey.Grey);
    return target;
}

}  // namespace
}  // namespace hoplark

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "usage: hoplark-dataset SET.xml NAME=PICTURE.png:PRINTED_WIDTH_IN_MILLIMETRES...\n");
        return 2;
    }
    try {
        std::vector<hoplark::ImageTargetModel> targets;
        for (int i = 2; i < argc; ++i) targets.push_back(hoplark::TargetFrom(argv[i]));
        hoplark::TargetDataSetFile::Write(argv[1], targets);
    } catch (const std::exception& error) {
        fmt::print(stderr, "hoplark-dataset: {}\n", error.what());
        return 1;
    }
    return 0;
}
