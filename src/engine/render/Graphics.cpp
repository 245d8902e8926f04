#include "engine/render/Graphics.h"

#include "engine/input/Screen.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Painter.h"
#include "engine/render/gpu/Passes.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

struct GraphicsState {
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

void DrawView(Painter& painter, const Camera& camera) {
    if (camera.PixelRect().width < 1 || camera.PixelRect().height < 1) return;
    CameraPass pass(camera);
    ForEachDrawable([&](Drawable& drawable) { drawable.Draw(pass); });
    pass.Paint(painter);
}

}  // namespace

DrawStats Graphics::Draw() {
    Painter& painter = CurrentPainter();
    painter.BeginPicture();
    const std::vector<Ref<Camera>> cameras = Camera::All();
    for (const Ref<Camera>& camera : cameras) {
        if (camera->Target) DrawCamera(*camera);
    }

    painter.BeginSurface(painter.ScreenTarget(Screen::Width(), Screen::Height()), SmoothEdges());
    painter.Clear(Color::Black());
    for (const Ref<Camera>& camera : cameras) {
        if (!camera->Target) DrawView(painter, *camera);
    }
    painter.ResolveSurface();

    // Overlays bring their own soft edges, and are much cheaper with one sample to a pixel.
    OverlayPass overlay;
    ForEachDrawable([&](Drawable& drawable) { drawable.DrawOverlay(overlay); });
    overlay.Paint(painter, Rect::Between(Vec2(0), Screen::Size()));
    return painter.Stats();
}

Bitmap Graphics::Capture() {
    Draw();
    Painter& painter = CurrentPainter();
    return painter.Read(painter.ScreenTarget(Screen::Width(), Screen::Height()), true);
}

void Graphics::DrawCamera(const Camera& camera) {
    if (!camera.Target) throw std::logic_error("a camera without a target is drawn by itself");
    Painter& painter = CurrentPainter();
    painter.BeginSurface(camera.Target, SmoothEdges());
    DrawView(painter, camera);
    painter.ResolveSurface();
}

Bitmap Graphics::Read(const Asset<Texture>& target) {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->Target == target) DrawCamera(*camera);
    }
    return CurrentPainter().Read(target, false);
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
