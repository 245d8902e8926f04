#pragma once

#include "engine/scene/Component.h"
#include "social/ar/targets/AugmentedItem.h"

namespace hoplark {

class Animator;
class CharacterCustomizer;

/// One figure of the pool that stands on a printed target in the camera's picture: a dressed avatar that pops up and
/// waves when tapped, or a prop. Its own animator places the model on the print; the model's animator plays the wave.
class AugmentedAvatar : public Component {
public:
    static constexpr float DELAYTIME = 1;  ///< seconds before an avatar enters

    Ref<Node> avatar;    ///< the model the customizer dresses
    Ref<Node> resource;  ///< the holder under which a prop is made
    bool shown = false;  ///< the model's renderers are on
    /// The figure's own machine: state "Hidden", triggers "Show" and "ShowImmediate", bools "Upright" and "Resource".
    Ref<Animator> figureAnimation;
    Ref<Animator> modelAnimation;  ///< found at the first tap
    AugmentedItem currentItem;
    Ref<CharacterCustomizer> customizer;
    bool customising = false;
    bool isVisible = false;  ///< its target is seen
    bool showImmediate = false;

    static void Describe(Schema<AugmentedAvatar>& type);

    void ShowItem(const AugmentedItem& item);
    void Hide();
    bool HasItem(const std::string& customizationName) const { return currentItem.targetName == customizationName; }
    /// A happy wave, when the avatar stands idle.
    void Tap();

    void OnStart() override;

private:
    Routine Dress();
    Routine ShowAfterDelay(bool withTap);
    /// Hangs a model that is out being dressed back on the figure.
    void AbandonDressing();
    void MakeResource();
    void Show();
    void SetRenderers(bool on);
    void PlaySound(const char* id) const;

    Running entrance_;  ///< the dressing or the delayed show, ended by `Hide`
    Ref<Node> home_;    ///< the model's parent on the figure, while it is out being dressed
};

}  // namespace hoplark
