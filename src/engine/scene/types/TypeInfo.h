#pragma once

#include <span>
#include <string>

#include "engine/scene/types/ValueType.h"

namespace hoplark {

class Component;

/// An operation that content can call by name.
struct ActionInfo {
    using Arguments = std::vector<std::shared_ptr<void>>;

    std::string name;
    std::vector<const ValueType*> parameters;
    std::function<void(SceneObject& target, void* const* arguments)> invoke;

    /// Reads one value for each parameter; there must be enough.
    Arguments ReadArguments(std::span<const Value> values, const ReadContext& context) const;
    void Call(SceneObject& target, const Arguments& arguments) const;
};

/// All that content knows about a component class or a record: the outcome of its `Describe`. The loader, copying,
/// bindings, messages and animation all work from it.
///
/// The `object` of these functions is the record's address, or the component's as a `SceneObject`.
class TypeInfo {
public:
    struct Field {
        std::string name;
        FieldAccess access;
    };

    explicit TypeInfo(const std::type_info& type);

    const std::string& Name() const { return names_.front(); }
    /// Also true for the name of a base that `Describe` declared.
    bool IsA(std::string_view name) const;
    /// Small, and different for every type.
    uint16_t Number() const { return number_; }
    std::unique_ptr<Component> Create() const;

    /// Follows a path such as "Volume", "Transition.Tint.a" or "Weights.3".
    std::optional<FieldAccess> FindField(std::string_view path) const;
    const ActionInfo* FindAction(std::string_view name, size_t parameterCount) const;
    /// Of the actions of this name, the one that uses the most of so many arguments.
    const ActionInfo* FindActionTakingAtMost(std::string_view name, size_t argumentCount) const;

    /// Sets the fields that the map names. A member with no value leaves its field as it is.
    void ReadFields(const Value& map, void* object, const ReadContext& context) const;
    void CopyFields(void* from, void* to) const;
    void RemapFields(void* object, const RefMap& copies) const;

private:
    template <class T>
    friend class Schema;

    std::vector<std::string> names_;  ///< its own, then its bases'
    std::vector<Field> fields_;
    std::vector<ActionInfo> actions_;
    std::unique_ptr<Component> (*create_)() = nullptr;
    uint16_t number_;
};

/// What `TypeInfo` calls the object, for a component.
inline void* AsObject(SceneObject& object) {
    return &object;
}

}  // namespace hoplark
