#include "platform/Files.h"
#include "platform/http/Url.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

using ProfileData = ServerTest;

TEST_F(ProfileData, AVariableKeepsItsNewestValueAndTheClientsStamp) {
    const Player player = Register();
    const std::string name = "Flags:'); DROP TABLE variables; --";
    const auto write = [&](const std::string& value, int stamp) {
        Post(fmt::format("/variables/write?name={}&value={}&timestamp={}&{}", Url::Escape(name), value, stamp,
                         player.Key()));
        return Get("/variables/read?" + player.Key())[name];
    };
    const auto holds = [](const std::string& value, int stamp) {
        return Json::Object({{"value", value}, {"timestamp", stamp}});
    };
    EXPECT_EQ(write("Zo%c3%ab+%26%2B%3D%22", 2000), holds("Zoë &+=\"", 2000));
    EXPECT_EQ(write("007", 2000), holds("007", 2000));
    EXPECT_EQ(write("older", 1999), holds("007", 2000));
    Post("/variables/set?name=" + Url::Escape(name) + "&value=&" + player.Numbered(0, 3000) + "&" + player.Key());
    EXPECT_EQ(write("older", 2999), holds("", 3000));
    write("5", 4000);
    EXPECT_THAT(Send("/variables/read?" + player.Key()).body,
                testing::HasSubstr(R"({"value":"5","timestamp":"4000"})"));
    EXPECT_EQ(Get("/variables/read?" + Register().Key()).Size(), 0u);
}

TEST_F(ProfileData, TheShippedContentLetsAGameBecomeReady) {
    const Json welcome = Get("/welcome");
    EXPECT_TRUE(welcome["geoip"].Has("latitude") && welcome["geoip"].Has("longitude"));
    EXPECT_FALSE(welcome.Has("hosts"));
    const Json update = Get("/tuning/update");
    EXPECT_LE(update["build"]["latest"].AsInt(), GameVersion::Build);
    EXPECT_GT(update["versions"].Size(), 0u);
}

TEST_F(ProfileData, TuningIdsFollowTheContent) {
    const TempFolder content;
    Files::MakeFolders(content / "tuning");
    Files::Replace(content / "welcome.yaml", "{}");
    backend.contentFolder = content.Path();
    const auto publish = [&](const std::string& yaml) {
        Files::Replace(content / "tuning/all.yaml", yaml);
        backend.Restart();
        return Get("/tuning/update")["versions"];
    };
    const Json before = publish("store: {price: 5}\n'set:1:2': {odds: [1, 2.5], open: true}");
    const Json after = publish("store: {price: 6}\n'set:1:2': {odds: [1,   2.5], open: true}  # as before");
    EXPECT_NE(before["store"], after["store"]);
    EXPECT_EQ(before["set:1:2"], after["set:1:2"]);
    EXPECT_EQ(Get("/tuning/document?name=set:1:2&id=" + after["set:1:2"].AsText()),
              Json::Parse(R"({"odds": [1, 2.5], "open": true})").Set("_id", after["set:1:2"]));
    EXPECT_FALSE(Get("/tuning/document?name=store&id=" + before["store"].AsText()).Has("_id"));
    EXPECT_THAT([&] { publish("store: {}\nstore: {}"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("all.yaml:2")));
}

}  // namespace
}  // namespace hoplark
