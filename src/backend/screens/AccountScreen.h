#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

class InputField;
class Label;

/// A scene's worth of the player's account: how the profile is doing, its name, and the way to the transfer screen.
class AccountScreen : public Component {
public:
    Ref<Label> Status;
    Ref<InputField> PlayerName;
    Ref<Node> WhenReady;  ///< what needs a profile
    Ref<Node> TransferTemplate;

    static void Describe(Schema<AccountScreen>& type);

    void Rename(std::string name);
    void OpenTransfer();

    void OnFrame() override;
};

}  // namespace hoplark
