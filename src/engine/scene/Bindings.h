#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Signal.h"
#include "engine/scene/types/ValueType.h"

namespace hoplark {

class TypeInfo;
template <class V>
struct Codec;

/// One thing that content asks for when something happens: a call of an action, or the setting of a field.
///
///     {on: Fader, call: SceneFade.StartFadeIn, with: Lobby}
///     {on: Title, set: Label.Text, with: Hello}
///     {on: any, call: Jukebox.SetVolume}
///
/// `on` is a node (the component's own if left out), or `any` for the first active component of the class in any scene.
/// Without `with`, the action gets the value that the event passes, if it takes one.
class Binding {
public:
    /// Reads one binding or a list, in which lists may nest so that a template can add its user's bindings to its own.
    /// `passed` is the type of the event's value; null for an event that has none.
    static std::vector<Binding> ParseAll(const Value& value, const ValueType* passed, const ReadContext& context);

    /// Does nothing when the target is gone. An exception ends only this binding, and is reported.
    void Invoke(const void* passed) const;
    void Remap(const RefMap& copies);

private:
    Binding(const Value& value, const ValueType* passed, const ReadContext& context);
    const TypeInfo& ChooseTarget(const Value& on, const Value& name, std::string_view typeName,
                                 const ReadContext& context);
    SceneObject* FindTarget() const;

    AnyRef target_;
    std::string anyOfType_;
    std::string where_;
    std::function<void(SceneObject&, void* const*)> invoke_;
    std::vector<const ValueType*> types_;
    std::vector<std::shared_ptr<void>> fixed_;
    const ValueType* passed_ = nullptr;  ///< set when the event's value is the argument
};

/// An event that content binds actions to, such as a button's click, with at most one value. Code may listen as well;
/// its handlers run after the bindings.
template <class... Passed>
class Bindings {
    static_assert(sizeof...(Passed) <= 1);

public:
    void Invoke(const Passed&... passed) {
        const void* const values[] = {&passed..., nullptr};
        for (const Binding& binding : std::vector(bindings_)) binding.Invoke(values[0]);
        listeners_.Emit(passed...);
    }

    void Connect(const SceneObject& owner, std::function<void(const Passed&...)> handler) {
        listeners_.Connect(owner, std::move(handler));
    }
    void Disconnect(const SceneObject& owner) { listeners_.Disconnect(owner); }
    bool HasBindings() const { return !bindings_.empty(); }

private:
    friend struct Codec<Bindings>;

    std::vector<Binding> bindings_;
    Signal<const Passed&...> listeners_;
};

}  // namespace hoplark
