#pragma once

#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Shows a number in the label on its node, and rolls to it when it changes. It runs on real time.
class RollingNumber : public Component {
public:
    int Number = 0;
    std::string Prefix;
    std::string Suffix;
    std::string Separator = ",";  ///< between thousands
    float Seconds = 0.6f;
    Asset<SoundClip> Sound;  ///< ticks as it rolls

    static void Describe(Schema<RollingNumber>& type);

    void Add(int amount) { Number += amount; }
    /// Shows a number at once.
    void Jump(int number);

    void OnEnable() override { Jump(Number); }
    void OnLateFrame() override;

private:
    void Show(int number);

    int from_ = 0;
    int to_ = 0;
    int shown_ = 0;
    float progress_ = 1;
    int framesSinceTick_ = 0;
};

}  // namespace hoplark
