#include "social/ar/targets/AugmentedAvatar.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Where a model waits while it is dressed: behind the main camera, so that nobody sees it change.
constexpr float kDressingDistance = 500;
constexpr float kSettleSeconds = 0.1f;  ///< after the customizer is done

}  // namespace

void AugmentedAvatar::Describe(Schema<AugmentedAvatar>& type) {
    type.Field("avatar", &AugmentedAvatar::avatar)
        .Field("resource", &AugmentedAvatar::resource)
        .Action("Tap", &AugmentedAvatar::Tap)
        .Action("Hide", &AugmentedAvatar::Hide);
}

void AugmentedAvatar::OnStart() {
    figureAnimation = Owner().Get<Animator>();
    currentItem = AugmentedItem{};
    shown = true;
    Hide();
}

void AugmentedAvatar::Hide() {
    // A figure that was given back must not enter later under the hide spot.
    if (!customising) entrance_.Stop();
    isVisible = false;
    if (!customising && figureAnimation) figureAnimation->Play("Hidden");
    // An entrance asked for in the frame it was given back would otherwise wait for its next target.
    if (figureAnimation) {
        figureAnimation->ResetTrigger("Show");
        figureAnimation->ResetTrigger("ShowImmediate");
    }
    if (shown) SetRenderers(false);
    if (resource) resource->SetActive(false);
    shown = false;
}

void AugmentedAvatar::ShowItem(const AugmentedItem& item) {
    isVisible = true;
    showImmediate = item.showImmediate;
    // The figure's entrance follows the item: a figure that last held a prop must not give a jumper the prop's.
    if (figureAnimation) figureAnimation->SetBool("Resource", !item.isAvatar);
    if (HasItem(item.targetName)) {
        if (customising) {
            // The dressing under way shows it when it is done.
        } else if (currentItem.isAvatar) {
            entrance_.Stop();
            entrance_ = Start(ShowAfterDelay(false));
        } else {
            if (resource) resource->SetActive(true);
            Show();
        }
    } else {
        AbandonDressing();
        entrance_.Stop();
        if (figureAnimation) figureAnimation->Play("Hidden");
        currentItem = item;
        if (resource && resource->ChildCount() > 0) resource->Child(0)->Destroy();
        if (currentItem.isAvatar) {
            entrance_ = Start(Dress());
        } else {
            MakeResource();
        }
    }
    if (figureAnimation) figureAnimation->SetBool("Upright", currentItem.upright);
}

Routine AugmentedAvatar::Dress() {
    figureAnimation->SetEnabled(false);
    customising = true;
    while (!(customizer = CharacterCustomizer::Instance())) co_await NextFrame();
    // A look asked for by a dressing that was cut short must not land on top of this one.
    while (!customizer->IsFinished()) co_await NextFrame();
    customizer->ResetCharacter(avatar);

    home_ = avatar->Parent();
    avatar->SetParent({});
    const Ref<Camera> eye = Camera::Main();
    const Node* eyeNode = eye ? &eye->Owner() : nullptr;
    avatar->SetPosition(eyeNode ? eyeNode->Position() - eyeNode->Forward() * kDressingDistance
                                : Vec3(0, -kDressingDistance, 0));
    avatar->SetLocalScale(Vec3(1));
    co_await EndOfFrame();

    if (currentItem.customizationXML.empty()) {
        customizer->RequestCustomization(customizer->playerCustomization, avatar);
    } else {
        customizer->RequestCustomization(currentItem.customizationXML, avatar);
    }
    while (!customizer->IsFinished()) co_await NextFrame();
    co_await Seconds(kSettleSeconds);

    customising = false;
    SetRenderers(false);
    // Its place on the figure is the figure's clips' to give.
    avatar->SetParent(home_);
    figureAnimation->SetEnabled(true);
    if (isVisible) {
        PlaySound("ARScan");
        entrance_ = Start(ShowAfterDelay(true));
    } else {
        Hide();
    }
}

void AugmentedAvatar::AbandonDressing() {
    if (!customising) return;
    entrance_.Stop();
    customising = false;
    if (avatar && home_) avatar->SetParent(home_);
    if (figureAnimation) figureAnimation->SetEnabled(true);
}

void AugmentedAvatar::MakeResource() {
    figureAnimation->SetBool("Resource", true);
    if (resource && currentItem.resource) {
        const Ref<Node> made = currentItem.resource->Copy(resource);
        made->SetLocalPosition(Vec3(0));
        made->SetLocalRotation(kNoRotation);
        made->SetLocalScale(Vec3(1));
        resource->SetActive(true);
    }
    if (!isVisible) return Hide();
    PlaySound("ARScan");
    Show();
}

Routine AugmentedAvatar::ShowAfterDelay(bool withTap) {
    co_await Seconds(DELAYTIME);
    Show();
    co_await EndOfFrame();
    if (!shown) SetRenderers(true);
    figureAnimation->SetBool("Resource", false);
    shown = true;
    if (!withTap) co_return;
    co_await NextFrame();
    Tap();
}

void AugmentedAvatar::Show() {
    Owner().SetLocalPosition(Vec3(0));
    Owner().SetLocalRotation(kNoRotation);
    Owner().SetLocalScale(Vec3(1));
    if (figureAnimation) figureAnimation->SetTrigger(showImmediate ? "ShowImmediate" : "Show");
}

void AugmentedAvatar::Tap() {
    if (!currentItem.isAvatar || !avatar) return;
    if (!modelAnimation) modelAnimation = avatar->Find<Animator>(Include::Inactive);
    if (modelAnimation && modelAnimation->CurrentState().IsTag("Idle")) modelAnimation->SetTrigger("Tap");
}

void AugmentedAvatar::SetRenderers(bool on) {
    if (!avatar) return;
    for (const Ref<MeshRenderer>& renderer : avatar->FindAll<MeshRenderer>(Include::Inactive)) renderer->SetEnabled(on);
}

void AugmentedAvatar::PlaySound(const char* id) const {
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(id);
}

}  // namespace hoplark
