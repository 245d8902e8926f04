/*
 * Holds the GLSL for meshes and for batched triangles, and builds linked programs from it on
 * demand. Both `For` overloads describe a draw as a list of named switches. `Variant` packs the
 * switches into bits, looks for a program under them, and on a miss writes them as constants ahead
 * of the fragment text and compiles the pair. Programs stay in the map, which never moves its
 * elements, so a returned reference holds as long as the `Shaders` does. `Set` writes to whichever
 * program GL has in use, so `Use` has to come first.
 */
#include "engine/render/gpu/Shaders.h"

#include <GLES3/gl3.h>

namespace hoplark {
namespace {

// All programs give colours multiplied by alpha, so one way of blending serves all: an alpha of 0 adds light.

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 colour;
layout(location = 4) in float tintShare;
uniform mat4 toClip, toWorld;
uniform mat3 normalToWorld;
uniform vec4 tint, wash, tiling, eye;
out vec4 vColour;
out vec3 vNormal, vToEye;
out vec2 vUv;

void main() {
    vec4 world = toWorld * vec4(position, 1.0);
    gl_Position = toClip * world;
    vColour = colour * vec4(mix(vec3(1.0), tint.rgb, tintShare), tint.a) * wash;
    vNormal = normalToWorld * normal;
    vToEye = eye.xyz - world.xyz * eye.w;
    vUv = uv * tiling.xy + tiling.zw;
})";

// Compiles only with the switches from `Shaders::For` written ahead of it. The picture is read as
// multiplied by alpha: on an opaque white surface a texel of (0.5, 0, 0, 0.5) gives (1, 0.5, 0.5),
// the surface showing through. See-through and cut-out surfaces divide by alpha first, and the
// 0.004 keeps that from dividing by zero. Fog starts at the distance `fogRange.x` and grows by
// `fogRange.y` per unit: with 10 and 0.05 it is full at 30. A `finish.y` of 0 leaves the colour
// but clears the alpha, so the surface adds light.
constexpr const char* kMeshFragment = R"(
uniform sampler2D picture;
uniform vec4 wash, toSun, sunlit, shade, rim, fog, fogRange, emission, finish;
in vec4 vColour;
in vec3 vNormal, vToEye;
in vec2 vUv;
out vec4 result;

vec4 Surface() {
    if (!kPicture) return vColour;
    vec4 texel = texture(picture, vUv);
    if (kDecal) return vec4(vColour.rgb * (1.0 - texel.a) + texel.rgb * wash.rgb, vColour.a);
    if (kSeeThrough || kCutOut) return vColour * vec4(texel.rgb / max(texel.a, 0.004), texel.a);
    return vec4(vColour.rgb * (texel.rgb + 1.0 - texel.a), 1.0);
}

vec3 Lit(vec3 colour) {
    vec3 normal = normalize(kTwoSided && !gl_FrontFacing ? -vNormal : vNormal);
    vec3 toEye = normalize(vToEye);
    float sun = dot(normal, toSun.xyz);

    // Two tones with a soft border. A slight slope within each keeps round things round and a box's sides apart.
    // Shade deepens a colour as well as darkening it, which keeps yellow and skin from turning to mud.
    vec3 shaded = shade.rgb * (0.76 + 0.24 * colour);
    colour *= mix(shaded, sunlit.rgb, smoothstep(0.0, 0.42, sun)) * (0.92 + 0.05 * sun + 0.04 * normal.y);

    // Only what curves has a rim: floors and long walls are seen at a glancing angle too, and would look bleached.
    float curved = min(dot(fwidth(normal), vec3(90.0)), 1.0);
    float edge = smoothstep(0.48, 0.9, 1.0 - abs(dot(normal, toEye))) * curved;
    colour = mix(colour, rim.rgb, edge * rim.a);

    if (kGloss) {
        float facing = dot(normal, normalize(toSun.xyz + toEye));
        colour += finish.x * (0.5 * smoothstep(0.972, 0.99, facing) + 0.14 * smoothstep(0.8, 1.0, facing));
    }
    return colour;
}

void main() {
    vec4 surface = Surface();
    if (kCutOut && surface.a < 0.5) discard;
    vec3 colour = (kUnlit ? surface.rgb : Lit(surface.rgb)) + emission.rgb;
    if (kFog && !kUnlit) colour = mix(colour, fog.rgb, fog.a * clamp((length(vToEye) - fogRange.x) * fogRange.y, 0.0, 1.0));
    result = kSeeThrough ? vec4(colour * surface.a, surface.a * finish.y) : vec4(colour, 1.0);
})";

// Location 4 is `Attribute::Extra`, which holds a tint share in a mesh but two edge numbers here.
// There is no `toWorld`, so positions must already be in the space that `toClip` starts from.
constexpr const char* kBatchVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 colour;
layout(location = 4) in vec2 edge;
uniform mat4 toClip;
out vec4 vColour;
out vec2 vUv, vEdge;

void main() {
    gl_Position = toClip * vec4(position, 1.0);
    vColour = colour;
    vUv = uv;
    vEdge = edge;
})";

constexpr const char* kBatchFragment = R"(
uniform sampler2D picture;
in vec4 vColour;
in vec2 vUv, vEdge;
out vec4 result;

void main() {
    // The bias picks the sharper of two mipmap levels.
    vec4 texel = kPicture ? texture(picture, vUv, -0.4) : vec4(1.0);
    if (kDistanceField) {
        float reach = vEdge.y + max(0.6 * fwidth(texel.a), 0.001);
        texel = vec4(smoothstep(vEdge.x - reach, vEdge.x + reach, texel.a));
    }
    result = vColour * texel;
})";

// Gives a line such as `const bool kFog = true;`. Being a constant and not a uniform, it lets the
// GLSL compiler drop the branches that are off.
std::string Switch(std::string_view name, bool on) {
    return fmt::format("const bool {} = {};\n", name, on);
}

void AttachShader(GLuint program, GLenum kind, const std::string& body) {
    // `#version` must come before anything else in the source, so it is added here, ahead of the
    // switches. Both stages share one default precision because `wash` is declared in both, and
    // the declarations must agree for the pair to link.
    const char* const source[] = {"#version 300 es\nprecision highp float;\n", body.c_str()};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 2, source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // Filled with zeros, so an empty log reads as an empty string. A log of more than 1023
    // characters is cut.
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // This only marks the shader: GL keeps it for as long as it is attached to the program, so
    // linking still finds it.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(fmt::format("a shader does not compile: {}", log.data()));
}

}  // namespace

// The enum's value is used as the `location` in the vertex programs, so the order of `Attribute`
// and their layout lines must change together.
void PointAt(Attribute attribute, int count, size_t stride, size_t offset) {
    // Also serves as the `normalized` argument: a colour byte of 255 reaches the shader as 1.0,
    // and 51 as 0.2.
    const bool bytes = attribute == Attribute::Colour;
    glEnableVertexAttribArray(static_cast<GLuint>(attribute));
    glVertexAttribPointer(static_cast<GLuint>(attribute), count, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, bytes,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

Program::Program(const std::string& vertexSource, const std::string& fragmentSource) : name_(glCreateProgram()) {
    AttachShader(name_, GL_VERTEX_SHADER, vertexSource);
    AttachShader(name_, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(name_);
    GLint linked = 0;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("a pair of shaders does not link");
}

Program::~Program() {
    glDeleteProgram(name_);
}

void Program::Use() const {
    glUseProgram(name_);
}

// Asks GL once for each name and remembers the answer, even the -1 for a uniform that this variant
// lacks. GL ignores values sent to -1.
int Program::Locate(std::string_view name) {
    if (const auto known = locations_.find(name); known != locations_.end()) return known->second;
    // GL wants a zero-terminated name, which a `string_view` does not promise.
    const std::string text(name);
    return locations_[text] = glGetUniformLocation(name_, text.c_str());
}

void Program::Set(std::string_view name, const Vec4& value) {
    glUniform4fv(Locate(name), 1, &value.x);
}

// glm stores matrices column by column, as GL reads them, so nothing is transposed.
void Program::Set(std::string_view name, const glm::mat3& value) {
    glUniformMatrix3fv(Locate(name), 1, GL_FALSE, &value[0].x);
}

void Program::Set(std::string_view name, const Mat4& value) {
    glUniformMatrix4fv(Locate(name), 1, GL_FALSE, &value[0].x);
}

// The names must be the ones that `kMeshFragment` tests. Only whether there is gloss picks the
// program; its strength is the uniform `finish.x`.
Program& Shaders::For(const Material& material, bool fogged) {
    return Variant(kMeshVertex, kMeshFragment,
                   {{"kPicture", material.Picture != nullptr},
                    {"kDecal", material.Decal},
                    {"kSeeThrough", material.IsSeeThrough()},
                    {"kCutOut", material.Blend == MaterialBlend::CutOut},
                    {"kUnlit", material.Unlit},
                    {"kTwoSided", material.TwoSided},
                    {"kGloss", material.Gloss > 0},
                    {"kFog", fogged}});
}

Program& Shaders::For(BatchShading shading, bool hasPicture) {
    return Variant(kBatchVertex, kBatchFragment,
                   {{"kPicture", hasPicture}, {"kDistanceField", shading == BatchShading::DistanceField}});
}

// The key holds the address of the fragment text, not its contents, and leaves out the vertex
// text. So one fragment constant must always come with the same vertex constant.
Program& Shaders::Variant(const char* vertex, const char* fragment, Features features) {
    unsigned bits = 0;
    // The first switch becomes the highest bit: a batch with a picture and no distance field gives
    // binary 10, which is 2.
    for (const auto& [name, on] : features) bits = bits << 1 | on;
    if (const auto known = programs_.find({fragment, bits}); known != programs_.end()) return known->second;

    std::string switches;
    for (const auto& [name, on] : features) switches += Switch(name, on);
    // Builds the program inside the map, as it can be neither copied nor moved. If compiling
    // throws, nothing is added, and the next call tries again.
    return programs_.try_emplace({fragment, bits}, vertex, switches + fragment).first->second;
}

}  // namespace hoplark
