/*
 * Turns each dialogue message into a call by name on the components of its own node. OnStart
 * begins a wait for the dialogue system, after which messages flow from its signal to SendMessage;
 * OnDisable ends this for good.
 */
#include "lobby/dialogue/UIMessenger.h"

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "platform/Log.h"

namespace hoplark {

void UIMessenger::Describe(Schema<UIMessenger>& type) {
    type.Action("SendMessage", &UIMessenger::SendMessage).Action("UIAction", &UIMessenger::UIAction);
}

void UIMessenger::OnStart() {
    Start(SubscribeWhenReady());
}

void UIMessenger::OnDisable() {
    // Disconnecting is not enough while SubscribeWhenReady is still waiting: the flag stops it
    // from connecting afterwards.
    retired_ = true;
    DialogueSystem::events().message.Disconnect(*this);
}

Routine UIMessenger::SubscribeWhenReady() {
    while (!DialogueSystem::ready()) co_await NextFrame();
    if (retired_) co_return;
    DialogueSystem::events().message.Connect(
        *this, [this](const std::string& message, const std::string& metadata) { SendMessage(message, metadata); });
}

void UIMessenger::SendMessage(std::string message, std::string metadata) {
    // Logged before the metadata is moved into the call.
    Log::Info("UIMessenger: {} metadata: {}", message, metadata);
    if (!Owner().Send(message, std::move(metadata))) {
        Log::Warning("UIMessenger : nothing on '{}' hears the message '{}'", Owner().Path(), message);
    }
}

void UIMessenger::UIAction(std::string function) {
    // The empty span calls the action with no arguments at all, unlike an empty text.
    if (!Owner().Send(function, std::span<const Value>())) {
        Log::Warning("UIMessenger : nothing on '{}' has the action '{}'", Owner().Path(), function);
    }
}

}  // namespace hoplark
