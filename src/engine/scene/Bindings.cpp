/*
 * Turns what content binds to an event into calls that can be made later. `ParseAll` flattens
 * nested lists, and the constructor settles the target, then the action or field, then the fixed
 * arguments. Each step needs the one before, and mistakes fail here, while content is read, not
 * when the event comes. `Invoke` finds the target, gathers the arguments and calls the stored
 * function. `Remap` turns a copied binding towards the copies of the objects it refers to.
 */
#include "engine/scene/Bindings.h"

#include <fmt/format.h>

#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/loading/NodePath.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

// Types are compared by address, so each must have a single `ValueType`. Otherwise only types made
// of exactly one number convert, which `Invoke` does by way of a float.
bool Converts(const ValueType& from, const ValueType& to) {
    return &from == &to || (from.numbers == 1 && to.numbers == 1);
}

/// The action that a `call` names, preferring one that uses the event's value.
ActionInfo ChooseAction(const TypeInfo& type, std::string_view name, const Value& binding, const ValueType* passed) {
    const Value with = binding["with"];
    const ActionInfo* action = nullptr;
    if (with) {
        // A list of three first looks for an action with three parameters, and failing that for
        // one whose single parameter takes the whole list.
        if (with.IsList()) action = type.FindAction(name, with.Items().size());
        if (!action) action = type.FindAction(name, 1);
    } else {
        if (passed) action = type.FindAction(name, 1);
        // An action that cannot take the event's value gives way to one without parameters. For a
        // node's `Destroy`, an event that passes a float picks the delay, and one that passes
        // nothing picks the plain form. `passed` is not null where it is read, because `action` is
        // only set when it is there.
        if (!action || !Converts(*passed, *action->parameters[0])) action = type.FindAction(name, 0);
    }
    if (action) return *action;

    constexpr size_t kMostParameters = 8;
    const bool known = type.FindActionTakingAtMost(name, kMostParameters);
    binding["call"].Fail(known ? fmt::format("the arguments do not fit the action '{}' of {}", name, type.Name())
                               : fmt::format("unknown action '{}' of {}", name, type.Name()));
}

/// Setting a field, dressed up as an action with one parameter.
ActionInfo ChooseField(const TypeInfo& type, std::string_view name, const Value& binding, const ValueType* passed) {
    const auto field = type.FindField(name);
    if (!field) binding["set"].Fail(fmt::format("unknown field '{}' of {}", name, type.Name()));
    // The value has to come from somewhere: from `with`, or from an event whose type converts to
    // the field's.
    if (!binding["with"] && !(passed && Converts(*passed, *field->type))) binding.Fail("'with' is missing");
    const auto assign = [field = *field](SceneObject& target, void* const* arguments) {
        if (void* address = field.locate(AsObject(target))) field.type->assign(address, arguments[0]);
        // This cast relies on `Node` registering no fields: a `set` that names no component is
        // looked up there and fails before it gets this far. Setting the switch to its present
        // value makes `Refresh` compare it with `live_`, and nothing happens if they agree.
        auto& component = static_cast<Component&>(target);
        component.SetEnabled(component.IsEnabled());  // the field may have been the switch
    };
    return {std::string(name), {field->type}, assign};
}

}  // namespace

std::vector<Binding> Binding::ParseAll(const Value& value, const ValueType* passed, const ReadContext& context) {
    if (value && !value.IsList()) return {Binding(value, passed, context)};
    std::vector<Binding> all;
    // Order is kept, as bindings run in the order of this list: `[a, [b, c]]` gives a, b, c.
    for (const Value& item : value.Items()) std::ranges::move(ParseAll(item, passed, context), std::back_inserter(all));
    return all;
}

Binding::Binding(const Value& value, const ValueType* passed, const ReadContext& context) : where_(value.Where()) {
    value.AllowOnly({"on", "call", "set", "with"});
    const Value name = value["set"] ? value["set"] : value.Require("call");
    // A field splits at the first dot and an action at the last, so with `A.b.c` a `set` means the
    // field `b.c` of `A`, and a `call` the action `c` of `A.b`.
    const size_t dot = value["set"] ? name.Text().find('.') : name.Text().rfind('.');
    const std::string typeName = dot == std::string::npos ? "" : name.Text().substr(0, dot);
    const std::string member = dot == std::string::npos ? name.Text() : name.Text().substr(dot + 1);

    const TypeInfo& type = ChooseTarget(value["on"], name, typeName, context);
    const ActionInfo action = (value["set"] ? ChooseField : ChooseAction)(type, member, value, passed);
    invoke_ = action.invoke;
    types_ = action.parameters;

    const Value with = value["with"];
    if (!with) {
        // `passed_` stays null for an action without parameters, so that `Invoke` adds no
        // argument.
        if (!types_.empty()) passed_ = passed;
        return;
    }
    // One argument may itself be a list, as a position is.
    const bool single = types_.size() == 1 && !(with.IsList() && with.Items().size() == 1);
    // For one parameter, `[1, 2, 3]` stays whole as a single argument, while `[x]` is unwrapped to
    // `x`.
    const std::vector<Value> arguments = single ? std::vector{with} : with.OneOrMany();
    fixed_ = action.ReadArguments(arguments, context);
    // A binding to `any` has no target yet and a node is not a component, so neither is checked.
    // The lambda copies what it needs, as it runs after this constructor's locals are gone.
    if (auto* component = dynamic_cast<Component*>(target_.Target()); component && context.lateChecks) {
        context.lateChecks->push_back([=] { component->CheckCall(member, arguments); });
    }
}

const TypeInfo& Binding::ChooseTarget(const Value& on, const Value& name, std::string_view typeName,
                                      const ReadContext& context) {
    // Only the name of the class is kept for `any`; `FindTarget` searches afresh at each call, so
    // the component found may differ from one to the next.
    if (on.IsScalar() && on.Text() == "any") {
        const TypeInfo* type = TypeRegistry::Current().FindKindOf(typeName);
        if (!type) name.Fail(fmt::format("unknown component '{}'", typeName));
        anyOfType_ = typeName;
        return *type;
    }
    Node& node = ResolveNodePath(on ? on : name.WithText("."), context.node);
    if (typeName.empty()) {
        target_ = AnyRef(&node);
        return TypeOf<Node>();
    }
    const Ref<Component> component = node.Get(typeName);
    if (!component) name.Fail(fmt::format("'{}' has no {}", node.Name(), typeName));
    target_ = component;
    return component->Info();
}

SceneObject* Binding::FindTarget() const {
    if (anyOfType_.empty()) return target_.Target();
    const Ref<Node> node =
        Scenes::FindWhere([&](Node& candidate) { return static_cast<bool>(candidate.Get(anyOfType_)); });
    return node ? node->Get(anyOfType_).Get() : nullptr;
}

void Binding::Invoke(const void* passed) const {
    SceneObject* target = FindTarget();
    if (!target) return;

    // Copies the pointers, not the values: each call hands the action the same argument objects.
    std::vector<std::shared_ptr<void>> arguments = fixed_;
    // `passed_` is only set when there is no `with`, so `fixed_` is empty and the new argument is
    // the first.
    if (passed_) {
        arguments.push_back(types_[0]->create());
        if (types_[0] == passed_) {
            passed_->assign(arguments[0].get(), passed);
        } else {
            float number = 0;
            passed_->getNumbers(passed, &number);
            types_[0]->setNumbers(arguments[0].get(), &number);
        }
    }
    std::vector<void*> addresses;
    for (const auto& argument : arguments) addresses.push_back(argument.get());
    try {
        invoke_(*target, addresses.data());
    } catch (const std::exception& error) {
        World::Current().ReportFault(fmt::format("the binding at {}: {}", where_, error.what()));
    }
}

void Binding::Remap(const RefMap& copies) {
    // A target outside the copied tree is not in `copies`, and stays as it is.
    if (const auto copy = copies.find(target_.Target()); copy != copies.end()) target_ = AnyRef(copy->second);
    for (size_t i = 0; i < fixed_.size(); ++i) {
        if (!types_[i]->remap) continue;
        // The argument is shared with the binding that this one was copied from.
        const std::shared_ptr<void> own = types_[i]->create();
        types_[i]->assign(own.get(), fixed_[i].get());
        types_[i]->remap(own.get(), copies);
        fixed_[i] = own;
    }
}

}  // namespace hoplark
