/*
 * Drives the location service through the devicePosition setting and checks the status and
 * position it reports, then checks that Url undoes its own escaping. The service is reached
 * through Current() after a Platform exists, and a changed setting takes effect at the next query
 * or Start.
 */
#include "platform/LocationService.h"

#include <gmock/gmock.h>

#include "platform/InstallationSettings.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

TEST(LocationServiceTest, TheStandInAnswersWithThePositionOfTheSettingsOrIsSwitchedOff) {
    const TempFolder folder;
    // Virtual time is fixed so that the timestamp, in seconds since 1970, can be compared exactly.
    Platform platform({.dataFolder = folder.Path(), .virtualTime = CalendarTime{2025, 5, 14, 12}});
    LocationService& service = LocationService::Current();
    EXPECT_FALSE(service.isEnabledByUser()) << "nothing set, so the backend's guess is used";

    platform.installation.Set("devicePosition", " 39.75 , -104.99 ");
    ASSERT_TRUE(service.isEnabledByUser());
    service.Start(1000);
    EXPECT_EQ(service.status(), LocationService::Status::Running);
    EXPECT_FLOAT_EQ(service.lastData().latitude, 39.75f);
    EXPECT_FLOAT_EQ(service.lastData().longitude, -104.99f);
    EXPECT_EQ(service.lastData().timestamp, CalendarTime(2025, 5, 14, 12).UnixMs() / 1000.0);
    service.Stop();
    EXPECT_EQ(service.status(), LocationService::Status::Stopped);

    // Too few or too many parts, words, a latitude beyond 90, a longitude beyond 180, and a nan,
    // which would slip through a check written as "less than or greater than".
    for (const char* wrong : {"39.75", "north,pole", "91,0", "0,181", "nan,0", "1,2,3"}) {
        platform.installation.Set("devicePosition", wrong);
        service.Start();
        EXPECT_EQ(service.status(), LocationService::Status::Failed) << wrong;
    }
}

TEST(UrlTest, UnescapingUndoesEscapingAndLeavesAStrayPercentAlone) {
    const std::string text = "Pier 9 & Co (north) 100%";
    EXPECT_EQ(Url::Unescape(Url::Escape(text)), text);
    EXPECT_EQ(Url::Unescape("a%2fb%2Fc%"), "a/b/c%");
    // Neither is a percent sign followed by two hex digits, so the text stays as it is.
    EXPECT_EQ(Url::Unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(Url::Unescape("%41%"), "A%");
}

}  // namespace
}  // namespace hoplark
