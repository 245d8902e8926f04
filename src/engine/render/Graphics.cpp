/*
 * Makes one picture in two steps: cameras with a target of their own draw into it, then the rest
 * draw into the screen's target with the overlays on top. Both steps go through the painter of the
 * current window and reach the scene through `ForEachDrawable`, which joins the world's live
 * drawables to those added by hand. That list and the smoothing switch are a service of the
 * current world, so each world has its own.
 */
#include "engine/render/Graphics.h"

#include "engine/input/Screen.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Painter.h"
#include "engine/render/gpu/Passes.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

constexpr int kSmoothSamples = 4;

struct GraphicsState {
    // Plain pointers that are never taken out again, so whatever is added has to outlive the
    // state.
    std::vector<Drawable*> drawables;
    bool smoothEdges = true;
};

GraphicsState& State() {
    return World::Current().Service<GraphicsState>();
}

Painter& CurrentPainter() {
    Window* window = Window::Current();
    return (window ? *window : World::Current().Service<Window>()).Paint();
}

/// Calls each drawable. One that fails is reported, and the rest of the picture is still made.
void ForEachDrawable(const std::function<void(Drawable&)>& call) {
    // A list of its own, so a drawable that adds another during the call does not upset the loop.
    // The new one joins at the next call.
    std::vector<Drawable*> drawables = World::Current().Live<Drawable>();
    drawables.insert(drawables.end(), State().drawables.begin(), State().drawables.end());
    for (Drawable* drawable : drawables) {
        try {
            call(*drawable);
        } catch (const std::exception& error) {
            World::Current().ReportFault(fmt::format("drawing {}: {}", TypeName(typeid(*drawable)), error.what()));
        }
    }
}

/// Nothing that a camera draws would be seen.
bool ScreenCovered() {
    bool covered = false;
    // Once one drawable covers the screen the others are no longer asked. One that throws counts
    // as not covering.
    ForEachDrawable([&](Drawable& drawable) { covered = covered || drawable.CoversScreen(); });
    return covered;
}

void DrawView(Painter& painter, const Camera& camera) {
    // A view less than a pixel wide or high has nothing to show, and no pass is made for it.
    if (camera.PixelRect().width < 1 || camera.PixelRect().height < 1) return;
    CameraPass pass(camera);
    ForEachDrawable([&](Drawable& drawable) { drawable.Draw(pass); });
    pass.Paint(painter);
}

int SamplesFor(const Texture& target) {
    // A target's own count wins over the switch: one with 2 samples keeps 2 either way, while one
    // with 0 gets 4 with smoothing on and 0 with it off.
    if (target.Samples > 0) return target.Samples;
    return Graphics::SmoothEdges() ? kSmoothSamples : 0;
}

/// The cameras that draw to the screen, then the overlays.
void DrawScreenInto(Painter& painter, const Asset<Texture>& target, const std::vector<Ref<Camera>>& cameras) {
    painter.BeginSurface(target, SamplesFor(*target));
    painter.Clear(Color::Black());
    const bool covered = ScreenCovered();
    for (const Ref<Camera>& camera : cameras) {
        // Cameras with a target are left to `DrawCamera`. On a covered screen no camera draws, and
        // the overlays lie on plain black.
        if (!camera->Target && !covered) DrawView(painter, *camera);
    }
    painter.ResolveSurface();

    // Overlays bring their own soft edges, and are much cheaper with one sample to a pixel.
    OverlayPass overlay;
    ForEachDrawable([&](Drawable& drawable) { drawable.DrawOverlay(overlay); });
    overlay.Paint(painter, Rect::Between(Vec2(0), target->Size()));
}

}  // namespace

DrawStats Graphics::Draw() {
    Painter& painter = CurrentPainter();
    painter.BeginPicture();
    const std::vector<Ref<Camera>> cameras = Camera::All();
    // Targets come before the screen, so that a surface that shows one has this picture's content.
    // Under a covered screen they are left as they were.
    if (!ScreenCovered()) {
        for (const Ref<Camera>& camera : cameras) {
            if (camera->Target) DrawCamera(*camera);
        }
    }

    DrawScreenInto(painter, painter.ScreenTarget(Screen::Width(), Screen::Height()), cameras);
    return painter.Stats();
}

void Graphics::Finish() {
    CurrentPainter().Finish();
}

Bitmap Graphics::Capture() {
    // The size asked for below is the one that this call draws at.
    Draw();
    Painter& painter = CurrentPainter();
    return painter.Read(painter.ScreenTarget(Screen::Width(), Screen::Height()), true);
}

void Graphics::DrawCamera(const Camera& camera) {
    if (!camera.Target) throw std::logic_error("a camera without a target is drawn by itself");
    Painter& painter = CurrentPainter();
    painter.BeginSurface(camera.Target, SamplesFor(*camera.Target));
    DrawView(painter, camera);
    painter.ResolveSurface();
}

Bitmap Graphics::Read(const Asset<Texture>& target) {
    for (const Ref<Camera>& camera : Camera::All()) {
        // More than one camera may aim at the same target; each draws in turn before the pixels
        // are fetched.
        if (camera->Target == target) DrawCamera(*camera);
    }
    return CurrentPainter().Read(target, false);
}

void Graphics::DrawScreen(const Asset<Texture>& target) {
    // The pictures of cameras with targets of their own are shown as they were last drawn.
    DrawScreenInto(CurrentPainter(), target, Camera::All());
}

bool Graphics::SmoothEdges() {
    return State().smoothEdges;
}

void Graphics::SetSmoothEdges(bool smooth) {
    State().smoothEdges = smooth;
}

void Graphics::AddDrawable(Drawable& drawable) {
    State().drawables.push_back(&drawable);
}

}  // namespace hoplark
