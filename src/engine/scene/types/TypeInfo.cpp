/*
 * Finds the fields and actions of a type by name at run time and applies them to objects known by
 * address alone. Schema fills the lists once per type. An action is found by name and parameter
 * count, its arguments are read into values of their own, and Call passes on their addresses. When
 * objects are copied, RemapFields has to follow CopyFields, which would overwrite the remapped
 * references.
 */
#include "engine/scene/types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Component.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

// Numbers follow the order in which types are first used, so they may differ between runs.
uint16_t gTypeCount = 0;

FieldAccess Chain(FieldAccess outer, FieldAccess inner) {
    return {inner.type, [outer = std::move(outer.locate), inner = std::move(inner.locate)](void* object) {
                void* whole = outer(object);
                return whole ? inner(whole) : nullptr;
            }};
}

}  // namespace

ActionInfo::Arguments ActionInfo::ReadArguments(std::span<const Value> values, const ReadContext& context) const {
    Arguments arguments;
    for (const ValueType* parameter : parameters) {
        // There must be at least as many values as parameters; further ones are ignored. A null
        // keeps what create made.
        const Value& value = values[arguments.size()];
        arguments.push_back(parameter->create());
        if (value) parameter->read(value, arguments.back().get(), context);
    }
    return arguments;
}

void ActionInfo::Call(SceneObject& target, const Arguments& arguments) const {
    std::vector<void*> addresses;
    for (const auto& argument : arguments) addresses.push_back(argument.get());
    // invoke casts each address without a check, so the arguments must have been read for this
    // same action.
    invoke(target, addresses.data());
}

TypeInfo::TypeInfo(const std::type_info& type) : names_{TypeName(type)}, number_(gTypeCount++) {}

bool TypeInfo::IsA(std::string_view name) const {
    return std::ranges::find(names_, name) != names_.end();
}

std::unique_ptr<Component> TypeInfo::Create() const {
    if (!create_) throw std::logic_error(Name() + " is not a component that can be made by itself");
    return create_();
}

std::optional<FieldAccess> TypeInfo::FindField(std::string_view path) const {
    // 'Points.2.x' is split at its last dot: 'Points.2' is found first, in turn through 'Points',
    // and its type is then asked for 'x'.
    if (const size_t dot = path.rfind('.'); dot != std::string_view::npos) {
        auto whole = FindField(path.substr(0, dot));
        auto part = whole && whole->type->part ? whole->type->part(path.substr(dot + 1)) : std::nullopt;
        if (!part) return std::nullopt;
        return Chain(std::move(*whole), std::move(*part));
    }
    const auto found = std::ranges::find(fields_, path, &Field::name);
    if (found == fields_.end()) return std::nullopt;
    return found->access;
}

const ActionInfo* TypeInfo::FindAction(std::string_view name, size_t parameterCount) const {
    // From the back, so that a class's own action hides its base's.
    const auto found = std::find_if(actions_.rbegin(), actions_.rend(), [&](const ActionInfo& action) {
        return action.name == name && action.parameters.size() == parameterCount;
    });
    return found == actions_.rend() ? nullptr : &*found;
}

const ActionInfo* TypeInfo::FindActionTakingAtMost(std::string_view name, size_t argumentCount) const {
    const ActionInfo* action = FindAction(name, argumentCount);
    // Three arguments try actions with three parameters, then two, one and none, so surplus
    // arguments don't hinder a match.
    return action || argumentCount == 0 ? action : FindActionTakingAtMost(name, argumentCount - 1);
}

void TypeInfo::ReadFields(const Value& map, void* object, const ReadContext& context) const {
    for (const auto& [name, value] : map.Members()) {
        const auto field = FindField(name);
        void* address = field ? field->locate(object) : nullptr;
        // Reached for an unknown name and for a list index past the end, even when the value is
        // null.
        if (!address) value.Fail(fmt::format("unknown field '{}' of {}", name, Name()));
        if (value) field->type->read(value, address, context);
    }
}

void TypeInfo::CopyFields(void* from, void* to) const {
    for (const auto& [name, field] : fields_) field.type->assign(field.locate(to), field.locate(from));
}

void TypeInfo::RemapFields(void* object, const RefMap& copies) const {
    for (const auto& [name, field] : fields_) {
        if (field.type->remap) field.type->remap(field.locate(object), copies);
    }
}

}  // namespace hoplark
