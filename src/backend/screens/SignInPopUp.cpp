#include "backend/screens/SignInPopUp.h"

#include "backend/ProfileClient.h"
#include "backend/screens/SignInService.h"
#include "engine/animation/Animator.h"
#include "engine/ui/text/Label.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr std::string_view kAppear = "GoogleSignInAppear";
constexpr std::string_view kDisappear = "GoogleSignInDisappear";

}  // namespace

void SignInPopUp::Describe(Schema<SignInPopUp>& type) {
    type.Field("mainObject", &SignInPopUp::mainObject)
        .Field("description", &SignInPopUp::description)
        .Field("animationTiming", &SignInPopUp::animationTiming)
        .Action("ShowGooglePopUp", &SignInPopUp::ShowGooglePopUp)
        .Action("AcceptLoginGoogle", &SignInPopUp::AcceptLoginGoogle)
        .Action("DeclineLoginGoogle", &SignInPopUp::DeclineLoginGoogle);
}

void SignInPopUp::OnCreate() {
    mainObject->Owner().SetActive(false);
}

void SignInPopUp::ShowGooglePopUp() {
    mainObject->Owner().SetActive(true);
}

void SignInPopUp::Choose(eState choice, void (SignInPopUp::*then)()) {
    if (state == choice || isBusy_) return;
    state = choice;
    isBusy_ = true;
    mainObject->Play(kDisappear);
    CallAfter(animationTiming, std::bind_front(then, this));
}

void SignInPopUp::StartLoginProcess() {
    // Before the sign-in, which may fail on the spot and bring the pop-up back.
    mainObject->Play(kDisappear);
    isBusy_ = false;
    World::Current().Service<SignInService>().SignIn(
        Owner(), [self = Ref<SignInPopUp>(this)](const auto& error, const auto& idToken) {
            if (error) {
                Log::Error("{}", *error);
                if (self) self->ShowError(*error);
            } else if (const auto client = ProfileClient::Instance()) {
                client->LinkAuth(AuthSource::Google, idToken);
            }
        });
}

void SignInPopUp::CancelSignIn() {
    if (const auto client = ProfileClient::Instance()) client->NoAuth();
    isBusy_ = false;
}

void SignInPopUp::ShowError(const std::string& error) {
    state = eState::none;
    isBusy_ = false;
    description->Text = error + "\nWould you like to try to login again?";
    mainObject->Play(kAppear, 0, 0.f);
}

}  // namespace hoplark
