#include "social/highfive/HighFiveHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Canvas.h"
#include "social/highfive/HighFiveHandler_Connector.h"

namespace hoplark {
namespace {

struct Shared {
    Ref<HighFiveHandler> instance;
};

}  // namespace

void HighFiveHandler::Describe(Schema<HighFiveHandler>& type) {
    type.Base<DebugBehaviour>()
        .Field("highFiveScene", &HighFiveHandler::highFiveScene)
        .Field("highFiveTime", &HighFiveHandler::highFiveTime)
        .Field("connectorTimeout", &HighFiveHandler::connectorTimeout)
        .Field("UICamera", &HighFiveHandler::UICamera)
        .Field("UICanvases", &HighFiveHandler::UICanvases);
}

Ref<HighFiveHandler> HighFiveHandler::Instance() {
    Ref<HighFiveHandler>& instance = World::Current().Service<Shared>().instance;
    if (!instance) instance = Scenes::Find<HighFiveHandler>(Include::Inactive);
    return instance;
}

void HighFiveHandler::OnStart() {
    World::Current().Service<Shared>().instance = this;
}

void HighFiveHandler::ActivateHighFiveSequence(std::optional<CustomizationSet> avatar1,
                                               std::optional<CustomizationSet> avatar2) {
    if (isBusy) {
        DebugLog("a high five is playing; this one is dropped");
        return;
    }
    SetBusy(true);
    currentMainCamera = Camera::Main();
    set1 = std::move(avatar1);
    set2 = std::move(avatar2);
    sequence_.Stop();
    sequence_ = Start(Sequence());
}

Routine HighFiveHandler::Sequence() {
    if (!sceneLoaded) {
        if (!Scenes::IsLoaded(highFiveScene)) {
            co_await Scenes::Load(highFiveScene, LoadMode::Additive);
            co_await EndOfFrame();
        }
        // A load that failed, or that a change of scene overtook, is tried again by the next high five.
        sceneLoaded = Scenes::IsLoaded(highFiveScene);
    }

    for (float waited = 0; !connector; waited += Time::Delta()) {
        connector = HighFiveHandler_Connector::Instance();
        if (connector) break;
        if (waited >= connectorTimeout) {
            // Without a stage the lobby goes on as it was; the next request looks again.
            DebugLogError("the scene '" + highFiveScene + "' has no high-five stage");
            SetBusy(false);
            co_return;
        }
        co_await NextFrame();
    }

    SwitchOff(currentMainCamera.Get());
    SwitchOff(UICamera.Get());
    for (const Ref<Canvas>& canvas : UICanvases) SwitchOff(canvas.Get());
    connector->ShowAvatars(set1, set2);
    co_await Seconds(highFiveTime);

    Restore();
    co_await NextFrame();
    SetBusy(false);
}

void HighFiveHandler::SetBusy(bool busy) {
    isBusy = busy;
    // The lobby goes on under the stage, so that it is as it was afterwards; but the stick, the keys and the taps must
    // not walk the hidden avatar or start a dialogue behind the stage.
    if (busy != inputBlocked_) busy ? Input::Block() : Input::Unblock();
    inputBlocked_ = busy;
}

void HighFiveHandler::SwitchOff(Component* view) {
    if (!view || !view->IsEnabled()) return;
    view->SetEnabled(false);
    switchedOff_.emplace_back(view);
}

void HighFiveHandler::Restore() {
    if (connector) connector->EndHighFive();
    for (const Ref<Component>& view : switchedOff_) {
        if (view) view->SetEnabled(true);
    }
    switchedOff_.clear();
}

void HighFiveHandler::OnDisable() {
    // Disabling does not end a routine, but a lobby that goes away mid-run must not stay slowed down and dark.
    sequence_.Stop();
    if (isBusy) Restore();
    SetBusy(false);
}

void HighFiveHandler::OnDestroy() {
    Ref<HighFiveHandler>& instance = World::Current().Service<Shared>().instance;
    if (instance.Is(this)) instance = {};
}

}  // namespace hoplark
