/*
 * Opens the brand's page from a button and, if an ad handler is set, raises a reward confirmation
 * as the program loses focus to it. The `opening` flag links the two events.
 */
#include "social/pagefeed/FacebookURL.h"

#include "economy/currency/AdHandler.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "platform/AddressOpener.h"
#include "platform/InstallationSettings.h"

namespace hoplark {

void FacebookURL::Describe(Schema<FacebookURL>& type) {
    type.Base<DebugBehaviour>().Field("adHandler", &FacebookURL::adHandler).Action("Like", &FacebookURL::Like);
}

void FacebookURL::OnCreate() {
    const InstallationSettings& settings = InstallationSettings::Current();
    facebookURL = settings.Text("pageAddress");
    deepLink = settings.Text("pageDeepLink");
}

bool FacebookURL::checkPackageAppIsPresent(std::string_view) {
    return false;
}

void FacebookURL::Like() {
    // Set before the address is opened, so that a loss of focus during that call already counts.
    opening = true;
    const bool inApp = checkPackageAppIsPresent(kAppPackage) && !deepLink.empty();
    AddressOpener::Current().Open(inApp ? deepLink + facebookURL : facebookURL);
}

void FacebookURL::OnFocus(bool focused) {
    // Acts when focus goes, not when it returns, and clears the flag so that later losses of focus
    // do nothing.
    if (focused || !opening) return;
    opening = false;
    if (!adHandler) return;
    if (const Ref<Button> button = Owner().Get<Button>()) button->Interactable = false;
    adHandler->ShowConfirmation(kReward);
}

}  // namespace hoplark
