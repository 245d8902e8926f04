#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace hoplark {

/// What every reader of films and cameras needs around the decoding libraries: their error texts, owners that free
/// what they allocate, and the turning of decoded pictures into bitmaps.
namespace Decoding {

std::string ErrorText(int code);

struct FormatCloser {
    void operator()(AVFormatContext* format) const;
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const;
};
struct FrameFreer {
    void operator()(AVFrame* frame) const;
};
struct PacketFreer {
    void operator()(AVPacket* packet) const;
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const;
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

Frame NewFrame();
Packet NewPacket();

/// Turns decoded pictures of any format into colour or grey, scaled, keeping its scalers while the sizes stay.
class PictureConverter {
public:
    /// False when the picture's format cannot be converted.
    bool ToColour(const AVFrame& decoded, int width, int height, Bitmap& into);
    /// `rows` holds width * height bytes, the top row first.
    bool ToGrey(const AVFrame& decoded, int width, int height, uint8_t* rows);

private:
    std::unique_ptr<SwsContext, ScalerFreer> toColour_;
    std::unique_ptr<SwsContext, ScalerFreer> toGrey_;
};

}  // namespace Decoding
}  // namespace hoplark
