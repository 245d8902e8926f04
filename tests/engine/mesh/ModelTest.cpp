/*
 * Builds meshes from short YAML texts and checks them by measuring: volumes, areas, normals, bone
 * weights, blend shape offsets, baked shading and error messages. The fixture supplies the
 * measuring tools, which walk the triangles of a finished mesh, so the tests depend little on how
 * a shape is divided up. Models and templates that a text refers to are provided to the content
 * first, because they are looked up while the mesh is built.
 */
#include <fmt/format.h>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/shapes/Lettering.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class ModelTest : public WorldTest {
protected:
    // The text is parsed under the name Test.yaml, which is what errors then point to. The mesh is
    // returned as a copy that the test may keep and change.
    static Mesh Build(const std::string& yaml) { return *Mesh::Load(Value::Parse(yaml, "Test.yaml")); }

    // Hands over the cross product of two edges, which points to the side the triangle faces and
    // is twice its area long, together with the index of its first vertex.
    static void EachTriangle(const Mesh& mesh, const std::function<void(Vec3 face, uint32_t corner)>& visit) {
        for (const SubMesh& subMesh : mesh.SubMeshes) {
            for (size_t i = 0; i < subMesh.Indices.size(); i += 3) {
                const auto at = [&](size_t corner) { return mesh.Positions[subMesh.Indices[i + corner]]; };
                visit(Cross(at(1) - at(0), at(2) - at(0)), subMesh.Indices[i]);
            }
        }
    }

    /// Right only for a closed surface that is wound outwards.
    static float Volume(const Mesh& mesh) {
        float volume = 0;
        // Each triangle forms a tetrahedron with the point (-7, -7, -7), and the signed volumes
        // are added up. On a closed surface the choice of that point cancels out; with a gap it
        // does not, so a missing face shows up as a wrong volume.
        EachTriangle(mesh, [&](Vec3 face, uint32_t corner) { volume += Dot(face, mesh.Positions[corner] + 7.f) / 6; });
        return volume;
    }

    // Of several vertices at the same distance the first is taken. The mesh must have at least one
    // vertex.
    static size_t Nearest(const Mesh& mesh, Vec3 point) {
        const auto distance = [point](Vec3 position) { return Distance(position, point); };
        return std::ranges::min_element(mesh.Positions, {}, distance) - mesh.Positions.begin();
    }
};

TEST_F(ModelTest, EverySolidIsClosedAndFacesOutwards) {
    content.Provide("models/Brick.yaml", "{parameters: {long: 1}, shapes: [{box: [$long, 1, 1]}]}");
    // The volumes follow from geometry. The rounded box is a core of 1, six slabs adding 3, twelve
    // quarter cylinders adding 0.75 pi and eight corners that make a ball of radius 0.5. A
    // rounding of 9 is held to half the size, which leaves a ball. The bevel widens a side of 1 to
    // 2 and back, giving two frusta of 7/6 each. The taper halves the top: 3 / 3 * (4 + 1 + 2) =
    // 7. Two mirror axes make four boxes of 2, and the brick is 3 * 2 * 2 * 2 = 24.
    const std::pair<const char*, float> cases[] = {
        {"box: [1, 2, 3]", 6},
        {"box: 2, round: 0.5, detail: 8", 1 + 3 + 0.75f * kPi + kPi / 6},
        {"box: 2, round: 9, detail: 12", 4 * kPi / 3},
        {"sphere: [1, 2, 3], detail: 48", 8 * kPi},
        {"capsule: [1, 4], detail: 48", 10 * kPi / 3},
        {"cylinder: [1, 2], detail: 48", 2 * kPi},
        {"cone: [1, 3], detail: 48", kPi},
        {"torus: [2, 0.5], detail: 48, rings: 48", kPi * kPi},
        {"lathe: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], detail: 48", 5 * kPi},
        {"tube: [[0, 0, 0], [0, 0, -1], [0, 0, -2]], radius: 1, detail: 48, caps: 12, smooth: 3", 10 * kPi / 3},
        {"outline: [[0, 0], [0, 3], [1, 3], [1, 1], [3, 1], [3, 0]], depth: 2", 10},
        {"outline: [[0, 0], [5, 0], [5, 3], [0, 3]], depth: 1, "
         "holes: [[[1, 1], [2, 1], [2, 2], [1, 2]], [[3, 1], [3, 2], [4, 2], [4, 1]]]",
         13},
        {"outline: [[0, 0], [1, 0], [1, 1], [0, 1]], depth: 1, bevel: 0.5", 7.f / 3},
        {"box: 1, scale: [-1, 2, 1], turn: [10, 20, 30], mirror: [x, z]", 8},
        {"box: [2, 3, 2], taper: 0.5", 7},
        {"cylinder: [1, 2], detail: 48, bend: {along: y, tip: [0.5, 0, 0]}", 2 * kPi},
        {"model: Brick, with: {long: 3}, scale: 2", 24},
    };
    for (const auto& [shape, volume] : cases) {
        SCOPED_TRACE(shape);
        const Mesh mesh = Build(fmt::format("[{{{}}}]", shape));
        // Round shapes are built from flat pieces and fall a little short: a circle of 48 sides
        // loses about 0.3% of its area.
        EXPECT_NEAR(Volume(mesh), volume, volume * 0.02f);
        int against = 0;
        // Counts triangles that face away from the stored normal of their first vertex. The small
        // margin lets through those that have shrunk to no area.
        EachTriangle(mesh, [&](Vec3 face, uint32_t corner) { against += Dot(face, mesh.Normals[corner]) < -1e-5f; });
        EXPECT_EQ(against, 0);
        EXPECT_TRUE(
            std::ranges::all_of(mesh.Normals, [](Vec3 normal) { return std::abs(Length(normal) - 1) < 1e-3f; }));
    }
}

TEST_F(ModelTest, EveryLetterIsFilledExactly) {
    const auto font = content.Get<Lettering>("Quicksand-Bold");
    std::vector<std::string> letters{"é", "Å", "ß"};
    // From '!' to '~' are the printable ASCII characters without the space, which has nothing to
    // fill.
    for (char letter = '!'; letter <= '~'; ++letter) letters.emplace_back(1, letter);
    for (const std::string& letter : letters) {
        const std::vector<Outline> outlines = font->Write(Value(letter), 0.012f, 0);
        float enclosed = 0, filled = 0;
        for (const Outline& outline : outlines) {
            // The absolute areas make the sum independent of which way round an edge or a hole is
            // wound.
            enclosed += std::abs(SignedArea(outline.Edge));
            for (const Contour& hole : outline.Holes) enclosed -= std::abs(SignedArea(hole));
        }
        const Surface face = Extrude(outlines, {});
        for (size_t i = 0; i < face.Indices.size(); i += 3) {
            const auto at = [&](size_t corner) { return face.Vertices[face.Indices[i + corner]].Position; };
            // The face looks towards -z, so its cross products are negative in z and subtracting
            // them gives a positive area. Flipped or overlapping triangles would pull the sum away
            // from the enclosed area.
            filled -= Cross(at(1) - at(0), at(2) - at(0)).z / 2;
        }
        // Without this, a letter that came out empty would pass, as 0 equals 0.
        EXPECT_GT(enclosed, 0.01f) << letter;
        EXPECT_NEAR(filled, enclosed, 1e-3f) << letter;
    }
    EXPECT_EQ(font->Write(Value("B"), 0.012f, 0).at(0).Holes.size(), 2u);
    EXPECT_NEAR(Build("{text: A LONG NAME, fit: 3}").LocalBounds().Size().x, 3, 0.1f);
}

TEST_F(ModelTest, ALimbBlendsAlongItsChainAndItsMirrorImageTakesTheOtherSide) {
    content.Provide("templates/Bones.yaml", R"(
        at: [0, 1, 0]
        children:
          - {name: Arm_R, at: [1, 0, 0], children: [{name: Hand_R, at: [1, 0, 0]}]}
          - {name: Arm_L, at: [-1, 0, 0], children: [{name: Hand_L, at: [-1, 0, 0]}]})");
    const Mesh mesh = Build(R"(
        skeleton: Bones
        shapes: [{tube: [[1, 1, 0], [2, 1, 0], [3, 1, 0]], radius: 0.1, bone: [Arm_R, Hand_R], mirror: x}])");
    const auto weight = [&](float x, std::string_view bone) {
        const BoneWeights& skin = mesh.Skin.at(Nearest(mesh, {x, 1, 0}));
        float sum = 0;
        // A vertex has four slots for bones, and each slot that names the wanted bone counts
        // towards its share.
        for (int i = 0; i < 4; ++i) sum += mesh.Bones[skin.Bones[i]].Name == bone ? skin.Weights[i] : 0;
        return sum;
    };
    EXPECT_FLOAT_EQ(weight(1, "Arm_R"), 1);
    // Arm_R stands at x = 1 and Hand_R at x = 2. The middle of the tube lies on the joint, so both
    // bones pull equally there.
    EXPECT_NEAR(weight(2, "Arm_R"), 0.5f, 1e-3f);
    EXPECT_NEAR(weight(2, "Hand_R"), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(weight(-3, "Hand_L"), 1);
    // Hand_L stands at (-2, 1, 0), so the tip at x = -3 is at (-1, 0, 0) as seen from that bone.
    EXPECT_THAT(Vec3(mesh.Bones.back().BindPose * Vec4(-3, 1, 0, 1)), IsNear(Vec3(-1, 0, 0)));
}

TEST_F(ModelTest, ABlendShapeHoldsOnlyWhatItMoves) {
    const Mesh mesh = Build(R"(
        blendShapes: [Lift]
        shapes:
          - {box: 1, hidden: true}
          - {sheet: 1}
          - {scale: 2, shapes: [{sheet: 1, morph: {Lift: {at: [0, 1, 0]}}}]})");
    const BlendShape& lift = mesh.BlendShapes.at(mesh.FindBlendShape("Lift"));
    // The hidden box adds no vertices and the plain sheet takes 0 to 3, so the morphed sheet
    // starts at 4.
    EXPECT_THAT(lift.Vertices, testing::ElementsAre(4, 5, 6, 7));
    // The morph lifts by 1, and the scale of 2 around it doubles that.
    EXPECT_THAT(lift.Offsets, testing::Each(IsNear(Vec3(0, 2, 0))));
}

TEST_F(ModelTest, CornersAreDarkenedAndOpenFacesAreNot) {
    const Mesh floor = Build("[{sheet: 8, cells: 8, colour: white}, {box: [1, 4, 8], at: [4.5, 2, 0], hidden: true}]");
    // The hidden box fills x from 4 to 5, so its wall rises from the edge of the sheet. It darkens
    // that edge though it is not drawn itself.
    EXPECT_LT(floor.Colors[Nearest(floor, {4, 0, 0})].r, 0.8f);
    EXPECT_EQ(floor.Colors[Nearest(floor, {0, 0, 0})], Color::White());

    const Mesh post = Build("{shade: {ground: 0}, shapes: [{box: 2, at: [0, 1, 0]}]}");
    // With the ground at height 0, the foot of the box is darkened and its top, at height 2, stays
    // white.
    EXPECT_LT(post.Colors[Nearest(post, {1, 0, 1})].r, 0.8f);
    EXPECT_EQ(post.Colors[Nearest(post, {1, 2, 1})], Color::White());
}

TEST_F(ModelTest, CombiningKeepsMaterialsApartAndMirroredPiecesOutward) {
    const Mesh pair = Build("[{box: 1, material: Red}, {box: 2, material: Blue}]");
    const Mat4 mirrored = Compose({5, 0, 0}, kNoRotation, {-1, 1, 1});
    Mesh combined = Mesh::Combine({{&pair}, {&pair, mirrored, 1}});
    ASSERT_EQ(combined.SubMeshes.size(), 2u);
    // The second piece takes submesh 1 alone, so two blue boxes of 36 indices each share this
    // submesh.
    EXPECT_EQ(combined.SubMeshes[1].Indices.size(), 72u);
    // The sum is 1 + 8 + 8. If the mirrored box kept its winding it would count as -8 and leave 1.
    EXPECT_NEAR(Volume(combined), 17, 1e-3f);
    EXPECT_EQ(combined.LocalBounds().Max.x, 6);
    EXPECT_EQ(Mesh::Combine({{&pair}}, true).SubMeshes.size(), 1u);

    // This copy keeps the old normals and version to compare with after the recalculation.
    const Mesh before = combined;
    combined.RecalculateNormals();
    EXPECT_EQ(combined.Normals, before.Normals);
    EXPECT_NE(combined.Version(), before.Version());
}

TEST_F(ModelTest, MistakesNameTheirLine) {
    content.Provide("models/Loop.yaml", "\nshapes: [{model: Loop}]");
    content.Provide("templates/Bones.yaml", "name: Root");
    const std::pair<const char*, const char*> cases[] = {
        {"shapes: [{blob: 1}]", "no known shape"},
        {"shapes: [{box: 1, radius: 2}]", "unknown key 'radius'"},
        {"shapes: [{box: [1, 0, 1]}]", "above 0"},
        {"shapes: [{sphere: 1, detail: 0}]", "expected 3 to"},
        {"shapes: [{box: 1, colour: mud}]", "mud"},
        {"shapes: [{tube: [[0, 0, 0]], radius: 1}]", "at least 2 points"},
        {"shapes: [{model: Nothing}]", "unknown model 'Nothing'"},
        {"shapes: [{model: Loop}]", "includes itself"},
        {"{skeleton: Bones, shapes: [{box: 1, bone: Tail}]}", "unknown bone 'Tail'"},
        {"{blendShapes: [Smile], shapes: [{box: 1}]}", "moves nothing"},
        {"{blendShapes: [Fine], shapes: [{sphere: 1, morph: {Fine: {detail: 20}}}]}", "number of vertices"},
    };
    for (const auto& [model, message] : cases) {
        EXPECT_THAT([yaml = std::string("\n") + model] { Build(yaml); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(".yaml:2"), HasSubstr(message))));
    }
}

}  // namespace
}  // namespace hoplark
