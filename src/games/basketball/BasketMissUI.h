#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace hoplark {

class Toggle;

/// The row of balls left in a basketball game without a clock: one lit toggle for each, and the balls that the
/// outfit added marked as a bonus.
class BasketMissUI : public Component {
public:
    static constexpr float kEvenShift = -100;  ///< reference pixels that an even row moves, to stay centred

    std::vector<Ref<Toggle>> lives;  ///< in display order; each has a child "Bonus"

    static void Describe(Schema<BasketMissUI>& type);

    void Init(int maxLife, int bonusMisses);
    void UpdateHealth(int currentHealth);
};

}  // namespace hoplark
