/*
 * Writes equal-sized bitmaps as one animated GIF through giflib. Write checks the frames and works
 * out palette size and delay once, then puts the screen, the optional loop block and the frames in
 * the order the format demands. Output goes to a neighbouring ".part" file held by OpenGif, which
 * is renamed only after a successful close, so a failure while encoding leaves an earlier file of
 * that name as it was.
 */
#include "platform/gif/GifWriter.h"

#include <gif_lib.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace hoplark {
namespace {

constexpr int kMaxRepeat = 0xFFFF;

[[noreturn]] void Fail(const std::filesystem::path& file, int error) {
    throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), GifErrorString(error)));
}

/// Closes the file, if the writer still has it open, and takes a half-written file away.
class OpenGif {
public:
    explicit OpenGif(const std::filesystem::path& file) : file_(file) {
        int error = 0;
        gif_ = EGifOpenFileName(file.c_str(), false, &error);
        if (!gif_) Fail(file, error);
        // The loop count and frame delays are extensions, which belong to GIF89a, so that version
        // is chosen before anything is written.
        EGifSetGifVersion(gif_, true);
    }
    ~OpenGif() {
        // Null after Close, so the clean-up below runs only when an exception cut the writing
        // short.
        if (!gif_) return;
        int error = 0;
        EGifCloseFile(gif_, &error);
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
    OpenGif(const OpenGif&) = delete;
    OpenGif& operator=(const OpenGif&) = delete;

    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }
    void Check(int result) const {
        if (result == GIF_ERROR) Fail(file_, gif_->Error);
    }
    void Close() {
        int error = 0;
        // Given up first, so that the destructor does not close the file a second time when Fail
        // throws below.
        GifFileType* gif = std::exchange(gif_, nullptr);
        if (EGifCloseFile(gif, &error) == GIF_ERROR) {
            std::error_code ignored;
            std::filesystem::remove(file_, ignored);
            Fail(file_, error);
        }
    }

private:
    std::filesystem::path file_;
    GifFileType* gif_ = nullptr;
};

void PutRepeat(const OpenGif& gif, int repeat) {
    // Without a loop block the film plays once, which is what kPlayOnce asks for.
    if (repeat < 0) return;
    static unsigned char kName[] = "NETSCAPE2.0";
    const int times = std::min(repeat, kMaxRepeat);
    // The block's id 1, then the count with its low byte first: 300 is 0x012C and gives 44, 1. Two
    // bytes hold no more than 65535, hence the cap.
    unsigned char loop[] = {1, static_cast<unsigned char>(times & 0xFF), static_cast<unsigned char>(times >> 8)};
    gif.Check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
    gif.Check(EGifPutExtensionBlock(gif.get(), sizeof(kName) - 1, kName));
    gif.Check(EGifPutExtensionBlock(gif.get(), sizeof(loop), loop));
    gif.Check(EGifPutExtensionTrailer(gif.get()));
}

void PutFrame(const OpenGif& gif, const Bitmap& frame, int colours, int delay) {
    const int width = frame.Width(), height = frame.Height();
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    // GIF rows run from the top down.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bitmap row 0 is the bottom one: with a height of 3, GIF row 0 reads bitmap row 2.
            const Pixel& pixel = frame.At(x, height - 1 - y);
            const size_t at = static_cast<size_t>(y) * width + x;
            red[at] = pixel.r;
            green[at] = pixel.g;
            blue[at] = pixel.b;
        }
    }
    std::vector<GifColorType> palette(colours);
    // giflib may lower `size` to the number of colours it found. The map below still takes
    // `colours`, because GifMakeMapObject accepts only powers of two.
    int size = colours;
    gif.Check(
        GifQuantizeBuffer(width, height, &size, red.data(), green.data(), blue.data(), indices.data(), palette.data()));

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    // A control block applies to the image after it, so it must precede the image descriptor.
    gif.Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));

    ColorMapObject* map = GifMakeMapObject(colours, palette.data());
    if (!map) throw std::bad_alloc();
    const int result = EGifPutImageDesc(gif.get(), 0, 0, width, height, false, map);
    // giflib keeps its own copy of the map. This one is freed before Check, which may throw.
    GifFreeMapObject(map);
    gif.Check(result);
    for (int y = 0; y < height; ++y) {
        gif.Check(EGifPutLine(gif.get(), indices.data() + static_cast<size_t>(y) * width, width));
    }
}

}  // namespace

void GifWriter::Write(const std::filesystem::path& file, const std::vector<Bitmap>& frames) const {
    if (frames.empty()) throw std::runtime_error("a GIF needs at least one frame");
    const int width = frames.front().Width(), height = frames.front().Height();
    if (std::ranges::any_of(frames, [&](const Bitmap& frame) {
            return frame.Width() != width || frame.Height() != height || frame.IsEmpty();
        })) {
        throw std::runtime_error("the frames of a GIF must all be of one size");
    }
    // Rounds up to a power of two: 100 has a log2 of about 6.64, so it takes 7 bits and gives 128
    // colours. 300 would take 9 bits and is held at 8, or 256 colours.
    const int colours = 1 << std::clamp(static_cast<int>(std::ceil(std::log2(std::max(Colours, 2)))), 1, 8);
    // 0.1 seconds becomes 10 hundredths; 0.004 rounds to 0 and is raised to 1.
    const int delay = std::max(1, static_cast<int>(std::lround(FrameSeconds * 100)));

    std::filesystem::path part = file;
    part += ".part";
    OpenGif gif(part);
    gif.Check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, nullptr));
    PutRepeat(gif, Repeat);
    for (const Bitmap& frame : frames) PutFrame(gif, frame, colours, delay);
    // Closing writes the end of the file and can still fail, so the rename must wait for it.
    gif.Close();
    std::filesystem::rename(part, file);
}

}  // namespace hoplark
