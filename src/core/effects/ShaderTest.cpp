/*
 * Spawns copies of a character in randomly coloured rows, to compare colouring by vertices with
 * colouring by material. A press of the button runs `SpawnCrowd`, which picks a colour for each
 * row, has `MakeMeshColor` prepare a mesh if vertices carry the colour, and passes both to
 * `SpawnCharacter`. The counter `at` runs on across presses, so new rows continue behind the
 * earlier ones.
 */
#include "core/effects/ShaderTest.h"

#include <fmt/format.h>

#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/math/Random.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr int kRowLength = 6;
constexpr int kRowsPerPress = 10;

// Prefers a skinned renderer anywhere in the character over a plain one, and searches inactive
// nodes too.
Ref<MeshRenderer> RendererOf(Node& character) {
    const Ref<MeshRenderer> skinned = character.Find<SkinnedMeshRenderer>(Include::Inactive);
    return skinned ? skinned : character.Find<MeshRenderer>(Include::Inactive);
}

}  // namespace

void ShaderTest::Describe(Schema<ShaderTest>& type) {
    type.Field("characterClassic", &ShaderTest::characterClassic)
        .Field("characterVertex", &ShaderTest::characterVertex)
        .Field("testVertex", &ShaderTest::testVertex)
        .Field("blendShapeAmount", &ShaderTest::blendShapeAmount)
        .Field("at", &ShaderTest::at)
        .Field("frequency", &ShaderTest::frequency);
}

void ShaderTest::OnStart() {
    CallEvery(frequency, frequency, [this] { framesPerSec_ = RoundToInt(Time::PicturesPerSecond()); });
    // Read in both modes, so `characterVertex` must be set and have a renderer even when
    // `testVertex` is off.
    sharedMesh_ = RendererOf(*characterVertex)->Model;
}

void ShaderTest::OnGui() {
    const Vec2 screen = Screen::Size();
    if (Gui::Button(Rect::Between(Vec2(0), Vec2(Screen::Width() / 5, Screen::Height() / 10)), "Spawn")) SpawnCrowd();
    Gui::Label({0, screen.y * 0.9f, screen.x / 5, screen.y * 0.1f}, fmt::format("{} fps", framesPerSec_));
}

void ShaderTest::SpawnCrowd() {
    for (int row = 0; row < kRowsPerPress; ++row) {
        const Color color{Dice().Fraction(), Dice().Fraction(), Dice().Fraction()};
        // One mesh serves the whole row, so a press makes 10 coloured meshes for its 60
        // characters, or none when the material carries the colour.
        const Asset<Mesh> mesh = MakeMeshColor(color);
        for (int i = 0; i < kRowLength; ++i)
            SpawnCharacter(testVertex ? characterVertex : characterClassic, color, mesh);
    }
}

Asset<Mesh> ShaderTest::MakeMeshColor(Color newColor) const {
    if (!testVertex) return nullptr;
    // Colours a copy, because `sharedMesh_` is the model that the original character uses.
    auto mesh = std::make_shared<Mesh>(*sharedMesh_);
    mesh->Colors.assign(mesh->Positions.size(), newColor);
    mesh->Changed();
    return mesh;
}

void ShaderTest::SpawnCharacter(const Ref<Node>& charObject, Color newColor, const Asset<Mesh>& newMesh) {
    const Ref<MeshRenderer> renderer =
        RendererOf(*charObject->Copy(Vec3(at % kRowLength, 0, at / kRowLength), kNoRotation));
    if (testVertex) {
        renderer->Model = newMesh;
    } else {
        renderer->OwnMaterial().Tint = newColor;
    }
    if (const auto skinned = renderer.As<SkinnedMeshRenderer>()) {
        const int shape = Dice().Range(0, blendShapeAmount);
        skinned->SetBlendWeight(shape, Dice().Range(0.f, 100.f));
    }
    ++at;
}

}  // namespace hoplark
