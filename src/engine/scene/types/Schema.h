#pragma once

#include "engine/scene/types/Codec.h"

namespace hoplark {

/// What a `Describe` function writes into: one line for each field that content sets and each action that it calls.
///
///     void SwingingSign::Describe(Schema<SwingingSign>& type) {
///         type.Base<DebugBehaviour>()
///             .Field("Amplitude", &SwingingSign::Amplitude)
///             .Action("Swing", &SwingingSign::Swing);
///     }
///
/// Include this header in the .cpp file only. A class that adds nothing to its base needs no `Describe`.
template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    /// Takes over the fields and actions of a base class, and lets content reach this class by the base's name.
    template <class B>
    Schema& Base() {
        static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<SceneObject, T>);
        info_.names_.push_back(TypeName(typeid(B)));
        Apply(&B::Describe);
        return *this;
    }

    /// Only registered fields are carried over when a node is copied.
    template <class V, class Owner>
    Schema& Field(std::string name, V Owner::*member) {
        const auto locate = [member](void* object) -> void* { return &(Self(object).*member); };
        info_.fields_.push_back({std::move(name), {&kValueType<V>, locate}});
        return *this;
    }

    /// An action that returns a `Routine` has it started. Actions may share a name if they differ in how many
    /// parameters they take.
    template <class Result, class Owner, class... Args>
    Schema& Action(std::string name, Result (Owner::*method)(Args...)) {
        return AddAction<Args...>(std::move(name), method, std::index_sequence_for<Args...>());
    }

    template <class Result, class Owner, class... Args>
    Schema& Action(std::string name, Result (Owner::*method)(Args...) const) {
        return AddAction<Args...>(std::move(name), method, std::index_sequence_for<Args...>());
    }

    /// For an overload, a default argument or a static function: `+[](Door& door, float speed) { door.Open(speed); }`.
    template <class Result, class... Args>
    Schema& Action(std::string name, Result (*function)(T&, Args...)) {
        return AddAction<Args...>(std::move(name), function, std::index_sequence_for<Args...>());
    }

private:
    friend const TypeInfo& TypeOf<T>();

    static TypeInfo Build() {
        TypeInfo info(typeid(T));
        Schema schema(info);
        if constexpr (std::is_base_of_v<Component, T>) {
            Schema<Component> common(info);
            Component::Describe(common);
            if constexpr (std::is_default_constructible_v<T>) {
                info.create_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            }
        }
        schema.Apply(&T::Describe);
        return info;
    }

    /// `Describer` is the class that declares the function: `T`, or a base that it is inherited from.
    template <class Describer>
    void Apply(void (*describe)(Schema<Describer>&)) {
        if constexpr (!std::is_same_v<Describer, Component>) {
            info_.names_.push_back(TypeName(typeid(Describer)));
            Schema<Describer> schema(info_);
            describe(schema);
        }
    }

    static T& Self(void* object) {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return static_cast<T&>(*static_cast<SceneObject*>(object));
        } else {
            return *static_cast<T*>(object);
        }
    }

    template <class... Args, class Callable, size_t... Index>
    Schema& AddAction(std::string name, Callable callable, std::index_sequence<Index...>) {
        const auto invoke = [callable](SceneObject& target, [[maybe_unused]] void* const* arguments) {
            T& self = static_cast<T&>(target);
            const auto call = [&] {
                return std::invoke(callable, self, *static_cast<const Stored<Args>*>(arguments[Index])...);
            };
            if constexpr (std::is_same_v<decltype(call()), Routine>) {
                self.Start(call());
            } else {
                call();
            }
        };
        info_.actions_.push_back({std::move(name), {&kValueType<Stored<Args>>...}, invoke});
        return *this;
    }

    /// The type in which an argument is kept.
    template <class Arg, class Plain = std::remove_cvref_t<Arg>>
    using Stored = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;

    TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = Schema<T>::Build();
    return info;
}

}  // namespace hoplark
