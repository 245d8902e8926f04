#include "platform/Files.h"
#include "server/ServerTest.h"
#include "server/SignInToken.h"

namespace hoplark {
namespace {

using namespace std::chrono_literals;

class Accounts : public ServerTest {
protected:
    std::string Token(const std::string& account, const std::string& secret = "sesame", int64_t lifeMs = 1000) {
        return SignInToken::Make(secret, account, backend.clock.UnixMs() + lifeMs);
    }
    static std::string Data(const std::string& token) { return Json::Object({{"data", token}}).Write(); }
    Json Transfer(const Player& to, const std::string& code) {
        return Post("/profile/transfer?code=" + code + "&" + to.Key());
    }
};

TEST_F(Accounts, ATokenOutlivesARestartButNotItsTime) {
    const Player player = Register();
    backend.SetBlock(player.Profile(), {.LarkBucks = 120});
    const Json issued = Get("/profile/token?" + player.Key());
    EXPECT_GT(issued["expire"].AsInt64(), backend.clock.UnixMs());
    const std::string read = "/varoint/read?version=0&token=" + issued["token"].AsText();
    backend.Restart();
    EXPECT_EQ(Get(read)["data"][1], 120);
    backend.clock.Advance(49h);
    EXPECT_EQ(Send(read).status, 401);
}

TEST_F(Accounts, ACodeMovesAProfileToOneDeviceEvenIfTheReplyIsLost) {
    const Player old = Register();
    const Player fresh = Register();
    Transact(old, 0, "/nop?");
    const std::string code = Post("/profile/code?" + old.Key())["code"].AsText();
    EXPECT_THAT(code, testing::MatchesRegex("[A-Z2-9]{7}-[A-Z2-9]{7}-[A-Z2-9]{7}"));
    EXPECT_FALSE(Transfer(fresh, "AAAAAAA-AAAAAAA-AAAAAAA").Has("profile"));

    Transfer(fresh, code);
    backend.Restart();
    const Player moved{Transfer(fresh, code)};
    EXPECT_EQ(moved.Profile(), old.Profile());
    EXPECT_NE(moved.Device(), old.Device());
    EXPECT_EQ(moved.record["counter"], 0);
    EXPECT_FALSE(Transfer(Register(), code).Has("profile"));

    Transact(moved, 0, "/survey/submit?name=moved&data=1&");
    Transact(old, 1, "/survey/submit?name=old&data=1&");
    EXPECT_THAT(backend.Surveys(old.Profile()), testing::ElementsAre("moved", "old"));
    backend.clock.Advance(25h);
    EXPECT_FALSE(Transfer(fresh, code).Has("profile"));
}

TEST_F(Accounts, OnlyAVerifiedSignInIsAccepted) {
    std::string altered = Token("ann");
    altered[1] = '2';
    for (const std::string& token : {Token("ann", "guess"), Token("ann", "sesame", -1), altered, std::string("ann")}) {
        EXPECT_FALSE(Post("/profile/auth?source=1", Data(token)).Has("profile"));
    }
    backend.settings = {};
    backend.Restart();
    EXPECT_FALSE(Post("/profile/auth?source=1", Data(Token("ann", ""))).Has("profile"));
    EXPECT_EQ(backend.ProfileCount(), 0);
}

TEST_F(Accounts, AnAccountLeadsToItsProfileUntilUnlinked) {
    const Player ann{Post("/profile/auth?source=1&deviceModel=Test", Data(Token("ann")))};
    EXPECT_EQ(backend.Block(ann.Profile()).Auth, 1);
    EXPECT_EQ(Post("/profile/auth?source=1", Data(Token("ann")))["profile"], ann.Profile());

    const Player bob = Register();
    const std::string byToken = "token=" + Get("/profile/token?" + bob.Key())["token"].AsText();
    const std::string signIn = "/profile/auth?source=1&token=" + Token("ann") + "&";
    EXPECT_EQ(Post(signIn + byToken)["profile"], ann.Profile());
    EXPECT_TRUE(Transact(bob, 0, "/profile/link?source=1&", Data(Token("ann"))).Has("error"));

    Transact(ann, 0, "/profile/unlink?source=1&");
    EXPECT_EQ(backend.Block(ann.Profile()).Auth, 0);
    EXPECT_FALSE(Post(signIn + bob.Key()).Has("profile"));
    Transact(bob, 1, "/profile/link?source=1&", Data(Token("ann")));
    EXPECT_EQ(Post(signIn + ann.Key())["profile"], bob.Profile());
}

TEST_F(Accounts, NoSecretIsLoggedOrStoredInTheClear) {
    const std::string signIn = Token("ann");
    const Player player{Post("/profile/auth?source=1", Data(signIn))};
    const std::string token = Get("/profile/token?" + player.Key())["token"].AsText();
    const std::string code = Post("/profile/code?token=" + token)["code"].AsText();
    Transfer(Register(), code);
    Transact(player, 0, "/" + code + "?");
    ASSERT_THAT(log.Text(), testing::HasSubstr("refused"));

    std::string everything = log.Text();
    for (const std::string& name : Files::List(backend.Folder())) {
        const auto file = backend.Folder() / name;
        const std::string bytes = Files::Read(file);
        everything += bytes;
        if (name.starts_with("backend.sqlite") || name == "private-key.pem") {
            using std::filesystem::perms;
            EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write) << name;
        }
    }
    ASSERT_TRUE(Strings::Contains(everything, player.Profile()));
    for (const std::string& secret : {player.record["key"].AsText(), token, code, signIn}) {
        EXPECT_FALSE(Strings::Contains(everything, secret)) << secret;
    }
}

}  // namespace
}  // namespace hoplark
