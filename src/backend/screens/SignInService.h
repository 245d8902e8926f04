#pragma once

#include <functional>
#include <optional>
#include <string>

namespace hoplark {

class Node;

/// How the account screens reach the sign-in plug-in, which lies above this folder. A world's service, filled in by the
/// plug-in.
struct SignInService {
    /// Called once, on the main thread: with an error's message, or else with the account's id token.
    using Callback = std::function<void(const std::optional<std::string>& error, const std::string& idToken)>;

    bool Available = false;
    /// The plug-in may keep what it needs on `host`.
    std::function<void(Node& host, Callback)> SignIn = [](Node&, const Callback& answer) {
        answer("Sign in failed", {});
    };
};

}  // namespace hoplark
