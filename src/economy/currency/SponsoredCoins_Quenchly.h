#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// One icon of the sponsor's strip, and how far it has scaled in.
struct CoinIcon {
    Ref<Node> Icon;
    float Scale = 0;         ///< 0 to 1
    bool IsVisible = false;  ///< whether it should be shown
    bool IsFading = false;

    /// The icon node's own active flag.
    bool IsIconActive() const;
    void SetIconActive(bool active) const;
};

/// A strip of the sponsor's coin icons, which shows a number of them from the left, each scaling in and out. The game
/// that counts the sponsor's coins sets the number.
class SponsoredCoins_Quenchly : public DebugBehaviour {
public:
    static constexpr float Fade = 5;  ///< scale per second: an icon scales in or out in 0.2 s

    static void Describe(Schema<SponsoredCoins_Quenchly>& type);

    void OnStart() override;
    void OnFrame() override;

    /// Takes the node's children as the icons, hidden, ordered from left to right on the screen.
    void CollectIcons();
    int ItemCount() const { return static_cast<int>(_icons.size()); }
    /// The icons on screen, those scaling out included.
    int VisibleItemCount() const;
    /// Shows the leftmost icons, at most all but one of them.
    void SetVisibleItemCount(int count);

    const std::vector<CoinIcon>& Icons() const { return _icons; }

private:
    static void Step(CoinIcon& icon, float seconds);

    std::vector<CoinIcon> _icons;
};

}  // namespace hoplark
