#include <string>

#include "economy/gifts/GiftClient.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "progression/QuestTest.h"

namespace hoplark {
namespace {

/// The banners beside the vault's screen, the badges and the clients, on the real backend, whose new player finds
/// the welcome gift in the vault.
class NotifyVaultGUITest : public QuestTest {
protected:
    NotifyVaultGUITest() { RegisterLobbyTypes(TypeRegistry::Current()); }

    void SetUp() override {
        std::string scene = kQuestScene;
        scene += R"(
- name: Menu
  Notifications:
    MenuItem: [{ItemParameter: PrizeVault, ItemObject: ./Tab, ItemNotificationObject: ./Tab/New, SeparateFunctionality: true}]
  children:
    - {name: Tab, children: [{name: New, active: false}]}
- {name: Vault, template: lobby/Vault}
- name: Banners
  NotifyPopupGUI: {title: ./Title, message: ./Message}
  NotifyVaultGUI: {}
  children:
    - {name: Title, Label: {}}
    - {name: Message, Label: {}}
)";
        Load(scene);
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return GiftClient::Instance()->IsReady(); }));
        Settle();
    }

    static NotifyPopupGUI& Banner() { return *Named("Banners").Get<NotifyPopupGUI>(); }
    static GiftClient& Gifts() { return *GiftClient::Instance(); }
    /// The code of the one gift to be announced.
    static std::string News() {
        std::string found;
        for (const auto& [code, gift] : Gifts().Vault()) {
            if (gift.notify) found = code;
        }
        return found;
    }
};

TEST_F(NotifyVaultGUITest, AGiftIsAnnouncedOnceAVisitAndATapOpensTheVaultAndEndsItsNews) {
    const std::string code = News();
    ASSERT_FALSE(code.empty()) << "the welcome gift";
    ASSERT_TRUE(RunUntil([] { return Banner().Current().has_value(); }, 5));
    EXPECT_EQ(Named("Banners").At("Title")->Get<Label>()->Text, "VAULT");
    EXPECT_EQ(Named("Banners").At("Message")->Get<Label>()->Text, Gifts().Vault().at(code).message);

    // Seen again after the vault is fetched again, it is not queued again.
    Gifts().Synchronize();
    Settle();
    RunFrames();
    EXPECT_EQ(Banner().Queued(), 0u);
    ASSERT_EQ(News(), code);

    EXPECT_FALSE(Named("Vault").At("Panel")->IsActiveSelf());
    EXPECT_TRUE(Named("Menu").At("Tab/New")->IsActiveSelf());
    Banner().DoAction();
    RunSeconds(0.5f);
    EXPECT_TRUE(Named("Vault").At("Panel")->IsActiveSelf()) << "the vault is open";
    EXPECT_FALSE(Named("Menu").At("Tab/New")->IsActiveSelf());
    Settle();
    EXPECT_TRUE(News().empty()) << "announced for good";
    EXPECT_FALSE(Banner().Current());
}

}  // namespace
}  // namespace hoplark
