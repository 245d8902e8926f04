/*
 * Tests the backend's playlist and film addresses. FilmIds reduces a playlist reply to its film
 * ids, and Brand builds the request for the brand's list, so most checks compare short lists.
 * Settings and playlist files are changed first and the backend restarted afterwards, which is
 * when it takes them up.
 */
#include <fstream>

#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> FilmIds(const Json& page) {
    std::vector<std::string> ids;
    for (const Json& item : page["items"].Items()) ids.push_back(item["snippet"]["resourceId"]["videoId"].AsText());
    return ids;
}

struct VideosTest : ServerTest {
    static constexpr const char* kKey = "Bouncy-Key_0123456789abcdefghijklmnopqr";

    /// The brand's playlist, with these further parameters.
    static std::string Brand(const std::string& more) {
        // The extra parameters are appended as they are, so they must begin with "&".
        return fmt::format("/youtube/v3/playlistItems?part=snippet&playlistId=PLhoplarkbrandfilms{}", more);
    }
};

TEST_F(VideosTest, APlaylistGivesItsFilmsInOrderUpToTheNumberAsked) {
    EXPECT_THAT(FilmIds(Get(Brand("&key=&maxResults=50"))), ElementsAre("ParkTour", "BounceTogether"));
    EXPECT_THAT(FilmIds(Get(Brand("&maxResults=1"))), ElementsAre("ParkTour"));
}

TEST_F(VideosTest, AnUnknownPlaylistOrAWrongKeyIsAnErrorWithABody) {
    const HttpResponse unknown = Send("/youtube/v3/playlistItems?part=snippet&playlistId=PLnone&key=&maxResults=50");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_THAT(unknown.body, HasSubstr("no playlist of that id"));

    // Once a key is configured, both a wrong key and a missing one give 403.
    backend.settings.push_back(fmt::format("videoApiKey={}", kKey));
    backend.Restart();
    EXPECT_EQ(Send(Brand("&key=wrong&maxResults=50")).status, 403);
    EXPECT_EQ(Send(Brand("&maxResults=50")).status, 403);
    EXPECT_THAT(FilmIds(Get(Brand(fmt::format("&key={}&maxResults=50", kKey)))),
                ElementsAre("ParkTour", "BounceTogether"));
}

TEST_F(VideosTest, ABackendsOwnPlaylistsStandBesideTheContents) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the restart reads it.
    std::ofstream(backend.Folder() / "playlists.yaml") << "PLhoplarkparkfilms: [ParkTour, Gone]\nPLextra: [Gone]\n";
    backend.Restart();
    EXPECT_THAT(FilmIds(Get("/youtube/v3/playlistItems?part=snippet&playlistId=PLhoplarkparkfilms&maxResults=50")),
                ElementsAre("ParkTour", "Gone"));
    EXPECT_THAT(FilmIds(Get(Brand("&maxResults=50"))), ElementsAre("ParkTour", "BounceTogether"));
    // A playlist may name a film that does not exist: the list still gives "Gone", and only
    // fetching the film fails.
    EXPECT_EQ(Send("/videos/Gone").status, 404);
}

TEST_F(VideosTest, TheRenderedFilmsAreServed) {
    for (const char* film : {"/videos/ParkTour", "/videos/BounceTogether"}) {
        const HttpResponse reply = Send(film);
        EXPECT_EQ(reply.status, 200) << film;
        // An MP4 file begins with the size of its first box and then "ftyp".
        EXPECT_EQ(reply.body.substr(4, 4), "ftyp") << film;
    }
}

}  // namespace
}  // namespace hoplark
