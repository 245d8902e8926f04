#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avatar/looks/CustomizationSet.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Camera;
class Canvas;
class HighFiveHandler_Connector;

/// Plays a high five between the local player and another player as a short cut scene. It lives in the lobby, loads
/// the stage scene the first time it is needed, and hands the screen to the stage's camera for the length of the run.
class HighFiveHandler : public DebugBehaviour {
public:
    bool isBusy = false;  ///< from the start of a sequence until its end; requests meanwhile are dropped
    bool sceneLoaded = false;
    std::string highFiveScene = "HighFive";
    float highFiveTime = 2.5f;  ///< seconds of game time, which the slow motion stretches
    /// How long to look for the stage's connector before giving up, in seconds of game time.
    float connectorTimeout = 3;
    Ref<Camera> UICamera;
    /// The lobby's screens, which are drawn over every camera: hidden with the cameras, so that nothing covers the run.
    std::vector<Ref<Canvas>> UICanvases;
    Ref<Camera> currentMainCamera;
    std::optional<CustomizationSet> set1;
    std::optional<CustomizationSet> set2;
    Ref<HighFiveHandler_Connector> connector;

    static void Describe(Schema<HighFiveHandler>& type);

    /// The lobby's, once it has started; else the first found in the loaded scenes.
    static Ref<HighFiveHandler> Instance();

    /// The local player's look first, the other player's second. A missing look leaves that avatar bare. Ignored
    /// while busy.
    void ActivateHighFiveSequence(std::optional<CustomizationSet> avatar1, std::optional<CustomizationSet> avatar2);

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Sequence();
    void SetBusy(bool busy);
    void SwitchOff(Component* view);
    /// Gives the screen back: the lobby's views on, the time scale at 1, the stage hidden.
    void Restore();

    Running sequence_;
    std::vector<Ref<Component>> switchedOff_;  ///< the lobby's views that this sequence hid
    bool inputBlocked_ = false;
};

}  // namespace hoplark
