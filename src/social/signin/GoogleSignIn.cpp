/*
 * Turns a polled sign-in plug-in into a chain of callbacks. The interactive way waits a frame,
 * signs out, connects, starts the sign-in and then joins the silent way, which connects, queries,
 * waits until the plug-in is done and reads the token. The static entries put a fresh component on
 * the host node and take it off before passing the answer on. Exceptions from the plug-in's steps
 * travel along the chain as error arguments.
 */
#include "social/signin/GoogleSignIn.h"

#include <optional>

#include "backend/screens/SignInService.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "social/signin/SignInPlugin.h"
#include "social/signin/StandInSignInPlugin.h"

namespace hoplark {
namespace {

constexpr const char* kInvalidCall = "Invalid call";
constexpr const char* kSignInFailed = "Sign in failed";
constexpr const char* kTokenEmpty = "Token is empty";

// An exception pointer can be read only by rethrowing it. `error` must not be null, which the
// caller checks first.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Sign in failed";
    }
}

template <class Exception, class... Args>
std::exception_ptr Failure(Args&&... args) {
    // Makes the exception without throwing it, so that it can be handed to a callback like a
    // caught one.
    return std::make_exception_ptr(Exception(std::forward<Args>(args)...));
}

}  // namespace

GoogleSignIn::GoogleSignIn() = default;
GoogleSignIn::~GoogleSignIn() = default;

void GoogleSignIn::Describe(Schema<GoogleSignIn>& type) {
    type.Base<DebugBehaviour>();
}

void GoogleSignIn::Install(World& world) {
    SignInService& service = world.Service<SignInService>();
    service.Available = Available;
    service.SignIn = [](Node& host, const SignInService::Callback& answer) {
        // The service takes a text for an error, so the exception ends here as its message;
        // success gives no message and the token.
        SignIn(host, [answer](const std::exception_ptr& error, const std::string& idToken) {
            if (error) {
                answer(MessageOf(error), {});
            } else {
                answer(std::nullopt, idToken);
            }
        });
    };
}

void GoogleSignIn::Run(Node& host, TokenCallback callback, void (GoogleSignIn::*operation)(TokenCallback)) {
    for (const Ref<GoogleSignIn>& running : host.GetAll<GoogleSignIn>()) {
        // Stopping the routines cuts the old chain wherever it waits, so it cannot answer after
        // the new one has begun.
        running->StopRoutines();
        running->Destroy();
    }
    Ref<GoogleSignIn> fresh = host.Attach<GoogleSignIn>();
    ((*fresh).*operation)(
        [fresh, callback = std::move(callback)](const std::exception_ptr& error, const std::string& idToken) mutable {
            // Emptying the captured reference lets go of the component and keeps a repeated call
            // of this same function from destroying it twice.
            if (Ref<GoogleSignIn> done = std::exchange(fresh, {})) done->Destroy();
            callback(error, idToken);
        });
}

void GoogleSignIn::SignIn(Node& host, TokenCallback callback) {
    // The type of the parameter of `Run` picks the member overload here, not this static one.
    Run(host, std::move(callback), &GoogleSignIn::SignIn);
}

void GoogleSignIn::SilentSignIn(Node& host, TokenCallback callback) {
    Run(host, std::move(callback), &GoogleSignIn::SilentSignIn);
}

void GoogleSignIn::SignIn(TokenCallback callback) {
    // The skipped frame makes sure that even an immediate failure is answered after this call has
    // returned.
    Start(skipFrames(1, [this, callback = std::move(callback)] {
        try {
            signOut([this, callback](const std::exception_ptr& error) {
                if (error) return callback(error, {});
                // This answers at once if the connection outlived the sign-out, and otherwise
                // waits for a new one.
                connect([this, callback](const std::exception_ptr& failure, bool connected) {
                    if (failure) return callback(failure, {});
                    if (!connected) return callback(Failure<OfflineException>(), {});
                    SignInConnected(callback);
                });
            });
        } catch (...) {
            callback(std::current_exception(), {});
        }
    }));
}

void GoogleSignIn::SignInConnected(const TokenCallback& callback) {
    try {
        googleSignIn->signIn();
    } catch (...) {
        return callback(std::current_exception(), {});
    }
    // The outcome of `signIn` is not read here: the silent way goes on a frame later and polls
    // until the plug-in is no longer signing in.
    SilentSignIn(callback);
}

void GoogleSignIn::SilentSignIn(TokenCallback callback) {
    Start(skipFrames(1, [this, callback = std::move(callback)] {
        try {
            connect([this, callback](const std::exception_ptr& error, bool connected) {
                if (error) return callback(error, {});
                if (!connected) return callback(Failure<OfflineException>(), {});
                QueryConnected(callback);
            });
        } catch (...) {
            callback(std::current_exception(), {});
        }
    }));
}

void GoogleSignIn::QueryConnected(const TokenCallback& callback) {
    try {
        // `googleSignIn` is set by now, because this runs only after `connect` has reported a
        // connection.
        googleSignIn->querySignIn();
    } catch (...) {
        return callback(std::current_exception(), {});
    }
    Start(waitAsync(&SignInPlugin::isSigningIn, &SignInPlugin::isSignedIn,
                    [this, callback](const std::exception_ptr& error, bool signedIn) {
                        TokenAfterWait(error, signedIn, callback);
                    }));
}

void GoogleSignIn::TokenAfterWait(std::exception_ptr error, bool signedIn, const TokenCallback& callback) {
    if (error) return callback(error, {});
    if (!signedIn) return callback(Failure<SignInFailedException>(kSignInFailed), {});
    std::optional<std::string> token;
    try {
        // Only the reading of the token is inside the try, so an exception thrown by the caller's
        // callback is not taken for one of the plug-in's.
        token = googleSignIn->getIdToken();
    } catch (...) {
        return callback(std::current_exception(), {});
    }
    // A missing token and an empty one both count as failure, even though the plug-in says the
    // player is signed in.
    if (!token || token->empty()) return callback(Failure<SignInFailedException>(kTokenEmpty), {});
    DebugLog("signed in");
    callback(nullptr, *token);
}

void GoogleSignIn::signOut(SignOutCallback callback) {
    try {
        // Signing out needs a connection as well; if none comes about, the answer is an
        // `OfflineException`.
        connect([this, callback](const std::exception_ptr& error, bool connected) {
            if (error) return callback(error);
            if (!connected) return callback(Failure<OfflineException>());
            try {
                googleSignIn->signOut();
            } catch (...) {
                return callback(std::current_exception());
            }
            callback(nullptr);
        });
    } catch (...) {
        callback(std::current_exception());
    }
}

void GoogleSignIn::connect(ConnectCallback callback) {
    enum class Next { Invalid, Connected, Wait };
    // The case is chosen inside the try and answered outside it, so an exception from the callback
    // is not reported as a failed connection.
    Next next;
    try {
        if (!googleSignIn) {
            auto& bridge = World::Current().Service<SignInBridge>();
            googleSignIn = bridge.Create ? bridge.Create() : std::make_unique<StandInSignInPlugin>();
        }
        if (!googleSignIn->isValid()) {
            next = Next::Invalid;
        } else if (googleSignIn->isConnected()) {
            next = Next::Connected;
        } else {
            googleSignIn->connect();
            next = Next::Wait;
        }
    } catch (...) {
        return callback(std::current_exception(), false);
    }
    switch (next) {
        case Next::Invalid: return callback(Failure<std::runtime_error>(kInvalidCall), false);
        // A standing connection is answered within this call, while the waiting case answers a
        // frame later at the earliest; callers must cope with both.
        case Next::Connected: return callback(nullptr, true);
        case Next::Wait:
            Start(waitAsync(&SignInPlugin::isConnecting, &SignInPlugin::isConnected, std::move(callback)));
            return;
    }
}

Routine GoogleSignIn::waitAsync(Poll busy, Poll success, WaitCallback callback) {
    std::exception_ptr error;
    bool succeeded = false;
    for (;;) {
        bool stillBusy = false;
        try {
            stillBusy = (googleSignIn.get()->*busy)();
            if (!stillBusy) succeeded = (googleSignIn.get()->*success)();
        } catch (...) {
            // A throwing poll ends the wait: the callback gets the error, with `succeeded` still
            // false.
            error = std::current_exception();
            stillBusy = false;
        }
        // The wait lies between poll and answer: if `busy` turns false in the third frame,
        // `success` is asked in that frame and the callback runs in the fourth.
        co_await NextFrame();
        if (!stillBusy) {
            callback(error, succeeded);
            co_return;
        }
    }
}

Routine GoogleSignIn::skipFrames(int count, std::function<void()> action) {
    for (int frame = 0; frame < count; ++frame) co_await NextFrame();
    action();
}

void GoogleSignIn::OnDestroy() {
    // A component replaced during its first skipped frame never reached `connect` and has no
    // plug-in to close.
    if (!googleSignIn) return;
    try {
        if (googleSignIn->isConnected()) googleSignIn->disconnect();
    } catch (...) {
        // Closing is a courtesy; a plug-in that fails at it has nothing more to lose.
    }
}

}  // namespace hoplark
