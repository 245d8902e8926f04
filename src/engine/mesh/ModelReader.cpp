/*
 * Builds a mesh from a model's document. `Load` reads the parts, shades them, drops the hidden
 * ones and appends the rest, with bone weights if there is a skeleton. Each blend shape then reads
 * the same shapes again with its changes and is compared with the finished mesh vertex by vertex,
 * so both readings must yield the same vertices in the same order. The bounds and the far version
 * come last.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/Rig.h"
#include "engine/mesh/Shading.h"
#include "engine/scene/types/Codec.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

bool IsHidden(const ModelPart& part) {
    return Read<bool>(part.Hidden);
}

/// A model may be a whole document, a list of shapes or just one shape.
Value AsDocument(const Value& model) {
    if (model.IsMap() && model["shapes"]) return model;
    return model.WithMembers({{"shapes", model.WithItems(model.OneOrMany())}});
}

void Append(Mesh& mesh, const ModelPart& part) {
    // A part counts its vertices from 0, so its indices move up by those already there: after 8
    // vertices, its index 2 becomes 10.
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    for (const Surface::Vertex& vertex : part.Faces.Vertices) {
        mesh.Positions.push_back(vertex.Position);
        mesh.Normals.push_back(vertex.Normal);
        mesh.Uvs.push_back(vertex.Uv);
    }
    mesh.Colors.insert(mesh.Colors.end(), part.Colors.begin(), part.Colors.end());
    // Resizing fills only the new entries, so earlier parts keep their own tint.
    mesh.Tints.resize(mesh.Positions.size(), Read<float>(part.Tint, 1));

    std::vector<uint32_t>& indices = mesh.SubMeshOf(part.Material).Indices;
    for (const uint32_t index : part.Faces.Indices) indices.push_back(first + index);
}

/// Meshes the model again with the changes of that name, and keeps what has moved.
BlendShape ReadBlendShape(const Value& name, const Value& shapes, const Mesh& mesh) {
    std::vector<Vec3> moved;
    for (const ModelPart& part : ReadParts(shapes, name.Text())) {
        // Hidden parts are skipped as in `Load`; otherwise every later vertex would be compared
        // with the wrong one.
        if (IsHidden(part)) continue;
        for (const Surface::Vertex& vertex : part.Faces.Vertices) moved.push_back(vertex.Position);
    }
    if (moved.size() != mesh.Positions.size())
        name.Fail(fmt::format("'{}' changes the number of vertices", name.Text()));

    BlendShape shape{name.Text()};
    for (uint32_t i = 0; i < moved.size(); ++i) {
        // An exact comparison is enough, as a vertex the changes do not touch goes through the
        // same arithmetic both times.
        if (moved[i] == mesh.Positions[i]) continue;
        shape.Vertices.push_back(i);
        shape.Offsets.push_back(moved[i] - mesh.Positions[i]);
    }
    if (shape.Vertices.empty()) name.Fail(fmt::format("the blend shape '{}' moves nothing", name.Text()));
    return shape;
}

/// The model named by `source` with the parameters that its document gives for being seen from afar laid over those
/// given, unless that changes nothing or asks for more of a number than is given already.
Value FarSource(const Value& source, const Value& far) {
    const bool withArguments = source.IsMap() && source["use"];
    // A model described in place has no document name to load again with other parameters, so it
    // gets no far version.
    if (!far || (!source.IsScalar() && !withArguments)) return {};
    far.AllowOnly({"detail", "below"});
    Value arguments = withArguments && source["with"].IsMap() ? source["with"] : Value::Parse("{}", "");
    const Value parameters = Content::Current().Document(
        fmt::format("models/{}.yaml", Read<std::string>(withArguments ? source["use"] : source)))["parameters"];
    bool changes = false;
    for (const Value::Member& member : far.Members()) {
        if (member.key == "below") continue;  // when to draw it, not how
        // An argument given by the user of the model outweighs the document's default.
        const Value given = arguments[member.key] ? arguments[member.key] : parameters[member.key];
        const auto number = [](const Value& value) {
            return value.IsScalar() ? Strings::Parse<float>(value.Text()) : std::nullopt;
        };
        if (given && given.Dump() == member.value.Dump()) continue;
        // One number above the given one cancels the far version altogether. With `far: {detail:
        // 0.35}`, a model at detail 1 gets one, but a model at 0.2 is coarser already and gets
        // none.
        if (number(given) && number(member.value) && *number(member.value) > *number(given)) return {};
        arguments = arguments.With(member.key, member.value);
        changes = true;
    }
    // This also ends the chain: the far model, loaded with these very arguments, finds nothing
    // left to change and has no far version itself.
    if (!changes) return {};
    return Value::Parse("{}", "").With("use", withArguments ? source["use"] : source).With("with", arguments);
}

}  // namespace

Asset<Mesh> Mesh::Load(const Value& source) {
    const Value model = AsDocument(Content::Current().Resolve(source, "models", "model"));
    model.AllowOnly({"shapes", "shade", "skeleton", "blendShapes", "far"});

    std::vector<ModelPart> parts = ReadParts(model["shapes"]);
    // Every part needs a full set of colours from here on, or those of later parts would land on
    // the wrong vertices when appended.
    for (ModelPart& part : parts) part.Colors.resize(part.Faces.Vertices.size(), Color::White());
    BakeShade(parts, model["shade"]);
    // Hidden parts go only after the shading, which is still handed them.
    std::erase_if(parts, IsHidden);

    auto mesh = std::make_shared<Mesh>();
    mesh->Name = Read<std::string>(source.IsScalar() ? source : source.IsMap() ? source["use"] : Value());
    const std::optional<Rig> rig = model["skeleton"] ? std::optional(Rig(model["skeleton"])) : std::nullopt;
    for (const ModelPart& part : parts) {
        Append(*mesh, part);
        // Runs straight after `Append`, while this part's vertices are the last in the mesh.
        if (rig) rig->Skin(part, *mesh);
    }
    for (const Value& name : model["blendShapes"].Items()) {
        mesh->BlendShapes.push_back(ReadBlendShape(name, model["shapes"], *mesh));
    }
    mesh->Changed();
    // Has to follow `Changed`, which clears the far source.
    mesh->farSource_ = FarSource(source, model["far"]);
    if (mesh->farSource_ && model["far"]["below"]) mesh->farShare_ = Read<float>(model["far"]["below"]);
    return mesh;
}

}  // namespace hoplark
