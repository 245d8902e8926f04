#include "backend/BackendTest.h"
#include "platform/Base36.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

using namespace testing;

struct Transactions : BackendTest {
    Transactions() {
        Launch();
        first = std::stoi(Files::Read(File("TransactionCounter")));
    }

    void SubmitOffline(std::initializer_list<const char*> names) {
        Break("/survey/submit");
        for (const char* name : names) Submit(name);
        Rest();
    }

    Files::Path Queued(int place) const { return File(fmt::format("Transaction.{}", first + place)); }

    int first = 0;
};

TEST_F(Transactions, TheFileHoldsTheRequestLineAndTheBody) {
    backend.Stop();
    const uint32_t sequence = Client().PushTransaction("/tokens/use", "gameType=2", Json::Object({{"a", "b"}}), 1234);
    EXPECT_EQ(Files::Read(Queued(0)), fmt::format("/tokens/use?gameType=2&counter={}&sequence={}&timestamp=1234\n{}",
                                                  first, Base36::Encode(sequence), R"({"a":"b"})"));
    using std::filesystem::perms;
    EXPECT_EQ(status(Queued(0)).permissions(), perms::owner_read | perms::owner_write);
    Client().Nop();
    EXPECT_THAT(Files::Read(Queued(1)), AllOf(StartsWith("/nop?counter="), EndsWith("\n{}")));
}

TEST_F(Transactions, ADamagedOrMissingFileIsSkippedUnderItsNumber) {
    SubmitOffline({"a", "garbled", "missing", "cut", "forged", "unsendable", "b"});
    Files::Replace(Queued(1), "\x01\x02");
    Files::Remove(Queued(2));
    Files::Replace(Queued(3), Strings::Replace(Files::Read(Queued(3)), "{}", "{"));
    Files::Replace(Queued(4), Strings::Replace(Files::Read(Queued(4)), "sequence=", "sequence=1"));
    Files::Replace(Queued(5), Strings::Replace(Files::Read(Queued(5)), "name=", "n?me="));
    Break("");
    Pass();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b"));
    EXPECT_EQ(Count("/nop"), 5);
    EXPECT_THAT(FilesLike(".damaged."), SizeIs(4));
}

TEST_F(Transactions, AnUnreadableFileOrAMismatchedIntegrityKeyLosesNothing) {
    SubmitOffline({"a"});
    Quit();
    Break("");
    const std::string key = platform.installation.Text("integrityKey");
    backend.settings = {"integrityKey=1"};
    backend.Restart();
    for (const std::string& clientKey : {std::string("2"), key}) {
        platform.installation.Set("integrityKey", clientKey);
        Relaunch();
    }
    backend.settings = {"integrityKey=" + key};
    {
        const FailingDisk disk = Jam("read", fmt::format("Transaction.{}", first));
        backend.Restart();
        Pass();
    }
    EXPECT_EQ(Client().WaitingTransactions(), 1);
    Pass();
    EXPECT_THAT(Submitted(), ElementsAre("a"));
}

TEST_F(Transactions, TheScanEndsAtAGapAndWhatLiesBeyondIsNeverSent) {
    SubmitOffline({"a", "lost", "beyond"});
    Quit();
    Files::Remove(Queued(1));
    Launch();
    Submit("b");
    Quit();
    Break("");
    Launch();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b"));
}

TEST_F(Transactions, APushBeforeTheScanGoesBehindThoseThatWait) {
    SubmitOffline({"a", "b"});
    Quit();
    Break("");
    Load(kClientScene);
    Submit("early");
    RunFrames();
    Rest();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b", "early"));
}

TEST_F(Transactions, ASentFileStaysUntilTheCounterIsSaved) {
    {
        const FailingDisk disk = Jam("write", "TransactionCounter");
        Submit("a");
        Rest();
        EXPECT_TRUE(Files::Exists(Queued(0)));
        SubmitOffline({"b"});
        Quit();
    }
    Break("");
    Launch();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b"));
    EXPECT_THAT(FilesLike("Transaction."), IsEmpty());
}

TEST_F(Transactions, ALostCounterComesFromTheBackend) {
    Submit("a");
    Rest();
    SubmitOffline({"b"});
    Quit();
    Files::Replace(File("TransactionCounter"), "x");
    Break("");
    Launch();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b"));
}

TEST_F(Transactions, WhatCannotBeQueuedGetsNoNumberAndAllElseCanBeSent) {
    for (const char* unencoded : {"two\nlines", "why?", "#1", "\x7f"}) {
        EXPECT_THROW(Submit(unencoded), std::invalid_argument) << unencoded;
    }
    {
        const FailingDisk disk = Jam("write", fmt::format("Transaction.{}", first));
        EXPECT_THROW(Submit("full"), FileError);
    }
    std::string longest(1024, 'x');
    for (;; longest.pop_back()) {
        try {
            Submit(longest);
            break;
        } catch (const std::length_error&) {
            ASSERT_GT(longest.size(), 850u);
        }
    }
    Rest();
    EXPECT_THAT(Submitted(), ElementsAre(longest));
    EXPECT_EQ(Files::Read(File("TransactionCounter")), std::to_string(first + 1));
}

}  // namespace
}  // namespace hoplark
