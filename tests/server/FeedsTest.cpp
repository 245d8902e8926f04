#include "platform/Bitmap.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

constexpr const char* kPage = "/graph/v2.7/4000000000000001";
constexpr const char* kToken = "access_token=4000000000000002%7Csesame";

/// The park's news documents and the brand page's feed, as the backend serves them.
class Feeds : public ServerTest {};

TEST_F(Feeds, EachPlaceHasItsNewsAndItsPicturesAndAnUnknownPlaceHasNone) {
    const Json brand = Get("/gameimages/G/feed.json");
    EXPECT_EQ(brand.Size(), 12u);
    const Json& first = brand.Members().front().second;
    EXPECT_FALSE(first["message"].AsText().empty());
    const HttpResponse picture = Send("/gameimages/G/feed/" + first["jpg"].AsText());
    ASSERT_EQ(picture.status, 200);
    EXPECT_TRUE(Bitmap::Decode(picture.body));
    EXPECT_EQ(Get("/gameimages/HLDV/feed.json").Size(), 1u);
    for (const char* missing : {"/gameimages/XX/feed.json", "/gameimages/G/other.json", "/gameimages/G/feed/none.png"})
        EXPECT_EQ(Send(missing).status, 404) << missing;
}

TEST_F(Feeds, ThePageGivesItsPostsThePhotoOfAPostAndThePhotosPicture) {
    const Json feed = Get(fmt::format("{}/feed?access_token=x%7Cy", kPage));
    ASSERT_EQ(feed["data"].Size(), 5u);
    const std::string post = feed["data"][0]["id"].AsText();
    const Json photo = Get("/graph/v2.7/" + post + "?fields=object_id&access_token=x%7Cy");
    ASSERT_FALSE(photo["object_id"].AsText().empty());
    const HttpResponse picture = Send("/graph/v2.7/" + photo["object_id"].AsText() + "/picture?access_token=x%7Cy");
    ASSERT_EQ(picture.status, 200);
    EXPECT_TRUE(Bitmap::Decode(picture.body));
    const std::string bare = feed["data"][3]["id"].AsText();
    EXPECT_FALSE(Get("/graph/v2.7/" + bare + "?fields=object_id").Has("object_id"))
        << "a post without a photo: " << bare;
    EXPECT_EQ(Send("/graph/v2.7/1/feed").status, 404);
    EXPECT_EQ(Send("/graph/v2.7/1/picture").status, 404);
}

TEST(FeedsWithASecret, OnlyTheAppsOwnTokenIsAnswered) {
    TestBackend backend{{"pageFeedAppId=4000000000000002", "pageFeedAppSecret=sesame"},
                        CalendarTime::ParseIso("2025-03-01")};
    BusyCount busy;
    HttpClient http{busy};
    http.SetExtraCaFile(backend.CaFile());
    const auto status = [&](const std::string& query) {
        return http.Fetch({.url = fmt::format("{}{}/feed{}", backend.Url(), kPage, query)}).status;
    };
    EXPECT_EQ(status(fmt::format("?{}", kToken)), 200);
    EXPECT_EQ(status("?access_token=4000000000000002%7Cwrong"), 401);
    EXPECT_EQ(status(""), 401);
}

}  // namespace
}  // namespace hoplark
