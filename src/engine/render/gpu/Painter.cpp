/*
 * Turns meshes and batches into driver calls, keeping the order they were given in. Batches pile
 * up in waiting_ while their picture, shading and depth test agree; a mesh, a new viewpoint or a
 * differing batch flushes them first. Batch tints and textures are premultiplied by alpha, so one
 * blend function, set once in the constructor, serves ordinary and additive batches. BeginSurface
 * picks the target, Look sets the area and view that the draws after it use, and ResolveSurface
 * ends multisampled drawing before the target is read.
 */
#include "engine/render/gpu/Painter.h"

#include <GLES3/gl3.h>

namespace hoplark {
namespace {

void Turn(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}

Color Premultiplied(Color colour) {
    const float alpha = Clamp01(colour.a);
    return {colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha};
}

/// The inverse transpose up to a positive factor, which unlike it exists for a flattened model too.
glm::mat3 NormalMatrix(const glm::mat3& m, bool mirrored) {
    // The columns are cross products of the model's axes. A scale of (2, 1, 1) gives (1, 2, 2),
    // which is the inverse transpose (0.5, 1, 1) times the determinant 2. Mirroring makes the
    // determinant negative, so the sign is turned back to keep normals facing outwards.
    return glm::mat3(Cross(m[1], m[2]), Cross(m[2], m[0]), Cross(m[0], m[1])) * (mirrored ? -1.f : 1.f);
}

}  // namespace

BatchDraw BatchDraw::From(const TriangleBatch& batch, const Mat4& transform, bool depthTested) {
    // The clip applies in the batch's own space, before the transform. The recursion relies on a
    // clipped batch carrying no Clip.
    if (batch.Clip) return From(batch.Clipped(), transform, depthTested);
    BatchDraw draw{batch.Picture, batch.Shading, depthTested, {}, batch.Indices};
    draw.Vertices.reserve(batch.Vertices.size());
    for (const BatchVertex& vertex : batch.Vertices) {
        const Color colour = Premultiplied(vertex.Tint);
        // An alpha of 0 makes the blend keep all of what lies beneath and add to it: red at alpha
        // 0.5 becomes (0.5, 0, 0, 0).
        draw.Vertices.push_back({Vec3(transform * Vec4(vertex.Position, 1)), vertex.Uv,
                                 ToPixel(batch.Additive ? colour.WithAlpha(0) : colour),
                                 Vec2(vertex.Threshold, vertex.Softness)});
    }
    return draw;
}

Painter::Painter()
    : batchLayout_(glGenVertexArrays, glDeleteVertexArrays),
      batchVertices_(glGenBuffers, glDeleteBuffers),
      batchIndices_(glGenBuffers, glDeleteBuffers) {
    using Vertex = BatchDraw::Vertex;
    glBindVertexArray(batchLayout_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVertices_);
    // The vertex array records this binding, so Flush can fill the index buffer after binding the
    // layout alone. The array buffer is not recorded and is bound again there.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndices_);
    PointAt(Attribute::Position, 3, sizeof(Vertex), offsetof(Vertex, Position));
    PointAt(Attribute::Uv, 2, sizeof(Vertex), offsetof(Vertex, Uv));
    PointAt(Attribute::Colour, 4, sizeof(Vertex), offsetof(Vertex, Colour));
    PointAt(Attribute::Extra, 2, sizeof(Vertex), offsetof(Vertex, Edge));

    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Painter::BeginPicture() {
    stats_ = {};
    textures_.Sweep();
    meshes_.Sweep();
}

const Asset<Texture>& Painter::ScreenTarget(int width, int height) {
    if (!screen_ || screen_->Size() != Vec2(width, height)) screen_ = Texture::MakeTarget(width, height);
    return screen_;
}

void Painter::BeginSurface(const Asset<Texture>& target, int samples) {
    textures_.DrawInto(target, samples);
    smoothTarget_ = samples > 1 ? target : nullptr;
    Look({Rect::Between(Vec2(0), target->Size())});
}

void Painter::ResolveSurface() {
    Flush();
    if (smoothTarget_) textures_.Resolve(std::exchange(smoothTarget_, nullptr));
}

void Painter::Look(const Viewpoint& viewpoint) {
    // What waits was meant for the old viewpoint, so it is drawn before that is replaced.
    Flush();
    viewpoint_ = viewpoint;
    const glm::ivec2 corner(viewpoint.Area.Min()), size(viewpoint.Area.Size());
    glViewport(corner.x, corner.y, size.x, size.y);
    glScissor(corner.x, corner.y, size.x, size.y);
}

void Painter::Clear(std::optional<Color> colour) {
    const Color value = Premultiplied(colour.value_or(Color::Clear()));
    glClearColor(value.r, value.g, value.b, value.a);
    // Clearing obeys the depth mask, which Flush leaves off, and ignores the viewport, hence the
    // scissor box that Look has set.
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void Painter::SetLight(Program& program, const Material& look) const {
    constexpr float kThinnestFog = 0.01f;
    const LightSettings& light = viewpoint_.Light;
    program.Set("eye", viewpoint_.Eye);
    program.Set("toSun", Vec4(Normalized(light.ToSun), 0));
    program.Set("sunlit", light.Sunlit);
    program.Set("shade", light.Shade);
    program.Set("rim", look.RimColor.value_or(light.Rim));
    program.Set("fog", light.Fog);
    // Sends the inverse of the fog's depth: 10 to 60 gives 0.02. Equal or reversed ends give 100
    // instead of a division by zero or a negative factor.
    program.Set("fogRange", Vec4(light.FogStart, 1 / std::max(light.FogEnd - light.FogStart, kThinnestFog), 0, 0));
}

void Painter::Draw(const MeshDraw& draw) {
    Flush();
    const Material& look = *draw.Look;
    const bool mirrored = glm::determinant(glm::mat3(draw.ToWorld)) < 0;

    Program& program = shaders_.For(look, viewpoint_.Light.Fog.a > 0);
    program.Use();
    SetLight(program, look);
    program.Set("toClip", viewpoint_.ToClip);
    program.Set("toWorld", draw.ToWorld);
    program.Set("normalToWorld", NormalMatrix(glm::mat3(draw.ToWorld), mirrored));
    program.Set("tint", look.Tint);
    program.Set("wash", draw.Wash);
    program.Set("tiling", Vec4(look.Tiling, look.Offset));
    program.Set("emission", look.Emission);
    program.Set("finish", Vec4(look.Gloss, look.Blend != MaterialBlend::Additive, 0, 0));
    if (look.Picture) textures_.Bind(look.Picture, look.Repeat ? TextureWrap::Repeat : TextureWrap::Clamp);

    glEnable(GL_DEPTH_TEST);
    // See-through surfaces test depth but write none, so they do not hide what is drawn after
    // them.
    glDepthMask(!look.IsSeeThrough());
    Turn(GL_BLEND, look.IsSeeThrough());
    Turn(GL_CULL_FACE, !look.TwoSided);
    // Front faces wind clockwise until a mirroring transform turns them round; a posed mesh
    // reports its mirroring through the pose.
    glFrontFace(mirrored || (draw.Pose && draw.Pose->Mirrored) ? GL_CCW : GL_CW);
    meshes_.Draw(draw.Model, draw.SubMeshIndex, draw.Pose.get());
    Count(draw.Model->SubMeshes[draw.SubMeshIndex].Indices.size());
}

void Painter::Draw(const BatchDraw& draw) {
    const auto settings = [](auto& batch) { return std::tie(batch.Picture, batch.Shading, batch.DepthTested); };
    if (draw.Indices.empty()) return;
    if (settings(draw) != settings(waiting_)) Flush();
    settings(waiting_) = settings(draw);

    // Indices shift past the vertices already waiting: after a batch of 4, index 0 becomes 4.
    const auto first = static_cast<uint32_t>(waiting_.Vertices.size());
    waiting_.Vertices.insert(waiting_.Vertices.end(), draw.Vertices.begin(), draw.Vertices.end());
    for (const uint32_t index : draw.Indices) waiting_.Indices.push_back(first + index);
}

void Painter::Flush() {
    if (waiting_.Indices.empty()) return;
    const BatchDraw draw = std::exchange(waiting_, {});
    Program& program = shaders_.For(draw.Shading, draw.Picture != nullptr);
    program.Use();
    program.Set("toClip", viewpoint_.ToClip);
    if (draw.Picture) textures_.Bind(draw.Picture, draw.Picture->Wrap);

    Turn(GL_DEPTH_TEST, draw.DepthTested);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(batchLayout_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVertices_);
    glBufferData(GL_ARRAY_BUFFER, std::span(draw.Vertices).size_bytes(), draw.Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(draw.Indices).size_bytes(), draw.Indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.Indices.size()), GL_UNSIGNED_INT, nullptr);
    Count(draw.Indices.size());
}

void Painter::Count(size_t indices) {
    ++stats_.Draws;
    stats_.Triangles += static_cast<int>(indices / 3);
}

void Painter::Finish() {
    Flush();
    glFinish();
}

Bitmap Painter::Read(const Asset<Texture>& target, bool opaque) {
    Bitmap picture(target->Width(), target->Height());
    textures_.ReadFrom(target);
    glReadPixels(0, 0, picture.Width(), picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.Data());
    for (Pixel& pixel :
         std::span(picture.Data(), static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()))) {
        // An opaque reading takes the colours as they are. Otherwise the premultiplication is
        // undone, 100 at alpha 128 giving 199, and capped because additive light can exceed its
        // alpha. An alpha of 0 is skipped, as it cannot be divided by.
        if (opaque) pixel.a = 255;
        if (pixel.a == 0 || pixel.a == 255) continue;
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(255, *channel * 255 / pixel.a);
    }
    return picture;
}

void Painter::CopyScreenToWindow(glm::ivec2 size) {
    if (!screen_) return;
    textures_.ReadFrom(screen_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_->Width(), screen_->Height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      screen_->Size() == Vec2(size) ? GL_NEAREST : GL_LINEAR);
}

}  // namespace hoplark
