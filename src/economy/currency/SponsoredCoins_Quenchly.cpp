/*
 * Moves a strip of icons towards a wanted count. CollectIcons fills the list in screen order,
 * SetVisibleItemCount merely marks which icons are wanted, and OnFrame brings each icon's scale
 * and active flag towards its mark. Collect before setting a count, since the count is clamped to
 * the list's size and collecting again clears the marks.
 */
#include "economy/currency/SponsoredCoins_Quenchly.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"

namespace hoplark {

bool CoinIcon::IsIconActive() const {
    return Icon && Icon->IsActiveSelf();
}

void CoinIcon::SetIconActive(bool active) const {
    Icon->SetActive(active);
}

void SponsoredCoins_Quenchly::Describe(Schema<SponsoredCoins_Quenchly>& type) {
    type.Base<DebugBehaviour>()
        .Action("CollectIcons", &SponsoredCoins_Quenchly::CollectIcons)
        .Action("VisibleItemCount", &SponsoredCoins_Quenchly::SetVisibleItemCount);
}

void SponsoredCoins_Quenchly::OnStart() {
    CollectIcons();
    SetVisibleItemCount(0);
}

void SponsoredCoins_Quenchly::CollectIcons() {
    // The order on the screen is known once the strip is laid out, and while the icons still stand in it.
    Ui::LayOutNow();
    std::vector<std::pair<float, CoinIcon>> found;
    for (const Ref<Node>& child : Owner().Children()) found.push_back({child->Position().x, CoinIcon{child}});
    // Stable, so icons at the same x keep the order of the node's children.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _icons.clear();
    for (auto& [x, icon] : found) {
        // Its scale starts at nothing rather than in full, so that its first showing scales in like every later one.
        icon.SetIconActive(false);
        _icons.push_back(icon);
    }
}

int SponsoredCoins_Quenchly::VisibleItemCount() const {
    return static_cast<int>(std::ranges::count_if(_icons, &CoinIcon::IsIconActive));
}

void SponsoredCoins_Quenchly::SetVisibleItemCount(int count) {
    // With 6 icons a count of 9 becomes 5. For an empty list the inner max keeps the upper bound
    // at 0, as clamp needs bounds in order.
    count = std::clamp(count, 0, std::max(ItemCount() - 1, 0));
    for (int i = 0; i < ItemCount(); ++i) _icons[i].IsVisible = i < count;
}

void SponsoredCoins_Quenchly::OnFrame() {
    for (CoinIcon& icon : _icons) Step(icon, Time::Delta());
}

void SponsoredCoins_Quenchly::Step(CoinIcon& icon, float seconds) {
    if (!icon.Icon) return;
    // An icon is active from its first step of scaling in, so the flags already agree while it
    // still grows; IsFading keeps it moving until the scale reaches its end.
    if (icon.IsVisible == icon.IsIconActive() && !icon.IsFading) return;
    if (icon.IsVisible) {
        if (icon.Scale <= 0) icon.Scale = 0, icon.IsFading = true;
        icon.Scale = std::clamp(icon.Scale + Fade * seconds, 0.0f, 1.0f);
        icon.Icon->SetLocalScale(Vec3(icon.Scale));
        icon.SetIconActive(true);
        if (icon.Scale >= 1) icon.Scale = 1, icon.IsFading = false;
    } else {
        if (icon.Scale >= 1) icon.Scale = 1, icon.IsFading = true;
        icon.Scale = std::clamp(icon.Scale - Fade * seconds, 0.0f, 1.0f);
        icon.Icon->SetLocalScale(Vec3(icon.Scale));
        // The node stays active until the scale is 0, which is why VisibleItemCount includes icons
        // on their way out.
        if (icon.Scale <= 0) {
            icon.Scale = 0;
            icon.SetIconActive(false);
            icon.IsFading = false;
        }
    }
}

}  // namespace hoplark
