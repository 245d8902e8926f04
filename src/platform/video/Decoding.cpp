/*
 * Gives FFmpeg's objects owners that free them, and scales decoded pictures into RGBA bitmaps or
 * grey rows. PictureConverter keeps one scaler for each kind of output, so that calls with the
 * same sizes and source format reuse it.
 */
#include "platform/video/Decoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace hoplark::Decoding {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The library takes the pointer's address in order to null it; here that touches only the
// parameter's own copy.
void FormatCloser::operator()(AVFormatContext* format) const {
    avformat_close_input(&format);
}
void CodecFreer::operator()(AVCodecContext* codec) const {
    avcodec_free_context(&codec);
}
void FrameFreer::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}
void PacketFreer::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}
void ScalerFreer::operator()(SwsContext* scaler) const {
    sws_freeContext(scaler);
}

Frame NewFrame() {
    return Frame(av_frame_alloc());
}

Packet NewPacket() {
    return Packet(av_packet_alloc());
}

bool PictureConverter::ToColour(const AVFrame& decoded, int width, int height, Bitmap& into) {
    const auto source = static_cast<AVPixelFormat>(decoded.format);
    // The library either returns the scaler handed in or frees it and makes another, so the owner
    // must release it first: reset would otherwise free the very scaler it is given. On failure
    // the old one is gone too and the owner is left empty.
    toColour_.reset(sws_getCachedContext(toColour_.release(), decoded.width, decoded.height, source, width, height,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!toColour_) return false;
    into = Bitmap(width, height);
    // The rows are written from the last row of the bitmap upwards, which turns them bottom-up.
    uint8_t* rows[4] = {reinterpret_cast<uint8_t*>(into.Data() + static_cast<size_t>(height - 1) * width)};
    // At 4 by 3, the top row goes to pixel 8, and the stride of -16 bytes puts the next at pixel 4
    // and the last at pixel 0.
    const int stride[4] = {-4 * width};
    sws_scale(toColour_.get(), decoded.data, decoded.linesize, 0, decoded.height, rows, stride);
    return true;
}

bool PictureConverter::ToGrey(const AVFrame& decoded, int width, int height, uint8_t* rows) {
    const auto source = static_cast<AVPixelFormat>(decoded.format);
    toGrey_.reset(sws_getCachedContext(toGrey_.release(), decoded.width, decoded.height, source, width, height,
                                       AV_PIX_FMT_GRAY8, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!toGrey_) return false;
    uint8_t* planes[4] = {rows};
    const int stride[4] = {width};
    sws_scale(toGrey_.get(), decoded.data, decoded.linesize, 0, decoded.height, planes, stride);
    return true;
}

}  // namespace hoplark::Decoding
