/*
 * Drives the playlist player, and the staff's page that links a new playlist, against a backend
 * run by the test. A scene is loaded from YAML, the lists are read over HTTP, and once `isDone` is
 * true a test overwrites the film lists and indices by hand and calls `playMovie` or
 * `shufflePlayList`. What these calls start goes on over later frames, so a test checks the
 * immediate result first and then runs frames until `isPlaying`, `ShuffleBusy` or `isBusy` is
 * false. The stored playlist id ties the tests together: the player reads it when the scene loads
 * and the page writes it after a successful link. Whatever a test serves, stores or configures for
 * the load has to be in place before `Player` or `Page` is called.
 */
#include <algorithm>
#include <fstream>

#include "backend/BackendTest.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "engine/video/FullScreenMovie.h"
#include "platform/StoredSettings.h"
#include "social/SocialTypes.h"
#include "social/videos/YoutubePlayListPlay.h"
#include "social/videos/youtubePlayListUpdate.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;
using Type = YoutubePlayListPlay::eType;

/// The player in a scene, reading its playlists from the backend.
struct YoutubePlayListPlayTest : BackendTest {
    YoutubePlayListPlayTest() {
        RegisterSocialTypes(TypeRegistry::Current());
        platform.installation.Set("videoPlaylistHost", backend.Url());
    }

    // `fields` is pasted straight after `_showDebug: true` inside the component's braces, so it
    // has to begin with a comma, as in ", shufflePlayLists: false". The wait for `isDone` lets the
    // first reading of the lists end before a test puts its own films in them.
    YoutubePlayListPlay& Player(const std::string& fields = "") {
        Load("[{name: Films, YoutubePlayListPlay: {_showDebug: true" + fields + "}}]");
        YoutubePlayListPlay& player = *YoutubePlayListPlay::GetInstance();
        EXPECT_TRUE(RunUntil([&] { return player.isDone; }));
        return player;
    }
    /// Adds playlists to the backend's own.
    void Serve(const std::string& yaml) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the backend restarts.
        std::ofstream(backend.Folder() / "playlists.yaml") << yaml;
        backend.Restart();
    }
};

TEST_F(YoutubePlayListPlayTest, ReadsBothPlaylistsShuffledAndTheStoredParkListComesFirst) {
    Serve("PLlinked: [BounceTogether]\n");
    StoredSettings::Current().SetString(YoutubePlayListPlay::kPlayListSetting, "PLlinked");
    YoutubePlayListPlay& player = Player();
    // Order is left open here because the scene leaves shuffling on; tests that depend on
    // positions load with `shufflePlayLists: false`.
    EXPECT_THAT(player.staticVideoList, UnorderedElementsAre("ParkTour", "BounceTogether"));
    EXPECT_EQ(player.dynamicPlayList, "PLlinked");
    EXPECT_THAT(player.dynamicVideoList, UnorderedElementsAre("BounceTogether"));
    EXPECT_FALSE(player.ShuffleBusy(Type::staticList));
}

TEST_F(YoutubePlayListPlayTest, WithNothingStoredTheScenesParkListIsStored) {
    StoredSettings::Current().SetString(YoutubePlayListPlay::kPlayListSetting, "");
    YoutubePlayListPlay& player = Player(", dynamicPlayList: PLhoplarkbrandfilms");
    EXPECT_EQ(StoredSettings::Current().GetString(YoutubePlayListPlay::kPlayListSetting), "PLhoplarkbrandfilms");
    EXPECT_EQ(player.dynamicVideoList.size(), 2u);
}

TEST_F(YoutubePlayListPlayTest, TheRequestCutsTheIdAtItsNextParameterEncodesItAndLogsNeitherIdNorKey) {
    LogCapture log;
    platform.installation.Set("videoApiKey", "SecretKey-0123456789abcdefghijklmnopqrs");
    // The id is cut at "&", which leaves "PL park/films?". The space, the slash and the question
    // mark belong to the id and are encoded as %20, %2F and %3F; left raw, they would change the
    // request.
    YoutubePlayListPlay& player = Player(", dynamicPlayList: \"PL park/films?&si=share\"");
    EXPECT_EQ(player.PlayListRequest("PL park/films?&si=share"),
              backend.Url() +
                  "/youtube/v3/playlistItems?part=snippet&playlistId=PL%20park%2Ffilms%3F"
                  "&key=SecretKey-0123456789abcdefghijklmnopqrs&maxResults=50");
    EXPECT_TRUE(player.dynamicVideoList.empty()) << "no such playlist";
    // This line shows that the reading was logged at all; without it, the checks for missing
    // secrets below would also pass on an empty log.
    EXPECT_THAT(log.Text(), HasSubstr("@ getPlayListVideos: dynamicList"));
    for (const char* secret : {"SecretKey", "PL park", "PLhoplarkbrandfilms", "PLhoplarkparkfilms"})
        EXPECT_THAT(log.Text(), Not(HasSubstr(secret)));
}

TEST_F(YoutubePlayListPlayTest, AListThatCannotBeReadIsEmptyAndPlaysNothing) {
    // The backend stops before the scene loads, so the first reading already fails. `Player` still
    // waits for `isDone`, so a failed reading has to finish as well.
    backend.Stop();
    YoutubePlayListPlay& player = Player();
    EXPECT_TRUE(player.staticVideoList.empty());
    EXPECT_FALSE(player.playMovie(Type::staticList));
    EXPECT_FALSE(player.isPlaying);
}

TEST_F(YoutubePlayListPlayTest, AShuffleGivesUpOneFilmAFrameAndTwoNeverRunAtOnce) {
    YoutubePlayListPlay& player = Player(", shufflePlayLists: false");
    player.staticVideoList = {"a", "b", "c", "d", "e", "f"};
    // While a shuffle runs, `staticVideoList` holds only the films not yet moved. Of six films one
    // leaves within this call and one in each of the two frames, so 6 - 1 - 2 = 3 remain; the
    // whole list is back once `ShuffleBusy` is false.
    ASSERT_TRUE(player.shufflePlayList(Type::staticList));
    EXPECT_FALSE(player.shufflePlayList(Type::staticList));
    EXPECT_TRUE(player.shufflePlayList(Type::dynamicList)) << "each list has its own";
    RunFrames(2);
    EXPECT_EQ(player.staticVideoList.size(), 3u) << "what has not moved yet: one at once, one a frame";
    ASSERT_TRUE(RunUntil([&] { return !player.ShuffleBusy(Type::staticList); }));
    EXPECT_THAT(player.staticVideoList, UnorderedElementsAre("a", "b", "c", "d", "e", "f"));
}

TEST_F(YoutubePlayListPlayTest, TheIndexWrapsWithAReshuffleAndStaysInRangeWhenTheListShrinksOrIsReplaced) {
    YoutubePlayListPlay& player = Player(", shufflePlayLists: false");
    player.staticVideoList = {"a", "b", "c"};
    // Index 2 is the last of three films. Playing it moves the index to 3, which is past the end,
    // so it wraps to 0 and a shuffle starts even though the scene turned `shufflePlayLists` off.
    player.staticIndex = 2;
    ASSERT_TRUE(player.playMovie(Type::staticList));
    EXPECT_EQ(player.staticIndex, 0);
    EXPECT_TRUE(player.ShuffleBusy(Type::staticList)) << "past the last film the list is shuffled again";
    EXPECT_FALSE(player.playMovie(Type::staticList)) << "one film at a time";
    ASSERT_TRUE(RunUntil([&] { return !player.isPlaying; }, 30));

    // A list that is read again while its shuffle runs replaces it, and the index starts over: the new list is
    // shorter than the old one's index.
    player.staticVideoList = {"a", "b", "c", "d", "e", "f"};
    player.staticIndex = 5;
    player.shufflePlayList(Type::staticList);
    // The reading is started by hand through the base class, while the old list of six is still
    // being shuffled.
    static_cast<Component&>(player).Start(player.getPlayListVideos(Type::staticList));
    // The size alone would not do: the old list also passes through two films as its shuffle
    // empties it. Only a list of two with no shuffle running is the new one.
    ASSERT_TRUE(RunUntil([&] { return player.staticVideoList.size() == 2 && !player.ShuffleBusy(Type::staticList); }));
    // Eight frames are more than a shuffle of six films needs at one a frame, so a leftover one
    // would have put its films back by now.
    RunFrames(8);
    EXPECT_THAT(player.staticVideoList, UnorderedElementsAre("ParkTour", "BounceTogether")) << "no shuffle came back";
    EXPECT_EQ(player.staticIndex, 0);

    // The last film has no address: it is dropped, and the turn goes back to the first.
    player.staticVideoList = {"ParkTour", "BounceTogether", "no such id!"};
    player.staticIndex = 2;
    // With "no such id!" erased, two films are left and index 2 is out of range, so it goes to 0.
    // ParkTour plays from there and the index moves on to 1, which is still inside the list; no
    // shuffle starts and the order can be compared exactly.
    ASSERT_TRUE(player.playMovie(Type::staticList));
    EXPECT_THAT(player.staticVideoList, testing::ElementsAre("ParkTour", "BounceTogether"));
    EXPECT_EQ(player.staticIndex, 1) << "the tour plays, the next turn is the other film's";
    ASSERT_TRUE(RunUntil([&] { return !player.isPlaying; }, 30));
}

TEST_F(YoutubePlayListPlayTest, PassingTheEndWhileAShuffleRunsStartsNoSecondOne) {
    YoutubePlayListPlay& player = Player(", shufflePlayLists: false");
    // Each id occurs three times, so a shuffle that lost or merged duplicates would show in the
    // counts below.
    player.staticVideoList = {"ParkTour", "BounceTogether", "ParkTour", "BounceTogether", "ParkTour", "BounceTogether"};
    ASSERT_TRUE(player.shufflePlayList(Type::staticList));
    RunFrames(2);
    // What has not moved yet can be played; its last film passes the end of the list.
    player.staticIndex = static_cast<int>(player.staticVideoList.size()) - 1;
    ASSERT_TRUE(player.playMovie(Type::staticList));
    EXPECT_EQ(player.staticIndex, 0);
    ASSERT_TRUE(RunUntil([&] { return !player.ShuffleBusy(Type::staticList); }));
    // The copy is taken as soon as the shuffle reports its end and compared in order after more
    // frames than six films need, so even a single late move would show.
    const std::vector<std::string> settled = player.staticVideoList;
    RunFrames(8);
    EXPECT_EQ(player.staticVideoList, settled) << "a second shuffle goes on moving films of a list said to be settled";
    EXPECT_EQ(std::ranges::count(player.staticVideoList, "ParkTour"), 3);
    EXPECT_EQ(settled.size(), 6u);
    ASSERT_TRUE(RunUntil([&] { return !player.isPlaying; }, 30));
}

TEST_F(YoutubePlayListPlayTest, APlaylistHostAndALinkPatternOfTheirOwnAreWhereListsAndFilmsComeFrom) {
    LogCapture log;
    // The general backend address is pointed away from the test's backend, so the lists can only
    // arrive through `videoPlaylistHost`, set in the fixture, and the films only through the
    // pattern, whose {0} takes the film's id.
    platform.installation.Set("backendUrl", "http://127.0.0.1:9");
    platform.installation.Set("videoLinkPattern", backend.Url() + "/videos/{0}");
    YoutubePlayListPlay& player = Player(", shufflePlayLists: false");
    EXPECT_THAT(player.staticVideoList, UnorderedElementsAre("ParkTour", "BounceTogether"));
    ASSERT_TRUE(player.playMovie(Type::staticList));
    // `playMovie` returns true before the film has been fetched; the frames give it time to arrive
    // and be shown.
    RunFrames(30);
    EXPECT_TRUE(FullScreenMovie::Current().Holding()) << "the film was fetched by the pattern";
    ASSERT_TRUE(RunUntil([&] { return !player.isPlaying; }, 30));
    EXPECT_THAT(log.Text(), Not(HasSubstr("could not be played")));
}

TEST_F(YoutubePlayListPlayTest, WhenNoneOfAListsFilmsCanBePlayedTheOtherListsFilmTakesTheTurn) {
    LogCapture log;
    YoutubePlayListPlay& player = Player(", shufflePlayLists: false");
    // Both ids can be turned into an address but lead to no film. Such films fail only when
    // fetched, after `playMovie` has returned true, and unlike ids without an address they stay in
    // the list.
    player.dynamicVideoList = {"Gone", "Missing"};
    player.staticVideoList = {"ParkTour"};
    ASSERT_TRUE(player.playMovie(Type::dynamicList));
    const auto failures = [&] {
        const std::string text = log.Text();
        int count = 0;
        // Each search resumes one character after the last hit, so repeated messages are counted
        // one by one.
        for (size_t at = text.find("could not be played"); at != std::string::npos;
             at = text.find("could not be played", at + 1))
            ++count;
        return count;
    };
    ASSERT_TRUE(RunUntil([&] { return failures() == 2; }, 10)) << "each of the park's films once";
    RunFrames(30);
    EXPECT_TRUE(FullScreenMovie::Current().Holding()) << "the brand's film plays in the park's turn";
    EXPECT_TRUE(player.isPlaying);
    // The order is open because trying both films takes the index past the end, which reshuffles
    // the list.
    EXPECT_THAT(player.dynamicVideoList, UnorderedElementsAre("Gone", "Missing"));
    ASSERT_TRUE(RunUntil([&] { return !player.isPlaying; }, 30));

    // With nothing playable anywhere the turn ends at once.
    player.staticVideoList = {"Gone"};
    ASSERT_TRUE(player.playMovie(Type::dynamicList));
    EXPECT_TRUE(RunUntil([&] { return !player.isPlaying; }, 3));
}

TEST_F(YoutubePlayListPlayTest, AnIdWithNoAddressIsDroppedAndABrokenFilmGivesItsTurnToTheNext) {
    LogCapture log;
    YoutubePlayListPlay& player = Player(", shufflePlayLists: false");
    // The two faults are found at different times: "no such id!" is erased within the call, while
    // "Gone" is started, fails later and hands its turn to ParkTour.
    player.staticVideoList = {"no such id!", "Gone", "ParkTour"};
    ASSERT_TRUE(player.playMovie(Type::staticList));
    EXPECT_THAT(player.staticVideoList, testing::ElementsAre("Gone", "ParkTour")) << "the one with no address";
    ASSERT_TRUE(RunUntil([&] { return log.Text().find("A film could not be played") != std::string::npos; }, 10));
    RunFrames(2);
    EXPECT_TRUE(FullScreenMovie::Current().Holding()) << "the tour plays in its place";
    EXPECT_TRUE(player.isPlaying);
    // After the erasure "Gone" has index 0 and ParkTour index 1. Playing the tour moves the index
    // to 2, the end of the list, so it wraps and a shuffle starts while the film is running.
    ASSERT_TRUE(RunUntil([&] { return !player.ShuffleBusy(Type::staticList); }))
        << "the tour was the last: a reshuffle";
    EXPECT_THAT(player.staticVideoList, UnorderedElementsAre("Gone", "ParkTour")) << "a film that failed stays";
    ASSERT_TRUE(RunUntil([&] { return !player.isPlaying; }, 30));

    // Each id without an address is erased until the list is empty, and then the call returns
    // false. The other list does not step in here, although it still holds ParkTour.
    player.dynamicVideoList = {"bad id", "worse id"};
    EXPECT_FALSE(player.playMovie(Type::dynamicList));
    EXPECT_TRUE(player.dynamicVideoList.empty());
}

// The id counts only when `list=` comes directly after the question mark, so a link to a single
// film that also names a list yields an empty id. The id ends at "&" or at a second "?"; a missing
// parameter and an empty one give the same result.
TEST(PlayListLinkTest, TheIdIsTheListParameterUpToTheNextOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://videos.example/playlist?list=PLpark", "PLpark"},
        {"https://videos.example/playlist?list=PLpark&si=Xy12", "PLpark"},
        {"videos.example/playlist?list=PLpark?feature=share", "PLpark"},
        {"https://videos.example/watch?v=abc&list=PLpark", ""},
        {"https://videos.example/playlist?list=", ""},
        {"PLpark", ""},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(youtubePlayListUpdate::PlayListId(text), id) << text;
}

/// The staff's page beside the player.
struct PlayListUpdateTest : YoutubePlayListPlayTest {
    youtubePlayListUpdate& Page() {
        Load(R"([{name: Films, YoutubePlayListPlay: {}},
                 {name: Page, youtubePlayListUpdate: {_showDebug: true, statusMessage: Status}, children: [{name: Status, Label: {}}]}])");
        // The player has to finish its reading first; the one frame after it lets the page put the
        // current playlist into its label.
        EXPECT_TRUE(RunUntil([] { return YoutubePlayListPlay::GetInstance()->isDone; }));
        RunFrames(1);
        return *Named("Page").Get<youtubePlayListUpdate>();
    }
    static std::string Status() { return Named("Status").Get<Label>()->Text; }
    static std::string Stored() { return StoredSettings::Current().GetString(YoutubePlayListPlay::kPlayListSetting); }
};

TEST_F(PlayListUpdateTest, APlaylistThatReadsIsLinkedAndStored) {
    Serve("PLnew: [ParkTour]\n");
    youtubePlayListUpdate& page = Page();
    EXPECT_EQ(Status(), "current playlist: PLhoplarkparkfilms");
    // The call returns while the new list is still being read, and `isBusy` stays true until the
    // outcome is in the label.
    page.SetupNewPlayList("https://videos.example/playlist?list=PLnew&si=share");
    EXPECT_TRUE(page.isBusy);
    // This link names a playlist the backend does have, so only the busy state can be the reason
    // for ignoring it.
    page.SetupNewPlayList("https://videos.example/playlist?list=PLhoplarkbrandfilms");
    ASSERT_TRUE(RunUntil([&] { return !page.isBusy; }));
    EXPECT_EQ(Status(), youtubePlayListUpdate::kSuccesMessage);
    EXPECT_EQ(Stored(), "PLnew") << "the second link, made while busy, was ignored";
    EXPECT_THAT(YoutubePlayListPlay::GetInstance()->dynamicVideoList, testing::ElementsAre("ParkTour"));
}

TEST_F(PlayListUpdateTest, ALinkThatFailsWhileTheParkListIsShuffledLeavesItWholeAndTheLogHoldsNoId) {
    LogCapture log;
    youtubePlayListUpdate& page = Page();
    YoutubePlayListPlay& player = *YoutubePlayListPlay::GetInstance();
    player.dynamicVideoList = {"a", "b", "c", "d", "e", "f"};
    ASSERT_TRUE(player.shufflePlayList(Type::dynamicList));
    // One film left within the call and one in this frame, so four of six are in the list when the
    // link is entered. A page that saved this shortened list and restored it on failure would lose
    // two films.
    RunFrames(1);
    page.SetupNewPlayList("https://videos.example/playlist?list=PLnobody&si=share");
    ASSERT_TRUE(RunUntil([&] { return !page.isBusy; }));
    EXPECT_EQ(Status(), youtubePlayListUpdate::kNoPlaylistLink);
    EXPECT_THAT(player.dynamicVideoList, UnorderedElementsAre("a", "b", "c", "d", "e", "f"));

    // The same page then links a playlist that succeeds, so the log is checked for ids on both
    // paths.
    Serve("PLnew: [ParkTour]\n");
    page.SetupNewPlayList("https://videos.example/playlist?list=PLnew");
    ASSERT_TRUE(RunUntil([&] { return !page.isBusy; }));
    EXPECT_EQ(Status(), youtubePlayListUpdate::kSuccesMessage);
    EXPECT_THAT(log.Text(), HasSubstr("A playlist link was entered"));
    for (const char* id : {"PLnobody", "PLnew", "PLhoplarkparkfilms"}) EXPECT_THAT(log.Text(), Not(HasSubstr(id)));
}

TEST_F(PlayListUpdateTest, ATextThatIsNoPlaylistOrAPlaylistThatFailsLeavesThePreviousOneInUse) {
    youtubePlayListUpdate& page = Page();
    YoutubePlayListPlay& player = *YoutubePlayListPlay::GetInstance();
    const std::vector<std::string> before = player.dynamicVideoList;
    // The first text contains no id, the second an id the backend does not know; both have to end
    // with the same message and leave the stored id, the player's id and its films as they were.
    for (const char* text : {"just some words", "https://videos.example/playlist?list=PLnobody"}) {
        SCOPED_TRACE(text);
        page.SetupNewPlayList(text);
        ASSERT_TRUE(RunUntil([&] { return !page.isBusy; }));
        EXPECT_EQ(Status(), youtubePlayListUpdate::kNoPlaylistLink);
        EXPECT_EQ(Stored(), "PLhoplarkparkfilms");
        EXPECT_EQ(player.dynamicPlayList, "PLhoplarkparkfilms");
        // The comparison is in order, so a failed link may not even reshuffle the films in use.
        EXPECT_EQ(player.dynamicVideoList, before);
    }
    EXPECT_TRUE(player.playMovie(Type::dynamicList)) << "the park's films still play";
}

}  // namespace
}  // namespace hoplark
