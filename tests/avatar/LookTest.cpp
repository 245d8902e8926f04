/*
 * Follows a look through its forms: XML, JSON, and the variables of a player's profile on a test
 * backend. The first tests convert a `CustomizationSet` in memory. The `PlayerLook` tests store
 * values in the profile, tear the services down, launch again and check a second avatar that loads
 * the player's look. There `Launch` must come first, and `Sync` before stored variables are read.
 */
#include "avatar/AvatarTest.h"
#include "backend/BackendTypes.h"
#include "backend/ProfileClient.h"
#include "support/TestBackend.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using Look = AvatarTest;

TEST_F(Look, GoesFromXmlToJsonAndBack) {
    Stage();
    CustomizationSet look;
    // The four-digit colour comes out as white and the unknown product is logged and passed over,
    // while the rest of the set is still read.
    look.FromXML(
        "<EyesColor>123456</EyesColor><Eyes>AvatarEye0</Eyes> <HeadwearColor>FF00</HeadwearColor>\n"
        "<Bodywear>bw_avatarproduct</Bodywear><BodyColor>a0B0c0</BodyColor><EyeLashes>1</EyeLashes>"
        "<Facewear>Nonsense</Facewear><Facewear>FW_EyePatch</Facewear>");
    const std::string expected =
        R"({"bodywear":"70d0c7000000000000000181","headwear":"","facewear:0":"","facewear:1":")" +
        Product("FW_EyePatch").id->id +
        R"(","facewear:2":"","facewear:3":"","eyes":"70d0c7000000000000000081","headwearColor":"FFFFFF",)"
        R"("bodyColor":"A0B0C0","eyesColor":123456,"eyeLashes":1})";
    // Compared as text, which also fixes the key order and the value types: `123456` is written as
    // a bare number, `A0B0C0` as a string.
    EXPECT_EQ(look.ToJSON().Write(), expected);
    EXPECT_THAT(log.Text(), HasSubstr("Product does not exist: 'Nonsense'"));

    CustomizationSet copy;
    copy.FromJSON(Json::Parse(expected));
    EXPECT_EQ(copy.ToJSON().Write(), expected);
    // XML throws on a word given as a colour, whereas JSON in the next test logs it and falls back
    // to white.
    EXPECT_THROW(copy.FromXML("<BodyColor>purple</BodyColor>"), std::invalid_argument);
}

TEST_F(Look, OfAnotherPlayerIsReadWhateverItHolds) {
    Stage();
    CustomizationSet look = Customizer().playerCustomization;
    // Four facewear entries are written even when the list starts out empty.
    look.facewear.clear();
    // The number 201 is widened to the full id ending in 201, the unknown 99999 becomes an empty
    // slot, and the text 2 is written back as 1.
    look.FromJSON(Json::Parse(R"({"headwear":201,"eyes":99999,"bodyColor":"purple","eyeLashes":"2"})"));
    EXPECT_EQ(look.ToJSON().Write(),
              R"({"bodywear":"","headwear":"70d0c7000000000000000201","facewear:0":"","facewear:1":"","facewear:2":"",)"
              R"("facewear:3":"","eyes":"","headwearColor":"FFFFFF","bodyColor":"FFFFFF","eyesColor":"FFFFFF",)"
              R"("eyeLashes":1})");
    EXPECT_THAT(log.Text(), AllOf(HasSubstr("'purple'"), HasSubstr("'99999'")));
}

/// The player's avatar, a profile client, and the real backend.
class PlayerLook : public AvatarTest {
protected:
    PlayerLook() {
        // Must precede `Load`, which creates `ProfileClient` by its name. The address and
        // certificate are likewise set before a client exists.
        RegisterBackendTypes(TypeRegistry::Current());
        platform.installation.Set("backendUrl", backend.Url());
        platform.http.SetExtraCaFile(backend.CaFile());
    }
    // A destructor's body runs before members are destroyed, so the client is gone before
    // `backend` is.
    ~PlayerLook() override { Quit(); }

    void Launch() {
        Load(std::string(kStage) + "- {name: Twin, template: figures/Avatar, LoadPlayerCustomization: }\n" +
             "- {name: Client, ProfileClient: }");
        ProfileClient::Instance()->NoAuth();
        Settle();
        Sync();
    }
    // A fatal assertion leaves only this function: a timeout fails the test, but the caller
    // carries on.
    void Sync() { ASSERT_TRUE(platform.busy.WaitUntilIdle(std::chrono::seconds(30))); }
    static void Quit() {
        for (const char* service : {"Client", "Customizer", "Products"}) Named(service).DestroyNow();
    }
    void Restart() {
        Quit();
        Launch();
    }
    static std::string ProfileId() { return ProfileClient::Instance()->Profile().ToString(); }

    TestBackend backend{{}, platform.clock.Utc()};
};

TEST_F(PlayerLook, SurvivesARestartOnlineAndOffline) {
    Launch();
    EXPECT_EQ(Worn("Twin"), std::string(kBare) + " HW_HairTuft");
    Customizer().StartAndLoadCustomPlayer();
    Wear({"BW_Dino", "EY_Cat", "HW_HairCurls", "FW_TigerPaint", "FW_EyePatch"});
    Customizer().SetColor(HexColor::HexToColor("001122"), ProductType::Bodywear);
    Customizer().SetEyelashes(true);
    Customizer().StopCustomPlayer(true);
    Sync();
    const Json stored = backend.Variables(ProfileId());
    EXPECT_EQ(stored["CustomizationBodywear"]["value"].AsText(), Product("BW_Dino").id->id);
    // Listed before the eye patch yet stored in slot 3, so slots do not follow the order of
    // dressing.
    EXPECT_EQ(stored["CustomizationFacewear:3"]["value"].AsText(), Product("FW_TigerPaint").id->id);
    EXPECT_EQ(stored["CustomizationBodyColor"]["value"].AsText(), "001122");

    for (const bool online : {true, false}) {
        // The server is not started again, so offline has to be the last pass. The look can then
        // come only from what was kept locally.
        if (!online) backend.Stop();
        Restart();
        EXPECT_EQ(Worn("Twin"), "BW_Dino EY_Cat FW_TigerPaint HW_HairCurls FW_EyePatch");
        EXPECT_EQ(TintOf(Mesh("Head", "Twin")), "001122");
        // Lashes switched on mean a blend weight of 0, not a full one.
        EXPECT_EQ(Mesh("Head", "Twin").BlendWeight(AvatarParts::kEyelashShape), 0);
    }
}

TEST_F(PlayerLook, WithABrokenColourInTheProfileStillLoads) {
    Launch();
    // Written straight into the profile, past the customizer, so that the next launch has to read
    // the bad text.
    ProfileClient::Instance()->AccessVariable("CustomizationBodyColor")->SetString("purple");
    Sync();
    Restart();
    EXPECT_EQ(TintOf(Mesh("Head", "Twin")), "FFFFFF");
    EXPECT_THAT(log.Text(), HasSubstr("The colour 'purple'"));
}

}  // namespace
}  // namespace hoplark
