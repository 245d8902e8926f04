#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Label;

/// The small deeds of the park screen's selection page: the park's name, and what its buttons set up before they open
/// the trophy boards or the code scanner.
class FranchiseSelectionUI : public DebugBehaviour {
public:
    static constexpr const char* kStartQrSetting = "StartQR";

    Ref<Label> hoplarkLocationName;  ///< keeps its own text while the park is not known

    static void Describe(Schema<FranchiseSelectionUI>& type);

    void OnStart() override;

    /// The code scanner opens ready to read a code.
    void StartQR();
    /// The trophy boards begin at the first step of their cycle.
    void StartLeaderBoard();
    void ButtonConfirm();
    void ButtonReturn();
    void ButtonCancel();

private:
    Routine ShowParkName();
};

}  // namespace hoplark
