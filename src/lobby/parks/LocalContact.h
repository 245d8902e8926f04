#pragma once

#include <optional>

#include "core/logging/DebugBehaviour.h"
#include "lobby/parks/HoplarkLocation.h"

namespace hoplark {

class Button;

/// The buttons that call the park the player is at and show it on a map. The call button shows only for a park with
/// a phone number.
class LocalContact : public DebugBehaviour {
public:
    Ref<Button> callButton;

    static void Describe(Schema<LocalContact>& type);

    void OnEnable() override;

    /// Both do nothing before the park is known.
    void Call();
    void OpenMap();

    /// The links that they open. Server text is escaped, so that it can only ever be the number or the label.
    static std::string CallLink(const HoplarkLocation& park);
    static std::string MapLink(const HoplarkLocation& park);

private:
    Routine WaitForPark();

    std::optional<HoplarkLocation> localHoplark;
};

}  // namespace hoplark
