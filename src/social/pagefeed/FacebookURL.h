#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class AdHandler;

/// The button that opens the brand's page: in the social network's app when it is installed, else in the browser.
/// Back from the page, it can show the reward confirmation of `adHandler`; our scenes leave that unset, as nothing
/// pays the reward.
class FacebookURL : public DebugBehaviour {
public:
    static constexpr std::string_view kAppPackage = "com.facebook.katana";
    static constexpr int kReward = 10;

    /// The installation setting "pageAddress".
    std::string facebookURL;
    /// The installation setting "pageDeepLink": the app's link prefix for web pages.
    std::string deepLink;
    Ref<AdHandler> adHandler;
    /// The page has just been opened.
    bool opening = false;

    static void Describe(Schema<FacebookURL>& type);

    void OnCreate() override;
    void OnFocus(bool focused) override;

    void Like();
    /// Whether an app of this package is installed. A desktop has none.
    static bool checkPackageAppIsPresent(std::string_view package);
};

}  // namespace hoplark
