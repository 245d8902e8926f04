#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class SignInPlugin;
class World;

/// Signs the player in with an external account through the device's sign-in plug-in, and hands the account's id token
/// to the caller. A sign-in puts this component on the caller's node for its length and takes it off again; it keeps
/// nothing between sign-ins, and never logs a token. Every result comes through the callback, at least one frame after
/// the call, and nothing is thrown to the caller.
class GoogleSignIn : public DebugBehaviour {
public:
    /// Whether the game offers the sign-in at all. It does not: the profile is made without one.
    static constexpr bool Available = false;

    class OfflineException : public std::runtime_error {
    public:
        OfflineException() : std::runtime_error("Google API connection failed") {}
    };
    class SignInFailedException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// An error, or none and the id token.
    using TokenCallback = std::function<void(std::exception_ptr error, const std::string& idToken)>;
    using ConnectCallback = std::function<void(std::exception_ptr error, bool connected)>;
    using SignOutCallback = std::function<void(std::exception_ptr error)>;
    using WaitCallback = std::function<void(std::exception_ptr error, bool success)>;
    using Poll = bool (SignInPlugin::*)();

    /// Made by the first `connect`, then kept for the component's life.
    std::unique_ptr<SignInPlugin> googleSignIn;

    static void Describe(Schema<GoogleSignIn>& type);

    /// Lets the account screens reach the sign-in through the world's `SignInService`.
    static void Install(World& world);

    /// The interactive sign-in on `host`. One that runs there already is abandoned, and its caller never answered.
    static void SignIn(Node& host, TokenCallback callback);
    /// Only reads a sign-in that stands.
    static void SilentSignIn(Node& host, TokenCallback callback);

    void SignIn(TokenCallback callback);
    void SilentSignIn(TokenCallback callback);
    void signOut(SignOutCallback callback);
    void connect(ConnectCallback callback);
    /// Polls `busy` once a frame; once it is false, asks `success` in the same frame and answers a frame later.
    Routine waitAsync(Poll busy, Poll success, WaitCallback callback);
    Routine skipFrames(int count, std::function<void()> action);

    GoogleSignIn();
    ~GoogleSignIn() override;
    void OnDestroy() override;

private:
    static void Run(Node& host, TokenCallback callback, void (GoogleSignIn::*operation)(TokenCallback));
    void SignInConnected(const TokenCallback& callback);
    void QueryConnected(const TokenCallback& callback);
    void TokenAfterWait(std::exception_ptr error, bool signedIn, const TokenCallback& callback);
};

}  // namespace hoplark
