/*
 * Checks VideoLinks::Resolve by plain comparison of text: an id, a quality, a pattern and a
 * backend go in, and a link or an empty string comes out. The first test holds the ids that lead
 * somewhere, the second those that must be refused.
 */
#include "platform/VideoLinks.h"

#include <gmock/gmock.h>

namespace hoplark {
namespace {

TEST(VideoLinksTest, AnIdGoesIntoThePatternOrTheBackendsFilms) {
    struct Case {
        std::string_view id, pattern, backend, link;
    };
    for (const Case& c : {
             Case{"ParkTour", "", "https://127.0.0.1:4433", "https://127.0.0.1:4433/videos/ParkTour"},
             Case{"ParkTour", "", "https://127.0.0.1:4433/", "https://127.0.0.1:4433/videos/ParkTour"},
             Case{"a-B_9", "https://films.example/watch/{0}.mp4", "https://backend",
                  "https://films.example/watch/a-B_9.mp4"},
             Case{"x1", "https://films.example/{0}?size={1}&again={0}", "",
                  "https://films.example/x1?size=default&again=x1"},
             Case{"https://elsewhere.example/a.mp4?k=1", "https://films.example/{0}", "",
                  "https://elsewhere.example/a.mp4?k=1"},
             Case{"ParkTour", "", "", ""},
         }) {
        // A pattern wins over the backend: {0} takes the id and {1} the quality in small letters.
        // Without a pattern the backend gets "/videos/" and the id, with one slash between them
        // however the backend ends.
        EXPECT_EQ(VideoLinks::Resolve(c.id, VideoQuality::Default, c.pattern, c.backend), c.link) << c.id;
    }
    EXPECT_EQ(VideoLinks::Resolve("x1", VideoQuality::Large, "https://f/{0}/{1}", ""), "https://f/x1/large");
}

TEST(VideoLinksTest, AnIdThatCouldChangeThePathOrQueryHasNoAddress) {
    for (const std::string_view id :
         {"", "../secret", "a/b", "a?b=1", "a&key=2", "a#b", "a b", "a%2F", "{0}", "ftp://x", "\xc3\xa9t\xc3\xa9"}) {
        // Pattern and backend are both usable here, so only the id can be the cause of the empty
        // link.
        EXPECT_EQ(VideoLinks::Resolve(id, VideoQuality::Default, "https://films.example/{0}", "https://b"), "") << id;
    }
    // The letter is allowed in an id, so it is the length of 65 that is refused.
    EXPECT_EQ(VideoLinks::Resolve(std::string(65, 'a'), VideoQuality::Default, "", "https://b"), "");
}

}  // namespace
}  // namespace hoplark
