#include "engine/render/Graphics.h"

#include "engine/scene/World.h"

namespace hoplark {
namespace {

struct GraphicsState {
    std::vector<Drawable*> drawables;
};

}  // namespace

void Graphics::AddDrawable(Drawable& drawable) {
    World::Current().Service<GraphicsState>().drawables.push_back(&drawable);
}

}  // namespace hoplark
