#pragma once

#include "social/signin/SignInPlugin.h"

namespace hoplark {

/// The sign-in plug-in of a desktop, which has no external accounts: it is never valid, so every sign-in ends with
/// "Invalid call" before anything else is asked of it.
class StandInSignInPlugin : public SignInPlugin {
public:
    bool isValid() override { return false; }
    bool isConnected() override { return false; }
    void connect() override {}
    bool isConnecting() override { return false; }
    void signOut() override {}
    void signIn() override {}
    void querySignIn() override {}
    bool isSigningIn() override { return false; }
    bool isSignedIn() override { return false; }
    std::optional<std::string> getIdToken() override { return std::nullopt; }
    void disconnect() override {}
};

}  // namespace hoplark
