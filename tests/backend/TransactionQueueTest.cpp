/*
 * Drives the client's transaction queue through the files it leaves on disk. Transactions are
 * pushed while the backend is stopped or refuses them, so that they stay as numbered files. The
 * tests then damage, remove or renumber those files, or make the disk fail, before delivery is
 * allowed again. A quit followed by a launch is a restart, at which the queue is taken up from
 * disk. The order of the names that the backend accepted shows whether something was lost,
 * repeated or overtaken.
 */
#include "backend/BackendTest.h"
#include "platform/Base36.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

using namespace testing;

struct Transactions : BackendTest {
    Transactions() {
        Launch();
        // Read after the launch, which has to leave a counter behind: stoi throws on text that
        // doesn't start with a number, and every test here would fail at once.
        first = std::stoi(Files::Read(File("TransactionCounter")));
    }

    // The path is still broken on return, so a test has to call Break("") before it can expect
    // delivery. The names are pushed in order, one transaction each.
    void SubmitOffline(std::initializer_list<const char*> names) {
        Break("/survey/submit");
        for (const char* name : names) Submit(name);
        Rest();
    }

    // Counts from the number at the fixture's own launch, not from the present counter. With first
    // at 5, Queued(2) is Transaction.7, however many have been sent since.
    Files::Path Queued(int place) const { return File(fmt::format("Transaction.{}", first + place)); }

    int first = 0;
};

TEST_F(Transactions, TheFileHoldsTheRequestLineAndTheBody) {
    backend.Stop();
    // The fixed timestamp makes the whole file predictable. The sequence is not, so it is taken
    // from the return value and compared in base 36.
    const uint32_t sequence = Client().PushTransaction("/tokens/use", "gameType=2", Json::Object({{"a", "b"}}), 1234);
    EXPECT_EQ(Files::Read(Queued(0)), fmt::format("/tokens/use?gameType=2&counter={}&sequence={}&timestamp=1234\n{}",
                                                  first, Base36::Encode(sequence), R"({"a":"b"})"));
    using std::filesystem::perms;
    EXPECT_EQ(status(Queued(0)).permissions(), perms::owner_read | perms::owner_write);
    Client().Nop();
    // A push without a body still writes an empty object after the newline, and takes the next
    // number.
    EXPECT_THAT(Files::Read(Queued(1)), AllOf(StartsWith("/nop?counter="), EndsWith("\n{}")));
}

TEST_F(Transactions, ADamagedOrMissingFileIsSkippedUnderItsNumber) {
    // The five names between a and b say what happens to their files below.
    SubmitOffline({"a", "garbled", "missing", "cut", "forged", "unsendable", "b"});
    Files::Replace(Queued(1), "\x01\x02");
    Files::Remove(Queued(2));
    Files::Replace(Queued(3), Strings::Replace(Files::Read(Queued(3)), "{}", "{"));
    // Puts a digit before the sequence, so that "sequence=ab" would read "sequence=1ab". The line
    // stays well formed and just the value is wrong.
    Files::Replace(Queued(4), Strings::Replace(Files::Read(Queued(4)), "sequence=", "sequence=1"));
    // Plants a second question mark in the request line, a character that a push refuses in a
    // name.
    Files::Replace(Queued(5), Strings::Replace(Files::Read(Queued(5)), "name=", "n?me="));
    Break("");
    Pass();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b"));
    // One nop for each of the five numbers that cannot be sent. The numbers stay without a gap,
    // which lets b through under its own.
    EXPECT_EQ(Count("/nop"), 5);
    // Four and not five, because the removed file leaves nothing to set aside.
    EXPECT_THAT(FilesLike(".damaged."), SizeIs(4));
}

TEST_F(Transactions, AnUnreadableFileOrAMismatchedIntegrityKeyLosesNothing) {
    SubmitOffline({"a"});
    Quit();
    Break("");
    const std::string key = platform.installation.Text("integrityKey");
    backend.settings = {"integrityKey=1"};
    backend.Restart();
    // Neither key matches the backend's "1". The client's own key comes last, so the installation
    // ends with the one that the backend is given afterwards.
    for (const std::string& clientKey : {std::string("2"), key}) {
        platform.installation.Set("integrityKey", clientKey);
        Relaunch();
    }
    backend.settings = {"integrityKey=" + key};
    {
        // The keys agree by now, so the failing read is all that holds the transaction back during
        // this pass.
        const FailingDisk disk = Jam("read", fmt::format("Transaction.{}", first));
        backend.Restart();
        Pass();
    }
    // A file that cannot be read is not treated as a damaged one: it still counts as waiting and
    // goes out once the disk works.
    EXPECT_EQ(Client().WaitingTransactions(), 1);
    Pass();
    EXPECT_THAT(Submitted(), ElementsAre("a"));
}

TEST_F(Transactions, TheScanEndsAtAGapAndWhatLiesBeyondIsNeverSent) {
    SubmitOffline({"a", "lost", "beyond"});
    Quit();
    Files::Remove(Queued(1));
    // This start scans while the gap is open and submits still fail. Then b is queued, and the
    // next start must send it without picking up the file from beyond the gap.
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
    // A plain load in place of Launch, so that the push comes before the first frames and the
    // queue has not yet looked at its files.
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
        // Quits while the counter still cannot be written, so the next start finds the old number
        // next to the file of a, which was already sent. The backend must nevertheless end up with
        // a once.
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
    // Not a number, so the client has no count of its own, while b waits under the number after
    // that of a.
    Files::Replace(File("TransactionCounter"), "x");
    Break("");
    Launch();
    EXPECT_THAT(Submitted(), ElementsAre("a", "b"));
}

// A counter file cut short or written over makes the queue take the backend's numbers. The disk dies at each change of
// a file in that, the game with it; started again, it sends every transaction once and in order.
TEST_F(Transactions, ADiskDyingWhileTheQueueIsRenumberedLosesAndRepeatsNothing) {
    std::vector<std::string> expected;
    // Where the counter file stands against the backend's: behind it and ahead of it, by less than the four that wait,
    // so that the new numbers overlap the old.
    for (const int offset : {-3, 2}) {
        // Runs until the disk survives a whole round, which means that the renumbering made fewer
        // changes than step. By then each point of failure has been tried.
        for (int step = 1, died = true; died; ++step) {
            SCOPED_TRACE(fmt::format("counter {:+}, disk dying at step {}", offset, step));
            const auto name = [&](char letter) { return fmt::format("{}{}{}", letter, offset, step); };
            // Offset and step make the names unique over all rounds, such as "a-31" and "a21". The
            // profile lives on from round to round, and so does the expected list.
            for (const char letter : {'a', 'b', 'c'}) Submit(name(letter)), expected.push_back(name(letter));
            Rest();
            Quit();
            const int theirs = std::stoi(Files::Read(File("TransactionCounter")));
            // If the backend stands at 10, the four files wait as 7 to 10 or as 12 to 15 and have
            // to become 10 to 13. A careless move would overwrite 10, or 12 and 13.
            Files::Replace(File("TransactionCounter"), std::to_string(theirs + offset));
            Break("/survey/submit");
            Launch();
            for (const char letter : {'d', 'e', 'f', 'g'}) Submit(name(letter)), expected.push_back(name(letter));
            Rest();
            {
                // Once the first transaction file in the new numbers is being written, the nth change and all after.
                const FailingDisk disk([step, seen = 0](std::string_view operation, const Files::Path& path) mutable {
                    // Reads and writes pass. With step 3, two renames or removals succeed, and the
                    // third and all later ones fail.
                    if (operation != "rename" && operation != "remove") return false;
                    if (seen == 0 && !path.filename().string().starts_with("Transaction.")) return false;
                    return ++seen >= step;
                });
                Break("");
                Pass();
                Quit();
                // Has to be asked before the scope ends, as the disk works again from there on.
                died = disk.HasFailed();
            }
            Launch();
            Pass();
            ASSERT_THAT(Submitted(), ElementsAreArray(expected));
            EXPECT_EQ(Client().WaitingTransactions(), 0);
        }
    }
}

// A counter that cannot be saved leaves the journal of a renumbering for the next start, which must not undo what was
// queued meanwhile. A damaged journal is set aside, and the queue goes as it stands.
TEST_F(Transactions, AJournalLeftOverIsFinishedAtTheNextStartAndADamagedOneIsSetAside) {
    SubmitOffline({"a"});
    Break("");
    Pass();
    Quit();
    // The backend expects first + 1 after a. So b, c and d wait as first + 3 to first + 5 and move
    // to first + 1 to first + 3, and e then gets first + 4, which was c's.
    Files::Replace(File("TransactionCounter"), std::to_string(first + 3));
    Launch();
    SubmitOffline({"b", "c", "d"});
    std::string journal;
    {
        const FailingDisk disk = Jam("write", "TransactionCounter");
        Break("");
        Pass();
        // Under a number that the old queue had.
        SubmitOffline({"e"});
        // Copied while it exists, as the next start removes it. Half of it serves as a damaged
        // journal below.
        journal = Files::Read(File("TransactionJournal"));
        Quit();
    }
    Break("");
    Launch();
    std::vector<std::string> expected = {"a", "b", "c", "d", "e"};
    EXPECT_THAT(Submitted(), ElementsAreArray(expected));
    EXPECT_FALSE(Files::Exists(File("TransactionJournal")));

    const std::string noise = "\x01\x02{\"from\":";
    for (const std::string& damaged : {journal.substr(0, journal.size() / 2), noise}) {
        SubmitOffline({"f"});
        Quit();
        Files::Replace(File("TransactionJournal"), damaged);
        Break("");
        Launch();
        expected.emplace_back("f");
        EXPECT_THAT(Submitted(), ElementsAreArray(expected));
    }
    EXPECT_THAT(FilesLike("TransactionJournal.R2.profile.damaged."), SizeIs(2));
    EXPECT_THAT(log.Text(), HasSubstr("The journal of a renumbering of the transactions is damaged"));
}

TEST_F(Transactions, WhatCannotBeQueuedGetsNoNumberAndAllElseCanBeSent) {
    // Characters that would end the request line or change how its target is split, and a control
    // character.
    for (const char* unencoded : {"two\nlines", "why?", "#1", "\x7f"}) {
        EXPECT_THROW(Submit(unencoded), std::invalid_argument) << unencoded;
    }
    {
        const FailingDisk disk = Jam("write", fmt::format("Transaction.{}", first));
        EXPECT_THROW(Submit("full"), FileError);
    }
    std::string longest(1024, 'x');
    // Shortens the name by one character until a push is accepted, which finds the limit without
    // naming it. The assertion ends the search if the limit is unreasonably low.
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
    // One number used in all: the refused names, the failed write and the overlong attempts took
    // none.
    EXPECT_EQ(Files::Read(File("TransactionCounter")), std::to_string(first + 1));
}

}  // namespace
}  // namespace hoplark
