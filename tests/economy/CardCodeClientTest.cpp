/*
 * Plays the card client against a test backend, with a second player, Rival, who sends raw
 * requests. A test mostly runs Info, which waits for the answer about a code, then Redeem, which
 * waits for the outcome and lets the queued requests reach the backend. It then compares the
 * device's block with the backend's and counts the requests sent. Handlers installed with Sabotage
 * hold or lose requests, so that a cancel, a scan or another fault can fall between a lock and its
 * reply.
 */
#include <random>

#include "backend/protocol/Sequence.h"
#include "backend/screens/AwaitedRequests.h"
#include "backend/web/WebUtilities.h"
#include "economy/EconomyTest.h"
#include "economy/cards/CardCodeClient.h"
#include "platform/Base36.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

constexpr int kWelcomeBucks = 50;

/// Another player's device, which speaks to the backend by hand.
class Rival {
public:
    // Registers a new profile before it returns. The reply is kept whole, because later requests
    // take the device, key and seed from it.
    Rival(HttpClient& http, std::string url, uint32_t integrityKey)
        : http_(http), url_(std::move(url)), integrityKey_(integrityKey) {
        record_ = Json::Parse(http_.Fetch({.url = url_ + "/profile/create?deviceModel=Test", .body = "{}"}).body);
    }

    std::string Profile() const { return record_["profile"].AsText(); }
    // Returns without waiting, so a test can have this lock under way beside the client's own. The
    // code goes into the link as it is; a caller encodes one with spaces or an ampersand.
    HttpCall StartLock(const std::string& code) {
        return http_.Start({.url = url_ + "/cards/lock?code=" + code + "&" + Key(), .body = "{}"});
    }
    bool Lock(const std::string& code) { return Read(StartLock(code).Response())["success"].AsInt() != 0; }
    /// Whether the backend applied it.
    bool Redeem(const std::string& code) { return Transact("/cards/redeem?code=" + code); }
    /// Redeems a card of a coupon, which the backend puts into the vault, and returns the gift's code.
    std::string TakeGift() {
        // Unencoded, the ampersand would end the parameter and the backend would see only the part
        // before it.
        const std::string card = WebUtilities::UrlEncode("PARTY & PALS 8");
        if (!Lock(card) || !Redeem(card)) return "";
        const Json vault = Vault();
        for (const Json& gift : vault.Items()) {
            if (gift["items"].Has("254")) return gift["code"].AsText();
        }
        return "";
    }
    /// Each newcomer finds a welcome gift there too.
    Json Vault() { return Read(http_.Fetch({.url = url_ + "/gift/list?" + Key()}))["vault"]; }

private:
    bool Transact(const std::string& start) {
        // The seed is base-36 text in the profile's record. The sequence is worked out from the
        // same counter that goes into the link, so the counter may rise only after both are
        // written: the first transaction carries 0, the second 1.
        const auto seed = static_cast<uint32_t>(Base36::Decode(record_["seed"].AsText()));
        const std::string numbered = fmt::format("counter={}&sequence={}&timestamp=1", counter_,
                                                 Base36::Encode(TransactionSequence(counter_, seed, integrityKey_)));
        ++counter_;
        const std::string url = url_ + start + "&" + numbered + "&" + Key();
        return !Read(http_.Fetch({.url = url, .body = "{}"})).Has("error");
    }

    std::string Key() const { return "device=" + record_["device"].AsText() + "&key=" + record_["key"].AsText(); }
    static Json Read(const HttpResponse& response) { return Json::TryParse(response.body).value_or(Json()); }

    HttpClient& http_;
    std::string url_;
    uint32_t integrityKey_;
    Json record_;
    int counter_ = 0;
};

class CardCodes : public EconomyTest {
protected:
    void SetUp() override { Open(); }

    /// The economy with the card client beside it, ready.
    void Open() {
        Play();
        Named("Economy").Attach<CardCodeClient>();
        RunFrames(2);
    }
    void Reopen() { Stop(), Open(); }

    static CardCodeClient& Cards() { return *CardCodeClient::Instance(); }

    // Returns on an answer or on an abort, so a test that needs the answer checks InfoReady
    // itself. With vault set, the code is that of a gift and not of a card.
    void Info(const std::string& code, bool vault = false) {
        Cards().RequestInfo(code, vault);
        ASSERT_TRUE(RunUntil([] { return Cards().InfoReady() || Cards().InfoAbort(); }));
    }
    // Finished covers a refusal and a cancel as well as a payment; RedeemSuccess tells them apart.
    // Settle comes last, so the backend has the queued redeem when a test compares the blocks.
    void Redeem() {
        Cards().Redeem();
        ASSERT_TRUE(RunUntil([] { return Cards().RedeemFinished(); }));
        Settle();
    }
    /// The server's code of the vault's one gift of this product.
    static std::string GiftCodeOf(int idx) {
        for (const auto& [code, gift] : Gifts().Vault()) {
            // Codes with two leading underscores are those of pending gifts, which the device made
            // up and the backend does not know.
            if (!code.starts_with("__") && gift.contents.items.contains(idx)) return code;
        }
        return "";
    }

    /// Starts a redeem whose lock the backend holds unanswered until `ReleaseTheLock`.
    void RedeemWithTheLockHeld() {
        // The handler runs on another thread than the test: it reports that the lock has arrived,
        // then sleeps until lockGo_ is true. Neither flag is set back, so the holding works once
        // in a test. Both waits return at once if their flag is already true, so it does not
        // matter which side comes first.
        backend.Sabotage([this](const ServerRequest& request) {
            if (request.path == "/cards/lock") lockHeld_ = true, lockHeld_.notify_all(), lockGo_.wait(false);
            return Fault::None;
        });
        Cards().Redeem();
        // Has to get the lock on its way before the wait below, which blocks the test's thread and
        // with it the frames.
        Client().RetryConnection();
        lockHeld_.wait(false);
    }
    void ReleaseTheLock() {
        lockGo_ = true;
        lockGo_.notify_all();
    }

    // Each call registers another profile. The integrity key is this installation's, since the
    // rival's sequences are computed with it.
    Rival NewRival() {
        return Rival(platform.http, backend.Url(),
                     static_cast<uint32_t>(platform.installation.Integer("integrityKey")));
    }

private:
    std::atomic<bool> lockHeld_ = false, lockGo_ = false;
};

using CardCodesAnywhere = EconomyTest;

TEST_F(CardCodesAnywhere, ACardClientIsMadeWhereNoSceneHasOne) {
    Play();
    ASSERT_TRUE(Scenes::FindAll<CardCodeClient>().empty());
    const Ref<CardCodeClient> cards = CardCodeClient::Instance();
    ASSERT_TRUE(cards);
    EXPECT_TRUE(CardCodeClient::SelfInstantiated());
    RunFrames(2);
    cards->RequestInfo("HL-WELC-0001", false);
    ASSERT_TRUE(RunUntil([&] { return cards->InfoReady() || cards->InfoAbort(); }));
    EXPECT_EQ(cards->Info.name, "Welcome Card");
    EXPECT_TRUE(CardCodeClient::Instance() == cards) << "found again, not made twice";
}

TEST_F(CardCodes, APlainCardIsLockedRedeemedAndPaidAlikeOnBothSides) {
    Info("HL-WELC-0001");
    ASSERT_TRUE(Cards().InfoReady());
    EXPECT_EQ(Cards().Info.name, "Welcome Card");
    EXPECT_EQ(Cards().Info.state, CardState::Available);
    EXPECT_EQ(Cards().Info.contents, (RewardBundle{{{209, 1}}, kWelcomeBucks, 0, 20}));
    EXPECT_FALSE(Cards().Info.shareable || Cards().Info.treasure || Cards().Info.autoscan);

    Redeem();
    EXPECT_TRUE(Cards().RedeemSuccess());
    EXPECT_EQ(Count("/cards/lock"), 1);
    EXPECT_EQ(Block().LarkBucks, kWelcomeBucks);
    EXPECT_TRUE(Items().IsOwned(209));
    EXPECT_EQ(Count("/cards/redeem"), 1);
    EXPECT_EQ(LocalBlock(), ServerBlock());

    Redeem();
    EXPECT_FALSE(Cards().RedeemSuccess()) << "a second tap pays nothing";
    EXPECT_EQ(Block().LarkBucks, kWelcomeBucks);
    Info("HL-WELC-0001");
    EXPECT_EQ(Cards().Info.state, CardState::Redeemed);
}

TEST_F(CardCodes, CodesThatCannotBeUsedSayWhy) {
    const std::pair<std::string, CardState> cases[] = {
        {"HL-WELC-0000", CardState::Redeemed},
        {"HL-WINTER-24", CardState::Expired},
        {"HL-NO-SUCH-CARD", CardState::Expired},
    };
    for (const auto& [code, state] : cases) {
        SCOPED_TRACE(code);
        Info(code);
        EXPECT_TRUE(Cards().InfoReady());
        EXPECT_EQ(Cards().Info.state, state);
        // No frames run between these calls: the state from Info is enough to refuse the code, and
        // no lock is sent.
        Cards().Redeem();
        EXPECT_TRUE(Cards().RedeemFinished());
        EXPECT_FALSE(Cards().RedeemSuccess());
    }
    Settle();
    EXPECT_EQ(Count("/cards/lock"), 0);
    EXPECT_EQ(Client().WaitingTransactions(), 0);
}

TEST_F(CardCodes, AShareableCardWithoutTreasureIsRedeemedAtOnceWithoutALock) {
    Info("HL-OPENDAY");
    ASSERT_TRUE(Cards().Info.shareable);
    Cards().Redeem();
    EXPECT_TRUE(Cards().RedeemFinished());
    EXPECT_TRUE(Cards().RedeemSuccess());
    // Read before Settle, which would empty the queue: the card is paid on the device while its
    // one transaction still waits.
    EXPECT_EQ(Client().WaitingTransactions(), 1);
    EXPECT_EQ(Block().LarkBucks, 25);
    Settle();
    EXPECT_EQ(Count("/cards/lock"), 0);
    EXPECT_EQ(LocalBlock(), ServerBlock());

    Info("HL-OPENDAY");
    EXPECT_EQ(Cards().Info.state, CardState::Redeemed) << "each profile redeems it once";
}

TEST_F(CardCodes, ATreasureCardAddsTheBonusThatItsLockPromised) {
    Info("HL-HUNT-PIT");
    ASSERT_TRUE(Cards().Info.treasure);
    Redeem();
    ASSERT_TRUE(Cards().RedeemSuccess());
    // The lock's reply brings the bonus. Its 20 LarkBucks are the whole balance below, so the card
    // pays none of its own.
    EXPECT_EQ(Cards().Treasure.bonus.larkBucks, 20);
    EXPECT_THAT(Cards().Treasure.messages, ElementsAre("You found treasure 1 of 3!", "Keep hunting around the park."));
    EXPECT_EQ(Cards().Treasure.progress, 1);
    EXPECT_EQ(Cards().Treasure.total, 3);
    EXPECT_EQ(Block().LarkBucks, 20);
    EXPECT_EQ(Block().ExpPoints, 10);
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

TEST_F(CardCodes, ALockThatIsRefusedQueuesAndAddsNothing) {
    // The order matters: Info has to see the card free before the rival locks it. Otherwise the
    // client could refuse by itself, and the backend's refusal would go untested.
    Info("HL-WELC-0002");
    ASSERT_TRUE(NewRival().Lock("HL-WELC-0002"));
    Redeem();
    EXPECT_FALSE(Cards().RedeemSuccess());
    EXPECT_FALSE(Cards().RedeemAborted());
    EXPECT_EQ(Count("/cards/redeem"), 0);
    EXPECT_EQ(Block().LarkBucks, 0);
}

TEST_F(CardCodes, ACancelWhileTheLockIsUnderWayIsQueuedOnceAndItsReplyIsNeverRead) {
    Info("HL-WELC-0003");
    RedeemWithTheLockHeld();
    Cards().RedeemCancel();
    // The second cancel finds the redeem aborted already and must not queue another request; one
    // is counted below.
    Cards().RedeemCancel();
    EXPECT_TRUE(Cards().RedeemAborted());
    EXPECT_TRUE(Cards().RedeemFinished());
    ReleaseTheLock();
    Settle();
    backend.Sabotage({});
    EXPECT_EQ(Count("/cards/cancel"), 1);
    EXPECT_EQ(Count("/cards/redeem"), 0);
    EXPECT_FALSE(Cards().RedeemSuccess());
    EXPECT_EQ(Block().LarkBucks, 0);
    EXPECT_TRUE(NewRival().Lock("HL-WELC-0003")) << "the backend released it";
}

TEST_F(CardCodes, ATapOrAScanWhileALockIsUnansweredNeitherLocksTwiceNorRedeemsAnotherCode) {
    Info("HL-WELC-0005");
    RedeemWithTheLockHeld();
    Cards().Redeem();
    // Scanning another code drops the redeem under way: its lock is cancelled, and the reply to it
    // must not redeem the new code.
    Cards().RequestInfo("HL-WELC-0006", false);
    ReleaseTheLock();
    ASSERT_TRUE(RunUntil([] { return Cards().InfoReady(); }));
    Settle();
    backend.Sabotage({});
    EXPECT_EQ(Count("/cards/lock"), 1);
    EXPECT_EQ(Count("/cards/cancel"), 1);
    EXPECT_EQ(Count("/cards/redeem"), 0);
    EXPECT_EQ(Block().LarkBucks, 0);
    EXPECT_EQ(Cards().Info.state, CardState::Available);
    EXPECT_TRUE(NewRival().Lock("HL-WELC-0005"));
}

TEST_F(CardCodes, AStuckLockIsShownByTheConnectionDisplayWhichCanCancelIt) {
    Info("HL-WELC-0004");
    // The backend makes the lock and only the reply is lost, so the device cannot know that it
    // holds the card. The cancel has to be sent all the same.
    Break("/cards/lock", Fault::LoseReply);
    Cards().Redeem();
    Pass();
    RunFrames();
    ASSERT_TRUE(Cards().NetworkFailure());
    auto& awaited = World::Current().Service<AwaitedRequests>();
    EXPECT_TRUE(awaited.AnyStuck());
    awaited.CancelAll();
    EXPECT_FALSE(awaited.AnyStuck());
    EXPECT_TRUE(Cards().RedeemAborted());
    Break("");
    Settle();
    EXPECT_EQ(Count("/cards/cancel"), 1);
    EXPECT_EQ(Block().LarkBucks, 0);
    EXPECT_TRUE(NewRival().Lock("HL-WELC-0004")) << "the lock that was made is released";
}

TEST_F(CardCodes, ACodeWithAmpersandAndSpacesReachesTheBackendWhole) {
    // With debug output off, the check that no code is logged would prove nothing.
    Client().SetShowDebug(true);
    Cards().SetShowDebug(true);
    std::vector<std::string> seen;
    std::atomic<bool> lose = false;
    backend.Sabotage([&](const ServerRequest& request) {
        if (!request.path.starts_with("/cards/")) return Fault::None;
        // Notes the code after decoding. One sent without encoding would arrive as the part before
        // the ampersand and fail the check of the endings.
        seen.push_back(request.path + " " + request.query.First("code").value_or(""));
        return lose && request.path == "/cards/lock" ? Fault::LoseRequest : Fault::None;
    });
    Info("PARTY & PALS 7");
    EXPECT_EQ(Cards().Info.name, "Party & Pals");
    Redeem();
    EXPECT_TRUE(Cards().RedeemSuccess());
    Info("PARTY & PALS 8");
    lose = true;
    Cards().Redeem();
    Pass();
    Cards().RedeemCancel();
    lose = false;
    Settle();
    EXPECT_THAT(seen, testing::IsSupersetOf({"/cards/info PARTY & PALS 7", "/cards/lock PARTY & PALS 7",
                                             "/cards/redeem PARTY & PALS 7", "/cards/cancel PARTY & PALS 8"}));
    for (const std::string& line : seen)
        EXPECT_TRUE(line.ends_with("PARTY & PALS 7") || line.ends_with("PARTY & PALS 8")) << line;
    EXPECT_THAT(log.Text(), testing::HasSubstr("/cards/redeem?code=&"));
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("PALS"))) << "no code is logged";
    EXPECT_EQ(Block().ExpPoints, 15);
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

TEST_F(CardCodes, OfTwoPlayersRacingForACodeOnlyOneIsPaid) {
    Rival rival = NewRival();
    int rivalPaid = 0;
    for (const std::string code : {"HL-WELC-0005", "HL-WELC-0006", "HL-WELC-0007", "HL-WELC-0008"}) {
        Info(code);
        // The rival's lock is sent first but not waited for, so either side may win. The checks
        // fit both results: exactly one of the two holds the lock, and only the holder's redeem is
        // applied.
        HttpCall rivalLock = rival.StartLock(code);
        Cards().Redeem();
        Client().RetryConnection();
        const bool rivalLocked = Json::Parse(rivalLock.Response().body)["success"].AsInt() != 0;
        ASSERT_TRUE(RunUntil([] { return Cards().RedeemFinished(); }));
        Settle();
        EXPECT_NE(rivalLocked, Cards().RedeemSuccess()) << code;
        EXPECT_EQ(rival.Redeem(code), rivalLocked) << code;
        rivalPaid += rivalLocked;
    }
    const int ours = backend.Block(ProfileId()).LarkBucks, theirs = backend.Block(rival.Profile()).LarkBucks;
    // If the rival wins three of the four, it holds 150 and this player 50.
    EXPECT_EQ(ours + theirs, 4 * kWelcomeBucks);
    EXPECT_EQ(theirs, rivalPaid * kWelcomeBucks);
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

TEST_F(CardCodes, TheBackendPaysWhatTheClientAppliedThroughAnOfflineSpell) {
    Info("HL-WELC-0001");
    Redeem();
    Info("HL-HUNT-NETS");
    Redeem();
    Info("HL-OPENDAY");
    backend.Stop();
    Cards().Redeem();
    EXPECT_TRUE(Cards().RedeemSuccess());
    Reopen();
    const VarointData offline = Block();
    // 50 for the welcome card, 20 for the treasure and 25 for the open day make 95, read after a
    // restart without the backend.
    EXPECT_EQ(offline.LarkBucks, kWelcomeBucks + 20 + 25);

    backend.Start();
    Reopen();
    Settle();
    EXPECT_TRUE(Block() == offline);
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

TEST_F(CardCodes, ATradeMovesAnotherPlayersGiftIntoThisPlayersVault) {
    Rival rival = NewRival();
    const std::string code = rival.TakeGift();
    ASSERT_FALSE(code.empty());
    Info(code, true);
    EXPECT_EQ(Cards().Info.name, "Bring a Friend");
    EXPECT_EQ(Cards().Info.contents, (RewardBundle{{{254, 1}}}));
    EXPECT_EQ(Cards().Info.state, CardState::Available);
    EXPECT_FALSE(Cards().Info.shareable || Cards().Info.treasure);

    Redeem();
    EXPECT_TRUE(Cards().RedeemSuccess());
    EXPECT_EQ(Count("/gift/lock"), 1);
    EXPECT_EQ(Count("/gift/redeem"), 1);
    EXPECT_EQ(rival.Vault().Size(), 1U) << "the welcome gift alone";
    EXPECT_FALSE(GiftCodeOf(254).empty()) << "the vault holds the backend's gift";
    EXPECT_EQ(LocalBlock(), ServerBlock());

    Info(code, true);
    EXPECT_NE(Cards().Info.state, CardState::Available) << "spent";
}

TEST_F(CardCodes, NobodyTradesTheirOwnGift) {
    Info("PARTY & PALS 7");
    Redeem();
    const std::string code = GiftCodeOf(254);
    ASSERT_FALSE(code.empty());
    Info(code, true);
    // The player's own gift is answered as Locked, so Redeem ends before any lock is sent.
    EXPECT_EQ(Cards().Info.state, CardState::Locked);
    Redeem();
    EXPECT_FALSE(Cards().RedeemSuccess());
    EXPECT_EQ(Count("/gift/lock"), 0);
    EXPECT_TRUE(Gifts().Vault().contains(code));
}

TEST_F(CardCodes, ASeededMixOfScansOfflineSpellsAndRestartsEndsWithTheBackendsBlock) {
    const std::vector<std::string> codes = {
        "HL-WELC-0001", "HL-WELC-0002", "HL-WELC-0003", "HL-WELC-0000",   "HL-OPENDAY",
        "HL-LUCK-0001", "HL-LUCK-0002", "HL-WINTER-24", "PARTY & PALS 7", "HL-HUNT-PIT",
        "HL-HUNT-NETS", "HL-HUNT-DUNK", "HL-NOPE",
    };
    // The seed is fixed and the standard lays down mt19937's output, so the sequence of numbers is
    // the same in every run. Plain remainders keep that so, where a standard distribution may
    // differ between libraries.
    std::mt19937 dice(20261229);
    bool online = true;
    int redeemed = 0;
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        switch (dice() % 6) {
            case 0:
                online = !online;
                online ? backend.Start() : backend.Stop();
                break;
            case 1: Reopen(); break;
            default:
                // Offline, the card of the last answer is redeemed: a shareable one at once, any other waits to lock.
                if (online) Info(codes[dice() % codes.size()]);
                Cards().Redeem();
                // Offline, a card that needs a lock cannot finish within this limit. About half of
                // those are cancelled; the others stay under way, so that later steps meet an
                // unfinished lock.
                if (!RunUntil([] { return Cards().RedeemFinished(); }, 1)) {
                    if (dice() % 2 == 0) Cards().RedeemCancel();
                }
                redeemed += Cards().RedeemSuccess();
                Settle();
        }
    }
    if (!online) backend.Start();
    Settle();
    // Guards against a run in which hardly any card was paid and the blocks agree trivially.
    EXPECT_GT(redeemed, 3);
    EXPECT_EQ(LocalBlock(), ServerBlock());
    Reopen();
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

}  // namespace
}  // namespace hoplark
