/*
 * Tests how a device gets its profile, by registering or by taking over another one through a
 * transfer record, while the network or the disk fails. The rule behind them is that a profile is
 * neither lost nor created twice: old files stay until a replacement is in hand, and a read error
 * does not count as a missing record. Most tests drive a whole client; the last one works on the
 * registration parts directly, so that it can stop them at each file operation in turn.
 */
#include "backend/BackendTest.h"
#include "backend/worker/ProfileParts.h"

namespace hoplark {
namespace {

using namespace testing;

struct Registering : BackendTest {
    /// What the backend gives a device that enters another player's transfer code. Leaves this folder with a profile
    /// of its own, "mine", with one transaction unsent, and the client stopped.
    Json PrepareTransfer() {
        Launch();
        Client().AccessVariable("PlayerName")->SetString("Theirs");
        const std::string code = Ask("/profile/code?")["code"].AsText();
        Quit();
        // Without its record the folder counts as a new device, so the next launch registers a
        // second profile, "mine".
        Files::Remove(File("Device"));
        Launch();
        mine = ProfileId();
        Client().AccessVariable("PlayerName")->SetString("Mine");
        const Json record = Ask("/profile/transfer?code=" + code + "&");
        // Has to come before the transaction is queued and last until the client has quit, or it
        // would be sent and not stay on disk.
        Break("/survey/submit");
        Submit("unsent");
        Quit();
        Break("");
        return record;
    }

    Files::Path TransferFile() const { return dataFolder / "Transfer.profile"; }

    std::string mine;
};

TEST_F(Registering, AFirstLaunchOfflineAsksForTheNetworkUntilItIsThere) {
    backend.Stop();
    Launch();
    EXPECT_FALSE(Client().ReadyForAction());
    EXPECT_TRUE(Client().RequireNetwork());
    EXPECT_TRUE(Client().RegistrationFailed());
    EXPECT_THAT(FilesLike(".profile"), IsEmpty());
    backend.Start();
    Pass();
    EXPECT_TRUE(Client().ReadyForAction());
    Client().RequireNetwork();
    EXPECT_FALSE(Client().RequireNetwork());
}

TEST_F(Registering, ADiskErrorIsNotAMissingProfile) {
    Launch();
    Quit();
    {
        // The record exists but cannot be read. Taking that for a first launch would create a
        // second profile and give up the player's own.
        const FailingDisk disk = Jam("read", "Device");
        Launch();
        EXPECT_FALSE(Client().Registered());
    }
    Pass();
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(backend.ProfileCount(), 1);
    EXPECT_THAT(FilesLike(".wipe."), IsEmpty());
}

TEST_F(Registering, ADamagedRecordIsWipedOnlyWithANewOneInHand) {
    Launch();
    Quit();
    // Still valid JSON, but "abc" is no profile number.
    Files::Replace(File("Device"), Json::Parse(Files::Read(File("Device"))).Set("profile", "abc").Write());
    // While no new profile can be had, the damaged record must stay where it is. It is set aside
    // once the next pass has succeeded.
    Break("/profile/create");
    Launch();
    EXPECT_FALSE(Client().Registered());
    EXPECT_THAT(FilesLike(".wipe."), IsEmpty());
    Break("");
    Pass();
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(backend.ProfileCount(), 2);
    EXPECT_THAT(FilesLike("Device.R2.profile.wipe."), SizeIs(1));
}

TEST_F(Registering, ARecordThatCannotBeWrittenIsWrittenLaterWithoutASecondProfile) {
    {
        const FailingDisk disk = Jam("write", "Device");
        Launch();
        // Tries again while the disk still fails. The count of one below shows that neither retry
        // made another profile.
        Pass();
        EXPECT_FALSE(Client().Registered());
    }
    Pass();
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(backend.ProfileCount(), 1);
    EXPECT_THAT(Files::Read(File("Device")), HasSubstr(ProfileId()));
}

TEST_F(Registering, ARestartTakesOverATransferAndNothingOfTheOldProfileComesAlong) {
    Json record = PrepareTransfer();
    // The take-over must also work without a counter, and the transaction submitted at the end
    // must still be accepted.
    record.Remove("counter");
    for (const char* scene : {"scenes/Tutorial.yaml", "scenes/Preloader.yaml"}) content.Provide(scene, "[{name: A}]");
    Launch();
    const auto name = Client().AccessVariable("PlayerName");
    Client().AccessVariable("OnlyMine")->SetInt(1);
    // Written while the client is running, so it is the restart that has to pick it up.
    Files::Replace(TransferFile(), record.Write());
    Client().RestartGame();
    RunFrames(3);
    Rest();

    ASSERT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(ProfileId(), record["profile"].AsText());
    // This object was obtained under the old profile, and now has to show the value of the new
    // one.
    EXPECT_EQ(name->asString(), "Theirs");
    EXPECT_FALSE(backend.Variables(ProfileId()).Has("OnlyMine"));
    EXPECT_FALSE(Files::Exists(TransferFile()));
    Submit("moved");
    Rest();
    EXPECT_THAT(Submitted(), ElementsAre("moved"));
}

TEST_F(Registering, AnInvalidTransferRecordIsDeletedAndNothingIsWiped) {
    Json record = PrepareTransfer();
    const auto wiped = FilesLike(".wipe.");
    // Spoils the record in one way at a time: cut off, with an unusable device, and without a key.
    for (const std::string& text :
         {std::string("{"), Json(record).Set("device", "12").Write(), Json(record).Set("key", Json()).Write()}) {
        Files::Replace(TransferFile(), text);
        Launch();
        EXPECT_EQ(ProfileId(), mine);
        // Sent in the first round. It must still be there just once after the later launches.
        EXPECT_THAT(Submitted(), ElementsAre("unsent"));
        EXPECT_FALSE(Files::Exists(TransferFile()));
        // Compared with the earlier list and not with an empty one, because the preparation may
        // have left such files itself.
        EXPECT_EQ(FilesLike(".wipe."), wiped);
        Quit();
    }
}

TEST_F(Registering, ATakeOverSurvivesACrashAtEveryFileOperation) {
    const Json record = PrepareTransfer();
    Files::Replace(TransferFile(), record.Write());
    bool crashed = true;
    // The disk fails at file operation n. The loop ends with the first n that is beyond the last
    // operation, when the take-over has run through undisturbed.
    for (int n = 1; crashed; ++n) {
        const TempFolder copy;
        // A fresh copy for each round, since a take-over that was cut short has already changed
        // the folder.
        std::filesystem::copy(dataFolder.Path(), copy.Path());
        ProfileParts before(platform, {});
        // Stands for the next launch: it shares the folder with the first set of parts but nothing
        // in memory.
        ProfileParts after(platform, {});
        before.files.storage = after.files.storage = copy.Path();
        {
            // Later operations fail as well, as if the process had died at this point, so no
            // clean-up can reach the disk.
            const FailingDisk disk(n, FailingDisk::Then::StaysDown);
            try {
                before.registration.ResumeFromDisk();
            } catch (const FileError&) {
                EXPECT_FALSE(before.registration.Registered()) << n;
            }
            // Read before the failing disk goes away. The second attempt below then runs on a
            // working one.
            crashed = disk.HasFailed();
        }
        after.registration.ResumeFromDisk();
        ASSERT_EQ(after.credentials.Record().profile.ToString(), record["profile"].AsText()) << n;
        EXPECT_EQ(Files::Read(after.files.CounterPath()), record["counter"].AsText()) << n;
        // The unsent transaction belongs to the old profile and must not be sent under the new
        // one.
        EXPECT_THAT(after.files.TransactionNumbers(), IsEmpty()) << n;
        EXPECT_FALSE(Files::Exists(after.files.VariablesPath())) << n;
    }
}

}  // namespace
}  // namespace hoplark
