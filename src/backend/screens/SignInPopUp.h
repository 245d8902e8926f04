#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class Label;

/// A first launch's offer to sign in. The profile client waits for the answer.
class SignInPopUp : public Component {
public:
    enum class eState { none, accepted, declined };

    Ref<Animator> mainObject;  ///< its node is the pop-up
    Ref<Label> description;
    eState state = eState::none;
    float animationTiming = 1;  ///< seconds from a choice to acting on it

    static void Describe(Schema<SignInPopUp>& type);

    void ShowGooglePopUp();
    void AcceptLoginGoogle() { Choose(eState::accepted, &SignInPopUp::StartLoginProcess); }
    void DeclineLoginGoogle() { Choose(eState::declined, &SignInPopUp::CancelSignIn); }
    void StartLoginProcess();
    void CancelSignIn();
    void ShowError(const std::string& error);

    void OnCreate() override;

private:
    void Choose(eState choice, void (SignInPopUp::*then)());

    bool isBusy_ = false;
};

}  // namespace hoplark
