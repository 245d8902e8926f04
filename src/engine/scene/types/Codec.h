/*
 * Turns content values into C++ values through a codec picked by type at compile time, and packs
 * each codec into a ValueType that works on plain addresses. MakeValueType checks which optional
 * members a codec has; TypeInfo then goes through the resulting kValueType without knowing V.
 * Lists, maps, optionals and records hand their contents on to the codecs of what they hold,
 * passing the ReadContext down so that a Ref deep inside still resolves from the context's node.
 * Remap goes down the same way after a copy, to point references at the copied objects.
 */
#pragma once

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/content/Content.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Bindings.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/TypeInfo.h"
#include "platform/EnumNames.h"

namespace hoplark {

/// How content writes a `V`. These can be fields and arguments:
///
///   bool, numbers, std::string, any `enum class` (by name), Vec2, Vec3, Vec4, Quat (as Euler angles), Color, Rect
///   Ref<Node>, Ref<SomeComponent>     a path, or `{template: name}`
///   Asset<T>                          whatever `T::Load` takes
///   Bindings<>, Bindings<V>           a list of calls
///   a record                          any struct with a `Describe`
///   a type with `static V Read(const Value&)`, and Value itself
///   std::vector, std::array, std::optional and std::map (by text) of these
///
/// A codec has `Read`, and may have `Remap`, `Part`, and `kNumbers` with `Get` and `Set`; see `ValueType`.
template <class V>
struct Codec;

template <class V>
constexpr ValueType MakeValueType() {
    using C = Codec<V>;
    // Entries for members that the codec lacks stay null, and TypeInfo tests part and remap before
    // using them.
    ValueType type{};
    // The shared_ptr keeps the deleter for V although it is handed out as void. The value starts
    // value-initialised, and a null argument leaves it so.
    type.create = []() -> std::shared_ptr<void> { return std::make_shared<V>(); };
    type.assign = [](void* to, const void* from) { *static_cast<V*>(to) = *static_cast<const V*>(from); };
    type.read = [](const Value& value, void* into, const ReadContext& context) {
        C::Read(value, *static_cast<V*>(into), context);
    };
    if constexpr (requires { &C::Remap; }) {
        type.remap = [](void* value, const RefMap& copies) { C::Remap(*static_cast<V*>(value), copies); };
    }
    if constexpr (requires { &C::Part; }) type.part = &C::Part;
    if constexpr (requires { C::kNumbers; }) {
        type.numbers = C::kNumbers;
        type.getNumbers = [](const void* value, float* numbers) { C::Get(*static_cast<const V*>(value), numbers); };
        type.setNumbers = [](void* value, const float* numbers) { C::Set(*static_cast<V*>(value), numbers); };
    }
    return type;
}

template <class V>
inline constexpr ValueType kValueType = MakeValueType<V>();

/// Reads a value outside any scene, as the loaders of assets do. Nothing reads as the fallback.
template <class V>
V Read(const Value& value, V fallback = {}) {
    // Reading goes over the fallback in place, so a record that names some of its fields keeps the
    // fallback's values for the rest.
    if (value) Codec<V>::Read(value, fallback, {});
    return fallback;
}

namespace detail {

/// A list of so many numbers, or one number that stands for all.
void ReadFloats(const Value& value, float* into, int count);
Color ReadColor(const Value& value);
std::optional<FieldAccess> FloatPart(std::string_view name, std::initializer_list<std::string_view> names);
Node& ReadNode(const Value& value, const ReadContext& context);
[[noreturn]] void FailUnknown(const Value& value, const std::type_info& type);
[[noreturn]] void FailMissingComponent(const Value& value, const Node& node, const std::type_info& type);

template <class V>
void RemapIfNeeded(V& value, const RefMap& copies) {
    // List and map codecs have a Remap whatever they hold; for items without one, such as floats,
    // this compiles to nothing.
    if constexpr (requires { &Codec<V>::Remap; }) Codec<V>::Remap(value, copies);
}

/// For types that are nothing but a row of floats.
template <class V>
struct FloatsCodec {
    // Counts by size, so V must have no padding or other members: a Vec3 of 12 bytes gives 3.
    static constexpr int kNumbers = sizeof(V) / sizeof(float);
    static void Get(const V& value, float* numbers) {
        std::copy_n(reinterpret_cast<const float*>(&value), kNumbers, numbers);
    }
    static void Set(V& value, const float* numbers) {
        std::copy_n(numbers, kNumbers, reinterpret_cast<float*>(&value));
    }
    static void Read(const Value& value, V& into, const ReadContext&) {
        ReadFloats(value, reinterpret_cast<float*>(&into), kNumbers);
    }
};

template <class List>
struct ListCodec {
    static void Remap(List& list, const RefMap& copies) {
        for (auto& item : list) RemapIfNeeded(item, copies);
    }
    // '2' names the third item. The bounds are tested when the item is located, not here, because
    // the list may have another length by then; past the end the result is null, and ReadFields
    // reports the field as unknown.
    static std::optional<FieldAccess> Part(std::string_view name) {
        const auto index = Strings::Parse<size_t>(name);
        if (!index) return std::nullopt;
        return FieldAccess{&kValueType<typename List::value_type>, [index = *index](void* whole) -> void* {
                               auto& list = *static_cast<List*>(whole);
                               return index < list.size() ? &list[index] : nullptr;
                           }};
    }
};

}  // namespace detail

template <>
struct Codec<bool> {
    static void Read(const Value& value, bool& into, const ReadContext&) { into = value.Bool(); }
};

template <std::floating_point V>
struct Codec<V> {
    static constexpr int kNumbers = 1;
    static void Get(V value, float* numbers) { *numbers = static_cast<float>(value); }
    static void Set(V& value, const float* numbers) { value = *numbers; }
    static void Read(const Value& value, V& into, const ReadContext&) { into = value.Float(); }
};

template <std::integral V>
struct Codec<V> {
    static constexpr int kNumbers = 1;
    // Numbers pass through float, so integers beyond 16777216 may lose their last digits on the
    // way through Get and Set.
    static void Get(V value, float* numbers) { *numbers = static_cast<float>(value); }
    static void Set(V& value, const float* numbers) { value = static_cast<V>(RoundToInt(*numbers)); }
    static void Read(const Value& value, V& into, const ReadContext&) {
        // For a uint8_t, 300 fails here, where the cast alone would store 44.
        if (!std::in_range<V>(value.Integer())) value.Fail(value.Dump() + " is out of range");
        into = static_cast<V>(value.Integer());
    }
};

template <>
struct Codec<std::string> {
    static void Read(const Value& value, std::string& into, const ReadContext&) { into = value.Text(); }
};

template <>
struct Codec<Value> {
    static void Read(const Value& value, Value& into, const ReadContext&) { into = value; }
};

template <class V>
requires std::is_enum_v<V>
struct Codec<V> {
    static void Read(const Value& value, V& into, const ReadContext&) {
        const auto named = EnumFromName<V>(value.Text());
        const auto number = Strings::Parse<int>(value.Text());
        if (!named && !number) detail::FailUnknown(value, typeid(V));
        // A name goes before a number. A number is cast as it is, which reaches values that have
        // no name.
        into = named ? *named : static_cast<V>(*number);
    }
};

template <glm::length_t N>
struct Codec<glm::vec<N, float>> : detail::FloatsCodec<glm::vec<N, float>> {
    static std::optional<FieldAccess> Part(std::string_view name) {
        // Lower dimensions repeat 'x' to fill the list. The search stops at the first match, so a
        // Vec2 still has x at 0 and finds no 'z' or 'w'.
        return detail::FloatPart(name, {"x", "y", N > 2 ? "z" : "x", N > 3 ? "w" : "x"});
    }
};

template <>
struct Codec<Rect> : detail::FloatsCodec<Rect> {
    static std::optional<FieldAccess> Part(std::string_view name) {
        return detail::FloatPart(name, {"x", "y", "width", "height"});
    }
};

template <>
struct Codec<Color> : detail::FloatsCodec<Color> {
    // Hides the base's Read, which would spread one number over all channels; Get and Set still
    // come from there.
    static void Read(const Value& value, Color& into, const ReadContext&) { into = detail::ReadColor(value); }
    static std::optional<FieldAccess> Part(std::string_view name) {
        return detail::FloatPart(name, {"r", "g", "b", "a"});
    }
};

template <>
struct Codec<Quat> {
    static void Read(const Value& value, Quat& into, const ReadContext&) {
        // Qualified, as a plain Read would find the member function. A single number stands for
        // all three angles.
        into = FromEuler(hoplark::Read<Vec3>(value));
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Value& value, Ref<T>& into, const ReadContext& context) {
        Node& node = detail::ReadNode(value, context);
        if constexpr (std::is_same_v<T, Node>) {
            into = node;
        } else {
            into = node.Get<T>();
            if (!into) detail::FailMissingComponent(value, node, typeid(T));
        }
    }
    static void Remap(Ref<T>& ref, const RefMap& copies) {
        // A target that wasn't copied along isn't in the map, so the reference goes on pointing at
        // the original. The cast counts on a copy having its original's class.
        if (const auto copy = copies.find(ref.Target()); copy != copies.end()) ref = static_cast<T*>(copy->second);
    }
};

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Value& value, Asset<T>& into, const ReadContext&) {
        into = Content::Current().Get<std::remove_const_t<T>>(value);
    }
};

template <class V>
struct Codec<std::vector<V>> : detail::ListCodec<std::vector<V>> {
    /// A single item may stand without brackets, unless it is itself written as a list.
    static void Read(const Value& value, std::vector<V>& into, const ReadContext& context) {
        into.clear();
        for (const Value& item : value.OneOrMany()) {
            // A null item keeps its place with a default value: 1, null, 3 read as ints gives 1,
            // 0, 3.
            into.emplace_back();
            if (item) Codec<V>::Read(item, into.back(), context);
        }
    }
};

// A vector of bool hands out proxies instead of references, so Read and Part would have no bool to
// point at; hence it doesn't build on ListCodec.
template <>
struct Codec<std::vector<bool>> {
    static void Read(const Value& value, std::vector<bool>& into, const ReadContext&) {
        into.clear();
        for (const Value& item : value.OneOrMany()) into.push_back(item.Bool());
    }
};

template <class V, size_t N>
struct Codec<std::array<V, N>> : detail::ListCodec<std::array<V, N>> {
    static void Read(const Value& value, std::array<V, N>& into, const ReadContext& context) {
        if (value.Items().size() > N) value.Fail("there is room for only " + std::to_string(N) + " items");
        // Items that are null or beyond the end of a shorter list keep what the array held before.
        for (size_t i = 0; i < value.Items().size(); ++i) {
            if (value.Items()[i]) Codec<V>::Read(value.Items()[i], into[i], context);
        }
    }
};

template <class V>
struct Codec<std::optional<V>> {
    static void Read(const Value& value, std::optional<V>& into, const ReadContext& context) {
        // emplace throws away an earlier value, so a record starts from its defaults instead of
        // the old fields.
        Codec<V>::Read(value, into.emplace(), context);
    }
    static void Remap(std::optional<V>& value, const RefMap& copies) {
        if (value) detail::RemapIfNeeded(*value, copies);
    }
};

template <class V, class Order>
struct Codec<std::map<std::string, V, Order>> {
    static void Read(const Value& value, std::map<std::string, V, Order>& into, const ReadContext& context) {
        into.clear();
        for (const auto& [key, member] : value.Members()) {
            // Makes the entry even for a null member, so the key exists with a default value.
            V& item = into[key];
            if (member) Codec<V>::Read(member, item, context);
        }
    }
    static void Remap(std::map<std::string, V, Order>& map, const RefMap& copies) {
        for (auto& [key, item] : map) detail::RemapIfNeeded(item, copies);
    }
};

template <class... Passed>
struct Codec<Bindings<Passed...>> {
    static void Read(const Value& value, Bindings<Passed...>& into, const ReadContext& context) {
        // The closing nullptr keeps the array from being empty, and makes passed[0] null when
        // nothing is passed.
        const ValueType* const passed[] = {&kValueType<Passed>..., nullptr};
        into.bindings_ = Binding::ParseAll(value, passed[0], context);
    }
    static void Remap(Bindings<Passed...>& event, const RefMap& copies) {
        for (Binding& binding : event.bindings_) binding.Remap(copies);
    }
};

template <class V>
concept ReadsItself = requires(const Value& value) {
    { V::Read(value) } -> std::same_as<V>;
};

template <ReadsItself V>
struct Codec<V> {
    static void Read(const Value& value, V& into, const ReadContext&) { into = V::Read(value); }
};

// Leaves out types that read themselves; one with both functions would otherwise match two codecs,
// and the choice would be ambiguous.
template <class V>
concept Record = requires {
    &V::Describe;
}
&&!ReadsItself<V>;

template <Record V>
struct Codec<V> {
    static void Read(const Value& value, V& into, const ReadContext& context) {
        TypeOf<V>().ReadFields(value, &into, context);
    }
    static void Remap(V& record, const RefMap& copies) { TypeOf<V>().RemapFields(&record, copies); }
    static std::optional<FieldAccess> Part(std::string_view name) { return TypeOf<V>().FindField(name); }
};

}  // namespace hoplark
