/*
 * Mirrors textures on the graphics chip and gives them frames to be drawn into. Bind, DrawInto,
 * Resolve and ReadFrom start with Updated, which creates or resizes the copy, sends changed rows
 * and leaves the texture bound. FrameOf then makes a plain or multisampled frame when one is first
 * needed. Sending rows or drawing marks the mipmaps stale, and the next Bind that wants them
 * rebuilds them.
 */
#include "engine/render/gpu/GpuTextures.h"

#include <GLES3/gl3.h>

namespace hoplark {
namespace {

// Multiplies a copy, so the texture's own pixels stay as they were. The range must not be empty,
// and the 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255, or 100.
void SendRows(const Bitmap& pixels, int from, int to) {
    std::vector<Pixel> rows(&pixels.At(0, from),
                            &pixels.At(0, from) + static_cast<ptrdiff_t>(to - from) * pixels.Width());
    for (Pixel& pixel : rows) {
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, pixels.Width(), to - from, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
}

GlName AttachBuffer(GLenum attachment, GLenum format, int samples, glm::ivec2 size) {
    GlName buffer(glGenRenderbuffers, glDeleteRenderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace

GpuTextures::Copy& GpuTextures::Updated(const Asset<Texture>& texture) {
    Copy& copy = copies_[texture.get()];
    const glm::ivec2 size(texture->Width(), texture->Height());
    auto [from, to] = texture->TakeChangedRows();
    if (copy.source.expired() || copy.size != size) {
        // Replacing the whole copy also drops its frames, which were attached to the old texture
        // name and had the old size.
        copy = {texture, GlName(glGenTextures, glDeleteTextures), size};
        glBindTexture(GL_TEXTURE_2D, copy.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        from = 0;
        to = size.y;
    }
    glBindTexture(GL_TEXTURE_2D, copy.name);
    if (from < to && size.x > 0) {
        SendRows(texture->Pixels(), from, to);
        copy.mipmapsStale = true;
        texture->LetGoOfPixels();
    }
    return copy;
}

void GpuTextures::Bind(const Asset<Texture>& texture, TextureWrap wrap) {
    Copy& copy = Updated(texture);
    // The flag is cleared only if mipmaps are wanted, so turning them on later still builds them.
    if (texture->Mipmaps && std::exchange(copy.mipmapsStale, false)) glGenerateMipmap(GL_TEXTURE_2D);

    // One level at a time: blending two would double the cost of every pixel where Mesa draws in software.
    const GLint filter = texture->Filter == TextureFilter::Smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture->Mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

unsigned GpuTextures::FrameOf(Copy& copy, int samples) {
    const bool smooth = samples > 1;
    if (smooth && copy.smoothSamples != samples) copy.smooth = {};
    Surface& surface = smooth ? copy.smooth : copy.plain;
    // A kept frame is returned unbound, while a new one below ends up bound for both reading and
    // drawing, so callers bind the result themselves.
    if (surface.frame) return surface.frame;

    surface.frame = GlName(glGenFramebuffers, glDeleteFramebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, surface.frame);
    if (smooth) {
        copy.smoothSamples = samples;
        surface.colour = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, copy.size);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.name, 0);
    }
    surface.depth = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, smooth ? samples : 0, copy.size);
    if (smooth) {
        // New multisampled storage holds undefined colours. The scissor test would limit the clear
        // to its box, hence it is off.
        constexpr std::array<float, 4> kClear{};
        glDisable(GL_SCISSOR_TEST);
        glClearBufferfv(GL_COLOR, 0, kClear.data());
    }
    return surface.frame;
}

void GpuTextures::DrawInto(const Asset<Texture>& texture, int samples) {
    Copy& copy = Updated(texture);
    copy.mipmapsStale = true;
    glBindFramebuffer(GL_FRAMEBUFFER, FrameOf(copy, samples));
}

void GpuTextures::Resolve(const Asset<Texture>& texture) {
    Copy& copy = Updated(texture);
    // Needs an earlier DrawInto with several samples, which made the frame that is read. Making
    // the plain frame binds both targets, so the read side is bound last.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FrameOf(copy, 0));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.smooth.frame);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, copy.size.x, copy.size.y, 0, 0, copy.size.x, copy.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GpuTextures::ReadFrom(const Asset<Texture>& texture) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FrameOf(Updated(texture), 0));
}

void GpuTextures::Sweep() {
    std::erase_if(copies_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace hoplark
