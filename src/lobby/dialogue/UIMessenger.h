#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

/// Carries out the dialogues' messages: each is a call, by name, of an action of the components on this node (in
/// the lobby, the UI manager and the flow logic), with the message's metadata as its one text argument.
class UIMessenger : public Component {
public:
    static void Describe(Schema<UIMessenger>& type);

    void OnStart() override;
    void OnDisable() override;

    void SendMessage(std::string message, std::string metadata);
    /// For a button: calls the action of that name without an argument.
    void UIAction(std::string function);

private:
    Routine SubscribeWhenReady();

    bool retired_ = false;  ///< once disabled, it hears no more messages
};

}  // namespace hoplark
