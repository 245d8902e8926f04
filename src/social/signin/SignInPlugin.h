#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hoplark {

/// The device's side of the external-account sign-in, polled once a frame from the main thread. Each call is quick; the
/// work happens on the plug-in's own side.
class SignInPlugin {
public:
    virtual ~SignInPlugin() = default;

    /// False: the object cannot be used, and nothing else may be called on it.
    virtual bool isValid() = 0;
    virtual bool isConnected() = 0;
    /// Starts connecting; `isConnecting` holds while it runs.
    virtual void connect() = 0;
    virtual bool isConnecting() = 0;
    virtual void signOut() = 0;
    /// Starts the interactive sign-in, with a choice of account.
    virtual void signIn() = 0;
    /// Starts asking for the sign-in's result; `isSigningIn` holds while it runs.
    virtual void querySignIn() = 0;
    virtual bool isSigningIn() = 0;
    virtual bool isSignedIn() = 0;
    /// The signed-in account's id token; none or empty counts as a failure.
    virtual std::optional<std::string> getIdToken() = 0;
    virtual void disconnect() = 0;
};

/// Makes the sign-in's plug-in objects; a world's service, so that a device or a test may bring its own. Without one
/// the stand-in is used, which is never valid.
struct SignInBridge {
    std::function<std::unique_ptr<SignInPlugin>()> Create;
};

}  // namespace hoplark
