/*
 * Runs the Google sign-in against a scripted plug-in that answers by countdown and notes each call
 * made to it. A sign-in started on a node gets its plug-in from the bridge's `Create`, then
 * connects and signs in over several frames, and reports once through a callback with an error or
 * a token. Tests set up the script, start a sign-in, run more frames than it needs, then compare
 * the answer and the noted calls. The last test goes through the account screens' service without
 * the scripted plug-in.
 */
#include "backend/screens/SignInService.h"
#include "social/SocialTypes.h"
#include "social/signin/GoogleSignIn.h"
#include "social/signin/SignInPlugin.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

/// What a scripted plug-in does, and what was asked of it; it outlives the plug-in, which goes with its component.
struct Script {
    bool valid = true;
    bool connected = false;
    // How many polls answer "still busy" before the one that ends the connecting.
    int framesConnecting = 2;
    bool connects = true;
    int framesSigningIn = 3;
    bool signsIn = true;
    std::optional<std::string> token = "id-token-1";
    bool queryThrows = false;
    std::vector<std::string> calls;
    // One countdown for both connecting and signing in: connect() and querySignIn() each set it
    // anew, so the two must follow one another and not overlap.
    int busyLeft = 0;
};

class ScriptedPlugin : public SignInPlugin {
public:
    explicit ScriptedPlugin(std::shared_ptr<Script> script) : s(std::move(script)) {}

    // The comma operator notes the call first and then yields the scripted value; the other
    // one-line answers work the same way.
    bool isValid() override { return Note("isValid"), s->valid; }
    bool isConnected() override { return Note("isConnected"), s->connected; }
    void connect() override { Note("connect"), s->busyLeft = s->framesConnecting; }
    bool isConnecting() override {
        Note("isConnecting");
        // With 2 frames the polls answer true, true, false. The connection stands, or fails to,
        // only from the poll that answers false.
        if (s->busyLeft > 0) return --s->busyLeft, true;
        s->connected = s->connects;
        return false;
    }
    void signOut() override { Note("signOut"); }
    void signIn() override { Note("signIn"); }
    void querySignIn() override {
        Note("querySignIn");
        // Thrown before the countdown is set, so no signing in has begun.
        if (s->queryThrows) throw std::runtime_error("bridge gone");
        s->busyLeft = s->framesSigningIn;
    }
    bool isSigningIn() override {
        Note("isSigningIn");
        // With 3 frames the polls answer true three times and then false, four calls in all.
        return s->busyLeft > 0 ? (--s->busyLeft, true) : false;
    }
    bool isSignedIn() override { return Note("isSignedIn"), s->signsIn; }
    std::optional<std::string> getIdToken() override { return Note("getIdToken"), s->token; }
    void disconnect() override { Note("disconnect"), s->connected = false; }

private:
    // Can be const although it adds to the list, because constness does not reach through the
    // shared pointer.
    void Note(const char* call) const { s->calls.emplace_back(call); }
    std::shared_ptr<Script> s;
};

struct Answer {
    int calls = 0;
    std::string error;  ///< the message, empty for none
    std::string token;
};

class ExternalSignIn : public WorldTest {
protected:
    ExternalSignIn() {
        RegisterSocialTypes(TypeRegistry::Current());
        // Reads `script` when the plug-in is made and not now, so a test can put a fresh Script in
        // its place before it signs in.
        world.Service<SignInBridge>().Create = [this] { return std::make_unique<ScriptedPlugin>(script); };
        Load("- {name: Screen}");
    }
    // The callback keeps a reference, so the Answer must live as long as frames may still deliver
    // to it.
    static GoogleSignIn::TokenCallback Into(Answer& answer) {
        return [&answer](const std::exception_ptr& error, const std::string& token) {
            // Counted and not just flagged, so that a second answer to the same sign-in is
            // noticed.
            ++answer.calls;
            answer.token = token;
            if (!error) return;
            try {
                // An exception_ptr gives no access to its message; throwing it again is the way to
                // read it.
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                answer.error = failure.what();
            }
        };
    }
    int Count(std::string_view call) const { return static_cast<int>(std::ranges::count(script->calls, call)); }

    std::shared_ptr<Script> script = std::make_shared<Script>();
};

TEST_F(ExternalSignIn, AnInteractiveSignInSignsOutFirstAndHandsOverTheTokenThenLeavesNothingBehind) {
    Answer answer;
    GoogleSignIn::SignIn(Named("Screen"), Into(answer));
    EXPECT_EQ(answer.calls, 0) << "never in the frame of the call";
    // Well above the 2 busy polls of connecting and the 3 of signing in.
    RunFrames(15);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.token, "id-token-1");

    const auto at = [&](std::string_view call) {
        // The position of the first such call in the notes.
        return std::ranges::find(script->calls, call) - script->calls.begin();
    };
    EXPECT_LT(at("signOut"), at("signIn"));
    EXPECT_LT(at("signIn"), at("querySignIn"));
    EXPECT_EQ(Count("connect"), 1) << "the second connect finds the connection standing";
    EXPECT_EQ(Count("isSigningIn"), 4) << "polled once a frame";
    EXPECT_FALSE(Named("Screen").Get<GoogleSignIn>());
    // Closing the connection is the last thing asked, after the token has been fetched.
    EXPECT_EQ(script->calls.back(), "disconnect");
    // The token is a credential and must not reach the log.
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("id-token-1")));
}

TEST_F(ExternalSignIn, AStandingConnectionAnswersInTheSameFrameWithoutPolling) {
    script->connected = true;
    Ref<GoogleSignIn> signIn = Named("Screen").Attach<GoogleSignIn>();
    bool connected = false;
    signIn->connect([&](const std::exception_ptr& error, bool ok) { connected = !error && ok; });
    // No frame has run since connect(), so the callback must have come within the call itself.
    EXPECT_TRUE(connected);
    EXPECT_EQ(Count("isConnecting"), 0);
}

TEST_F(ExternalSignIn, FailuresReachTheCallerWithAnEmptyToken) {
    struct Case {
        const char* what;
        std::function<void(Script&)> arrange;
        const char* error;
    };
    // Each case spoils one step and names the message expected for it. An empty token and a
    // missing one are told apart by the plug-in but end in the same error.
    const std::vector<Case> cases{
        {"an invalid plug-in", [](Script& s) { s.valid = false; }, "Invalid call"},
        {"no connection", [](Script& s) { s.connects = false; }, "Google API connection failed"},
        {"nobody signed in", [](Script& s) { s.signsIn = false; }, "Sign in failed"},
        {"an empty token", [](Script& s) { s.token = ""; }, "Token is empty"},
        {"no token", [](Script& s) { s.token.reset(); }, "Token is empty"},
        {"a failing bridge", [](Script& s) { s.queryThrows = true; }, "bridge gone"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A run changes the script's connection, countdown and notes, so each case begins with a
        // new one.
        script = std::make_shared<Script>();
        test.arrange(*script);
        Answer answer;
        GoogleSignIn::SignIn(Named("Screen"), Into(answer));
        RunFrames(15);
        // A failure is also reported exactly once, and below, the component is gone just as after
        // a success.
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.error, test.error);
        EXPECT_EQ(answer.token, "");
        EXPECT_FALSE(Named("Screen").Get<GoogleSignIn>());
    }
    script = std::make_shared<Script>();
    script->valid = false;
    GoogleSignIn::SignIn(Named("Screen"), [](const std::exception_ptr&, const std::string&) {});
    RunFrames(3);
    // The one after it is the removal's check whether there is a connection to close.
    EXPECT_THAT(script->calls, testing::ElementsAre("isValid", "isConnected"))
        << "nothing else is asked of an invalid plug-in";
}

TEST_F(ExternalSignIn, ASecondSignInOnTheSameNodeAbandonsTheFirst) {
    Answer first;
    Answer second;
    GoogleSignIn::SignIn(Named("Screen"), Into(first));
    // Two frames leave the first sign-in unfinished when the second one replaces it.
    RunFrames(2);
    GoogleSignIn::SilentSignIn(Named("Screen"), Into(second));
    RunFrames(20);
    // The abandoned caller hears nothing at all, not even an error.
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.token, "id-token-1");
}

TEST_F(ExternalSignIn, TheAccountScreensAreNotOfferedItAndTheStandInIsNeverValid) {
    // Takes away the fixture's scripted maker, so that it cannot answer the sign-in below.
    world.Service<SignInBridge>().Create = nullptr;
    GoogleSignIn::Install(world);
    SignInService& service = world.Service<SignInService>();
    EXPECT_FALSE(service.Available);
    std::optional<std::string> error;
    int answers = 0;
    // Although the service is marked unavailable, calling it still gives an answer. An unset
    // message would mean no error, and it compares unequal to the expected text.
    service.SignIn(Named("Screen"), [&](const std::optional<std::string>& message, const std::string&) {
        error = message;
        ++answers;
    });
    RunFrames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(error, "Invalid call");
}

}  // namespace
}  // namespace hoplark
