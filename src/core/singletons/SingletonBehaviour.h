#pragma once

#include <fmt/format.h>

#include "core/logging/DebugBehaviour.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

/// A service that registers itself when it is created, and disposes of any that come after it. `T` is the derived
/// class, whose `OnCreate` and `OnDestroy` must call these. `Base` is a component interface that it fills in, if any.
template <class T, class Base = DebugBehaviour>
class SingletonBehaviour : public Base {
    static_assert(std::is_base_of_v<DebugBehaviour, Base>);

public:
    bool DoNotDestroyOnSceneLoad = true;

    static void Describe(Schema<SingletonBehaviour>& type) {
        type.template Base<DebugBehaviour>().Field("DoNotDestroyOnSceneLoad",
                                                   &SingletonBehaviour::DoNotDestroyOnSceneLoad);
    }

    static Ref<T> Instance() { return State().instance; }
    static void SetInstance(Ref<T> instance) { State().instance = std::move(instance); }

    /// Whether a duplicate's node is destroyed, or only deactivated.
    virtual bool DisposeDuplicates() const { return true; }
    /// False for a duplicate, which should then do nothing.
    bool IsInstance() const { return Instance().Is(this); }

    void OnCreate() override {
        if (!Instance()) {
            SetInstance(Scenes::Find<T>());
            if (DoNotDestroyOnSceneLoad) this->Owner().KeepAcrossScenes();
        } else if (!IsInstance()) {
            const bool dispose = DisposeDuplicates();
            this->DebugLog(fmt::format("The secondary instance of singleton {} is {} in favour of the first one",
                                       this->Info().Name(), dispose ? "disposed of" : "disabled"));
            dispose ? this->Owner().Destroy() : this->Owner().SetActive(false);
        }
    }

    void OnDestroy() override {
        if (!IsInstance()) return;
        this->DebugLog("Destroying Instance of singleton " + this->Info().Name());
        SetInstance(nullptr);
    }

private:
    struct Shared {
        Ref<T> instance;
    };

    static Shared& State() { return World::Current().Service<Shared>(); }
};

}  // namespace hoplark
