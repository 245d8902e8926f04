#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace hoplark {

class Toggle;

/// The row of balls left in a basketball game without a clock: one lit toggle for each, and the balls that the
/// outfit added marked as a bonus.
class BasketMissUI : public Component {
public:
    std::vector<Ref<Toggle>> lives;  ///< in display order; each has a child "Bonus"; anchored at the row's centre
    float spacing = 125;             ///< reference pixels from one ball's centre to the next

    static void Describe(Schema<BasketMissUI>& type);

    /// Shows `maxLife` balls centred in the row, or hides the row when there are none.
    void Init(int maxLife, int bonusMisses);
    void UpdateHealth(int currentHealth);
};

}  // namespace hoplark
