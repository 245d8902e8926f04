/*
 * Runs the steps between launch and the first real scene: a check for the expansion file, a
 * dialogue that offers to download it, and the copier that puts data sets into the data folder.
 * Each test loads a small scene with one of these steps, moves time forward and takes the loading
 * of the scene "Next", or "Loading", as the sign that the step let the game go on. A fake phone,
 * installed in `platform` before the scene loads, supplies the Android side, and a test changes
 * its fields midway to play a card or a file turning up.
 */
#include "core/CoreTest.h"
#include "core/scenes/SceneFade.h"
#include "engine/ui/text/Label.h"
#include "platform/Files.h"
#include "startup/DownloadObb.h"
#include "startup/StartupTypes.h"
#include "startup/dataSetCopier.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

// An empty `folder` means that there is no storage and an empty `file` that the download has not
// arrived. `Fetch` only counts its calls; nothing arrives until the test sets `file`.
struct Phone : ExpansionFiles {
    bool RunningOnAndroid() const override { return true; }
    std::optional<std::string> Folder() const override { return folder; }
    std::optional<std::string> MainFile(const std::string&) const override { return file; }
    void Fetch() override { ++fetches; }

    std::optional<std::string> folder, file;
    int fetches = 0;
};

struct StartupSteps : CoreTest {
    StartupSteps() {
        RegisterStartupTypes(TypeRegistry::Current());
        content.Provide("scenes/Next.yaml", "[]");
    }

    // `platform` owns the phone, and another call destroys the previous one, so the returned
    // reference is good only until then. The new phone starts with no folder, no file and no
    // fetches.
    Phone& UsePhone() { return static_cast<Phone&>(*(platform.expansionFiles = std::make_unique<Phone>())); }

    // The copier starts disabled and is the only component here that knows `nextScene`, so "Next"
    // can load only after the check has handed over to it.
    void LoadCheck() {
        Load(R"([{name: A, Label: , dataSetCopier: {Enabled: false, nextScene: Next, waitOnProductDatabase: false},
                  DownloadObb_min: {displayBox: ., datasetChecker: .}}])");
    }

    void LoadDialogue() {
        Load(R"(
- name: A
  SceneFade: {useAtStartup: false, Duration: 0.1}
  DownloadObb: {sceneFade: ., StartSceneName: Next, DialogBox: Box, DialogBoxContent: Box, ConfirmButton: Yes}
- {name: Box, active: false, Label: , Animator: {Controller: {states: {DialogOpen: , DialogClose: }}}}
- {name: Yes, active: false}
)");
        RunFrames(2);
    }

    // An assertion in a helper ends only the helper: if "Next" does not load, the calling test is
    // marked as failed but goes on.
    void RunCopier(const std::string& fields) {
        Load("[{name: A, dataSetCopier: {nextScene: Next, waitOnProductDatabase: false, dataLocation: SDCard, " +
             fields + "}}]");
        ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("Next"); }));
    }
};

TEST_F(StartupSteps, OffAndroidTheCheckSaysSoAndGoesOnAfterTwoSeconds) {
    LoadCheck();
    // The two readings lie on either side of the two seconds: at 1.9 the message still stands, at
    // 2.2 the next scene is open.
    RunSeconds(1.9f);
    EXPECT_THAT(On<Label>("A").Text, HasSubstr("only working on android"));
    RunSeconds(0.3f);
    EXPECT_TRUE(Scenes::IsLoaded("Next"));
}

TEST_F(StartupSteps, OnAPhoneTheCheckWaitsForStorageAndFetchesOnce) {
    Phone& phone = UsePhone();
    LoadCheck();
    RunSeconds(3);
    EXPECT_THAT(On<Label>("A").Text, HasSubstr("no storage card"));
    phone.folder = "card";
    RunSeconds(3);
    EXPECT_EQ(On<Label>("A").Text, "Downloading new content...");
    // The check has been waiting for three seconds since the fetch; it has to notice the file by
    // itself, without fetching again.
    phone.file = "card/main";
    RunSeconds(1.9f);
    EXPECT_THAT(On<Label>("A").Text, HasSubstr("downloaded and installed"));
    EXPECT_EQ(phone.fetches, 1);

    // With the file present from the start there is no message to wait for, so five frames are
    // enough.
    LoadCheck();
    RunFrames(5);
    EXPECT_TRUE(Scenes::IsLoaded("Next"));
}

TEST_F(StartupSteps, TheDialogueFetchesOnceAndLeadsOnOnlyIfTheFileLoads) {
    LoadDialogue();
    EXPECT_THAT(On<Label>("Box").Text, HasSubstr("Only works on AndroidDev"));
    On<DownloadObb>("A").AcceptDownload();
    EXPECT_TRUE(RunUntil([] { return Scenes::IsLoaded("Next"); }, 3));

    Files::Replace(dataFolder / "main", "bulk");
    // Both rounds report a path, but only "main" exists on the disk; "gone" was never written, so
    // loading it fails and the dialogue must not lead on. Each load also drops the "Next" opened
    // before, or the first round could not expect false.
    for (const bool readable : {false, true}) {
        Phone& phone = UsePhone();
        phone.folder = dataFolder.Path();
        LoadDialogue();
        ASSERT_TRUE(Named("Yes").IsActive());
        On<DownloadObb>("A").AcceptDownload();
        // The second press falls into the running download and must not start another; `fetches`
        // is compared with 1 below.
        On<DownloadObb>("A").AcceptDownload();
        RunSeconds(2);
        phone.file = dataFolder / (readable ? "main" : "gone");
        EXPECT_EQ(RunUntil([] { return Scenes::IsLoaded("Next"); }, 3), readable);
        EXPECT_EQ(phone.fetches, 1);
    }
    EXPECT_THAT(log.Text(), HasSubstr("MYLOG wwww error "));
}

TEST_F(StartupSteps, AFailedCopyWritesNothingAndIsTriedAgainAtTheNextLaunch) {
    // Only the names are provided, not the features, so the copy of Poster.dat fails. "Next" opens
    // all the same, as `RunCopier` requires.
    content.Provide("datasets/Poster.xml", "names");
    RunCopier("dataSetName: [Poster], runOnce: true");
    EXPECT_FALSE(Files::Exists(dataFolder / "Poster.dat"));
    EXPECT_FALSE(platform.stored.Has("dataSetPresent"));
    EXPECT_THAT(log.Text(),
                testing::AllOf(HasSubstr("Poster.dat was not copied"), testing::Not(HasSubstr("succesfully"))));

    // Three launches follow the failed one. The first copies "old", because the failure left no
    // mark; the second keeps "old", because `runOnce` finds the mark; the third has `runOnce` off
    // and overwrites it with "new".
    for (const auto& [features, runOnce, expected] :
         {std::tuple{"old", true, "old"}, {"new", true, "old"}, {"new", false, "new"}}) {
        content.Provide("datasets/Poster.dat", features);
        RunCopier(fmt::format("dataSetName: [Poster], runOnce: {}", runOnce));
        EXPECT_EQ(Files::Read(dataFolder / "Poster.dat"), expected);
    }
}

TEST_F(StartupSteps, WithoutANextSceneTheCopierOpensTheLoadingScene) {
    content.Provide("scenes/Loading.yaml", "[]");
    Load("[{name: A, dataSetCopier: {waitOnProductDatabase: false, dataLocation: SDCard}}]");
    EXPECT_TRUE(RunUntil([] { return Scenes::IsLoaded("Loading"); }, 2));
}

}  // namespace
}  // namespace hoplark
