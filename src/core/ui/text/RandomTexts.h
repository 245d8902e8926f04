#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"

// Labels that say something different each time.
namespace hoplark {

class Label;

/// Shows one of its texts whenever it is switched on, but not the one it showed before.
class SetTextOnActive : public Component {
public:
    Ref<Label> setText;
    Ref<Label> setTextPro;
    std::vector<std::string> texts;
    std::optional<std::string> lastText;

    static void Describe(Schema<SetTextOnActive>& type);

    void OnEnable() override { choosing_ = Start(Choose()); }
    void OnDisable() override;

private:
    Routine Choose();
    void Show(const std::string& text);

    Running choosing_;
};

/// The playful caption of the loading screen, in its node's label.
class LoadingTextRandomizer : public DebugBehaviour {
public:
    std::vector<std::string> Texts{"Lark-ifying", "Wow-ifying",    "Splend-ifying", "Cool-ifying",
                                   "Jump-ifying", "Mer-ifying",    "Zap-ifying",    "Great-ifying",
                                   "Slam-ifying", "Tumble-ifying", "Skid-ifying",   "Awe-ifying"};
    Ref<Label> text;

    static void Describe(Schema<LoadingTextRandomizer>& type);

    /// Never the same twice in a row, even across scenes.
    void SetRandomText();

    void OnStart() override;
};

}  // namespace hoplark
