#include "games/colourfield/FieldColor.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "games/colourfield/BertGame.h"
#include "minigame/court/ReactionTrampoline.h"

namespace hoplark {
namespace {

constexpr float kBedReach = 1;  // metres across the floor from the cell to its trampoline's centre

}  // namespace

void FieldColor::Describe(Schema<FieldColor>& type) {
    type.Field("currentColor", &FieldColor::currentColor)
        .Field("nextColor", &FieldColor::nextColor)
        .Field("colors", &FieldColor::colors)
        .Field("currentPlane", &FieldColor::currentPlane)
        .Field("nextPlane", &FieldColor::nextPlane)
        .Field("switching", &FieldColor::switching)
        .Field("gameManager", &FieldColor::gameManager)
        .Field("animator", &FieldColor::animator)
        .Field("paused", &FieldColor::paused)
        .Field("paintsBed", &FieldColor::paintsBed)
        .Field("blend", &FieldColor::blend)
        .Action("SwitchColors", &FieldColor::SwitchColors);
}

void FieldColor::OnCreate() {
    if (!animator) animator = Owner().Get<Animator>();
}

void FieldColor::Init(Ref<BertGame> game, std::vector<Color> fieldColors) {
    gameManager = std::move(game);
    colors = std::move(fieldColors);
    if (paintsBed) FindBed();
}

void FieldColor::FindBed() {
    // The court builder lays its trampolines out on the same grid; the one nearest across the floor is this cell's.
    const Vec3 here = Owner().Position();
    float nearest = kBedReach * kBedReach;
    Scenes::FindWhere([&](Node& node) {
        if (!node.Get<ReactionTrampoline>()) return false;
        const Vec3 offset = node.Position() - here;
        const float distance = offset.x * offset.x + offset.z * offset.z;
        if (distance < nearest) {
            nearest = distance;
            currentPlane = node.Get<MeshRenderer>();
        }
        return false;
    });
}

void FieldColor::OnLateFrame() {
    if (switching && currentPlane) currentPlane->Tint = Lerp(ColourOf(currentColor), ColourOf(nextColor), blend);
}

Color FieldColor::ColourOf(int index) const {
    // A cell with no colours to show stays white rather than reading past the list.
    if (index < 0 || index >= static_cast<int>(colors.size())) return Color::White();
    return colors[static_cast<size_t>(index)];
}

void FieldColor::Play(const char* state) {
    if (animator) animator->Play(state);
}

void FieldColor::SetCurrentColor(int col) {
    currentColor = col;
    // A colour shown at once ends any change under way, whose clip no longer runs to call back.
    switching = false;
    if (currentPlane) currentPlane->Tint = ColourOf(col);
    Play("Ready");
}

void FieldColor::SetNextColor() {
    if (colors.empty()) return;
    SetNextColor((currentColor + 1) % static_cast<int>(colors.size()));
}

void FieldColor::SetNextColor(int color) {
    nextColor = color;
    if (color == currentColor) return;
    if (nextPlane) nextPlane->Tint = ColourOf(color);
    switching = true;
    // Without a clip to call back, the change is over at once.
    if (!animator) return SwitchColors();
    Play("ChangeColor");
}

void FieldColor::SwitchColors() {
    SetCurrentColor(nextColor);
    if (gameManager) gameManager->SwitchDone();
}

void FieldColor::SetDisplayColors(std::vector<Color> cols) {
    colors = std::move(cols);
}

void FieldColor::Pause(bool on) {
    paused = on;
    if (animator) animator->Speed = on ? 0.f : 1.f;
}

}  // namespace hoplark
