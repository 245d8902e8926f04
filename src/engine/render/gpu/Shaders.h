#pragma once

#include <map>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/TriangleBatch.h"

namespace hoplark {

/// The inputs of the vertex programs, by location.
enum class Attribute { Position, Normal, Uv, Colour, Extra };

/// Feeds an attribute from the bound buffer. A colour is four bytes; the others are floats.
void PointAt(Attribute attribute, int count, size_t stride, size_t offset);

/// A compiled pair of shaders. Setting a value that it has no use for does nothing.
class Program {
public:
    Program(const std::string& vertexSource, const std::string& fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const;
    void Set(std::string_view name, const Vec4& value);
    void Set(std::string_view name, Color value) { Set(name, value.ToVec4()); }
    void Set(std::string_view name, const glm::mat3& value);
    void Set(std::string_view name, const Mat4& value);

private:
    int Locate(std::string_view name);

    unsigned name_;
    std::map<std::string, int, std::less<>> locations_;
};

/// The game's look. Each combination of features is compiled when first needed, so a pixel pays only for what it uses.
class Shaders {
public:
    /// `fogged` where the light has fog: most have none, and then no pixel pays for it.
    Program& For(const Material& material, bool fogged);
    Program& For(BatchShading shading, bool hasPicture);

private:
    using Features = std::initializer_list<std::pair<std::string_view, bool>>;

    Program& Variant(const char* vertex, const char* fragment, Features features);

    std::map<std::pair<const char*, unsigned>, Program> programs_;
};

}  // namespace hoplark
