/*
 * Builds a material from content, given as a file's name or as a description that may build on a
 * file through "use". Each load makes a new object.
 */
#include "engine/render/Material.h"

#include "engine/scene/types/Codec.h"

namespace hoplark {

Asset<Material> Material::Load(const Value& source) {
    const Value fields = Content::Current().Resolve(source, "materials", "material");
    fields.AllowOnly({"name", "tint", "picture", "tiling", "offset", "repeat", "decal", "blend", "unlit", "twoSided",
                      "gloss", "emission", "rim"});

    auto material = std::make_shared<Material>();
    if (const Value file = source.IsScalar() ? source : source["use"]) {
        // "props/Crate" gives "Crate". Without a slash, `rfind` gives `npos`, and adding one wraps
        // to 0, which keeps the whole name. A "name" field read below replaces it.
        material->Name = file.Text().substr(file.Text().rfind('/') + 1);
    }
    // The field's present value is the fallback, so a key that is left out keeps the default from
    // `Material`.
    const auto read = [&](std::string_view key, auto& field) { field = Read(fields[key], field); };
    read("name", material->Name);
    read("tint", material->Tint);
    read("picture", material->Picture);
    read("tiling", material->Tiling);
    read("offset", material->Offset);
    read("repeat", material->Repeat);
    read("decal", material->Decal);
    read("blend", material->Blend);
    read("unlit", material->Unlit);
    read("twoSided", material->TwoSided);
    read("gloss", material->Gloss);
    read("emission", material->Emission);
    read("rim", material->RimColor);
    return material;
}

}  // namespace hoplark
