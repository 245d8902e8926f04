#include "backend/ProfileClient.h"
#include "engine/render/Camera.h"
#include "engine/ui/text/Label.h"
#include "lobby/missions/ATMHandler.h"
#include "lobby/missions/ATMTap.h"
#include "lobby/missions/StampCardDynamic.h"
#include "play/GameRecords.h"
#include "play/LobbyVisit.h"
#include "server/BackendService.h"
#include "server/store/Profiles.h"

namespace hoplark {
namespace {

constexpr const char* kFirstDay = "2025-05-14T12:00:00";
constexpr const char* kSecondDay = "2025-05-15T10:00:00";
constexpr int kPlayedGame = static_cast<int>(QuestCounter::PlayedGame);
/// How far before a cash machine the player stands to tap it.
constexpr float kAtmDistance = 4;

/// The lobby's daily stamp card and its cash machines, played with the mouse.
class Stamps : public LobbyVisit {
protected:
    static StampCardDynamic& Card() { return *Scenes::Find<StampCardDynamic>(Include::Inactive); }
    static VarointData& Block() { return ProfileClient::Instance()->Varoint(); }
    static std::string Variable(std::string_view name) {
        return ProfileClient::Instance()->AccessVariable(std::string(name), "0")->value();
    }

    /// Opens the lobby on a day, checks in, and walks up to the help desk, with the mouse for every tap.
    void Visit(const char* day) {
        Open(day);
        driver->PointWithMouse(true);
        WalkTo(Point("Helpdesk").WalkPosition);
        driver->Tap("TalkHelpdesk");
        driver->WaitForText("I also eat cookies.");
    }

    /// Talks Momo through to the card, stamps the circle of that number, waits for Momo's word on it, and talks on to
    /// the end.
    void StampAtTheHelpDesk(int circle, const std::string& picture,
                            const char* after = "Come back tomorrow for the next one.") {
        UIManager& manager = *Named("UI").Get<UIManager>();
        // Each line is waited for to its last word, since a tap while it is still typing out only finishes it.
        for (driver->WaitForText(manager.CurrentText()); !manager.CurrentText().ends_with("Stamp it now?");
             driver->WaitForText(manager.CurrentText())) {
            driver->Tap(driver->Offers("ButtonNo") ? "ButtonNo" : "ButtonNext");
            driver->Wait(0.3f);
        }
        Picture(picture + "-asked.png");
        driver->Tap("ButtonYes");
        driver->WaitUntil([] { return Named("StampCard").At("Panel")->IsActive(); }, "the card");
        driver->Wait(1);
        Picture(picture + "-open.png");
        const Driver::Stats open = driver->Measure();
        EXPECT_LT(open.triangles, 60000);
        EXPECT_LT(open.draws, 200);
        RecordProperty(picture + "-draws", open.draws);
        RecordProperty(picture + "-triangles", open.triangles);
        driver->Tap(fmt::format("Circle{}", circle + 1));
        driver->Wait(0.4f);
        Picture(picture + "-stamped.png");
        driver->Wait(2);
        Picture(picture + "-later.png");
        driver->WaitForText(after);
        EXPECT_FALSE(Named("StampCard").At("Panel")->IsActive()) << "the card closes by itself";
        TalkThrough();
    }

    /// Walks up to the glowing machine and clicks it where the camera shows it.
    void EmptyTheGlowingMachine() {
        ATMHandler& handler = *ATMHandler::GetInstance();
        const auto active =
            std::ranges::find_if(handler.ATMS, [](const Ref<ATMTap>& atm) { return !atm->ATMDisabled; });
        ASSERT_NE(active, handler.ATMS.end()) << "a machine glows for the game played";
        Node& machine = (*active)->Owner();
        // By the way in, whence every machine's front is in the clear.
        WalkTo(Point("Startup").WalkPosition);
        const Ref<Node> spot = Node::Create("AtmSpot");  // only a place to walk to
        spot->SetPosition(machine.Position() - machine.Forward() * kAtmDistance);
        WalkTo(spot, 0.6f);
        driver->WaitUntil([&] { return (*active)->GlowEnabled; }, "the machine to glow");
        const Vec3 seen = Camera::Main()->WorldToScreen(machine.Position() + Vec3(0, 1.4f, 0));
        Picture("atm-before.png");
        const Driver::Stats stats = driver->Measure();
        EXPECT_LT(stats.triangles, 60000);
        EXPECT_LT(stats.draws, 200);
        RecordProperty("atm-draws", stats.draws);
        RecordProperty("atm-triangles", stats.triangles);
        driver->Touch(Vec2(seen));
        driver->Wait(0.3f);
        Picture("atm-paid.png");
    }
};

TEST_F(Stamps, TheCardIsStampedOnTwoDaysAndAMachinePaysForAGameAndTheBackendAgreesAfterARestart) {
    Visit(kFirstDay);
    ASSERT_TRUE(Card().AllowStamp()) << "a new player's card is due at once";
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(StampCardDynamic::kStampWaiting)) << "offered";
    const int bucks = Block().LarkBucks;
    StampAtTheHelpDesk(2, "stamp-day1");
    EXPECT_EQ(Variable(StampCardDynamic::kCounter), "1");
    EXPECT_EQ(Block().LarkBucks, bucks + 10) << "the daily reward";
    EXPECT_FALSE(Card().AllowStamp());
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(StampCardDynamic::kStampWaiting));

    // A played game on the backend's record, for the cash machine.
    const std::string profile = ProfileClient::Instance()->Profile().ToString();
    driver->Quit();
    {
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        VarointData block = Profiles::ReadBlock(database, profile);
        block.QuestCount[kPlayedGame] += 1;
        Profiles::WriteBlock(database, profile, block);
    }

    Visit(kSecondDay);
    ASSERT_TRUE(Card().AllowStamp()) << "a new day, a new stamp";
    EXPECT_TRUE(Card().StampEnabled()[2]) << "yesterday's stamp is still where it was put";
    const int beforeDay2 = Block().LarkBucks;
    StampAtTheHelpDesk(0, "stamp-day2");
    EXPECT_EQ(Variable(StampCardDynamic::kCounter), "2");
    EXPECT_EQ(Block().LarkBucks, beforeDay2 + 10) << "the second day's reward";
    EXPECT_EQ(Card().Stamps().size(), 2u);

    const int beforeAtm = Block().LarkBucks;
    EXPECT_EQ(ATMHandler::GetInstance()->Due(), 1);
    EmptyTheGlowingMachine();
    EXPECT_EQ(Block().LarkBucks, beforeAtm + 3) << "one payout";
    EXPECT_EQ(Variable(ATMHandler::kCollected), "1");
    EXPECT_EQ(ATMHandler::GetInstance()->Due(), 0);
    for (const Ref<ATMTap>& atm : ATMHandler::GetInstance()->ATMS) {
        EXPECT_TRUE(atm->ATMDisabled) << "emptied";
        EXPECT_EQ(atm->Owner().At("Screen/Paid")->Get<Label>()->Text, "0001") << "its screen counts the payouts";
    }

    // After a restart the backend has paid the same, once.
    const VarointData local = Block();
    driver->Quit();
    Enter(kSecondDay);
    const OnServer server = OnServer::Read(dataFolder.Path(), GameType::Zoveze, GameDifficulty::Easy);
    EXPECT_EQ(server.block.LarkBucks, local.LarkBucks);
    EXPECT_EQ(server.block.LarkBucks, bucks + 2 * 10 + 3) << "both days' stamps and the payout, paid by the backend";
    EXPECT_EQ(server.block.LarkTokens, local.LarkTokens);
    EXPECT_EQ(server.block.ExpPoints, local.ExpPoints);
    EXPECT_EQ(Block().LarkBucks, local.LarkBucks) << "the restarted game took the backend's block";
    Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
    const Json variables = Profiles::ReadVariables(database, ProfileClient::Instance()->Profile().ToString());
    EXPECT_EQ(variables["StampCardCounter"]["value"].AsText(), "2");
    EXPECT_EQ(variables["ATMCollected"]["value"].AsText(), "1");
    EXPECT_FALSE(Card().AllowStamp()) << "stamped today already";
}

TEST_F(Stamps, TheStampThatFillsTheCardShowsThePrizeAndMomoSaysSoAndTheBackendPaysItOnce) {
    Open(kFirstDay);
    const std::string profile = ProfileClient::Instance()->Profile().ToString();
    driver->Quit();
    {
        // Six stamps, the last the evening before.
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        const int64_t evening = CalendarTime::ParseIso("2025-05-14T20:00:00")->UnixMs();
        ASSERT_TRUE(Profiles::WriteVariable(database, profile, "StampCardCounter", "6", evening));
    }

    Visit(kSecondDay);
    ASSERT_TRUE(Card().AllowStamp());
    const int bucks = Block().LarkBucks;
    StampAtTheHelpDesk(6, "stamp-full", "You filled the whole card and won the prize! Tomorrow a new card begins.");
    EXPECT_EQ(Variable(StampCardDynamic::kCounter), "7");
    EXPECT_EQ(Block().LarkBucks, bucks + 50) << "the prize, and no daily reward beside it";

    const VarointData local = Block();
    driver->Quit();
    Enter(kSecondDay);
    const OnServer server = OnServer::Read(dataFolder.Path(), GameType::Zoveze, GameDifficulty::Easy);
    EXPECT_EQ(server.block.LarkBucks, local.LarkBucks);
    EXPECT_EQ(server.block.ExpPoints, local.ExpPoints);
}

}  // namespace
}  // namespace hoplark
