/*
 * Checks the bug report mail from two sides. The address builder is called as a plain function
 * with texts full of characters that have a meaning in an address, and the on-screen button is
 * tapped in a loaded scene, after which the addresses handed to the opener are read. Both take the
 * address apart again with the same decoder and compare the parts. The order of the log lines
 * shows that the game is held while the mail program opens and goes on afterwards, even when the
 * opening fails.
 */
#include "social/share/EmailBugReport.h"

#include "core/CoreTypes.h"
#include "core/device/AutoPauseOnExternalAppLaunch.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Time.h"
#include "platform/AddressOpener.h"
#include "platform/Strings.h"
#include "platform/TempFolder.h"
#include "platform/http/Url.h"
#include "social/SocialTypes.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

struct MailParts {
    std::string to, subject, body;
};

/// Takes a "mailto:" address apart as a mail program does: by its "?" and "&", then decoding each part.
MailParts Decode(std::string_view address) {
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(address.starts_with("mailto:"));
    address.remove_prefix(7);
    // Without a "?" this is npos, and npos + 1 wraps to 0 below: a plain address is then taken as
    // one field with no "=" and ends up in `to` once more.
    const size_t query = address.find('?');
    MailParts parts{Url::Unescape(address.substr(0, query))};
    // Split before decoding: an "&" inside a text arrives as %26 and must not end its field.
    for (const std::string& field : Strings::Split(std::string(address.substr(query + 1)), '&')) {
        // Only the first "=" separates; later ones belong to the value. A field that is neither
        // subject nor body overwrites `to`, so a stray one shows up as a wrong recipient.
        const size_t equals = field.find('=');
        const std::string name = field.substr(0, equals), value = Url::Unescape(field.substr(equals + 1));
        (name == "subject" ? parts.subject : name == "body" ? parts.body : parts.to) = value;
    }
    return parts;
}

TEST(EmailBugReportTest, TheMailTextsComeThroughTheAddressUnchanged) {
    const std::string subject = "Bugs & more #1: 100% broken?";
    // Holds both kinds of line break, letters outside ASCII, a plus that some decoders turn into a
    // space, and "subject=no&body=none", which would replace the real fields if it got through
    // unescaped.
    const std::string body = "Line one\nLine two\r\nsubject=no&body=none\n  - Grüße, 日本, 🐸 + a+b";
    const std::string address = EmailBugReport::MailAddress("bugs+park@hoplark.app", subject, body);
    // \xC3 is the first UTF-8 byte of both "ü" and "ß", so finding it would mean that letters
    // outside ASCII went in raw.
    for (const char raw : {' ', '#', '\n', '\r', '\xC3'}) {
        EXPECT_EQ(address.find(raw), address.npos) << "a raw " << int(raw);
    }
    // The one "&" stands between subject and body; those within the texts must be escaped.
    EXPECT_EQ(std::ranges::count(address, '&'), 1) << address;
    const MailParts parts = Decode(address);
    EXPECT_EQ(parts.to, "bugs+park@hoplark.app");
    EXPECT_EQ(parts.subject, subject);
    EXPECT_EQ(parts.body, body);
}

class EmailBugReportButton : public WorldTest {
protected:
    // The types must be registered before the scene that names them is loaded. The two addresses
    // are the test's own, so finding them in the mail shows that they come from the settings.
    EmailBugReportButton() {
        RegisterCoreTypes(TypeRegistry::Current());
        RegisterSocialTypes(TypeRegistry::Current());
        platform.installation.Set("bugReportAddress", "qa@example.test");
        platform.installation.Set("bugTrackerAddress", "https://tracker.example.test/board");
        Load(R"([{name: Pause, AutoPauseOnExternalAppLaunch: {_showDebug: true}},
                 {name: Bugs, EmailBugReport: {Offset: [300, 200], DoNotDestroyOnSceneLoad: false}}])");
    }

    void Tap(Vec2 place) {
        for (const auto kind : {InputEvent::Kind::FingerDown, InputEvent::Kind::FingerUp}) {
            // `place` counts y from the top and input from the bottom, so y 220 is posted as 500.
            world.Service<InputSystem>().Post({.kind = kind, .position = {place.x, 720 - place.y}});
            RunFrames();
        }
    }
};

TEST_F(EmailBugReportButton, APressOpensTheTemplateAddressedToTheTeamAndLeavesTheGameRunning) {
    // The button's offset is 300, 200: x 290 lies to its left, and y 245 is too far down. The
    // third tap keeps x 375 and moves up to y 220, which hits.
    Tap({290, 220});
    Tap({375, 245});
    EXPECT_THAT(AddressOpener::Current().Opened(), testing::IsEmpty()) << "beside and below the button";
    Tap({375, 220});
    // Stops the test here if nothing was opened, as back() needs an element.
    ASSERT_EQ(AddressOpener::Current().Opened().size(), 1u);
    const MailParts mail = Decode(AddressOpener::Current().Opened().back());
    EXPECT_EQ(mail.to, "qa@example.test");
    EXPECT_EQ(mail.subject, "Merrow Games Flumbo BugReport");
    EXPECT_THAT(mail.body, testing::StartsWith("Checklist: Make sure your bug report is Reproducible, Specific,"));
    EXPECT_THAT(mail.body, testing::HasSubstr("!\n(When in doubt, see https://tracker.example.test/board -> Notebooks "
                                              "-> Bug Reporting, latest version)\n\nBuild number: \n"));
    EXPECT_THAT(mail.body,
                testing::HasSubstr("Contrast Description: \n  - What I see is:\n  - What I expect to see is:"));
    EXPECT_THAT(mail.body, testing::EndsWith("Optional screenshot link: \nOptional log-file link: \n"));
    EXPECT_FALSE(On<AutoPauseOnExternalAppLaunch>("Pause").IsPaused());
    EXPECT_EQ(Time::Scale(), 1);
    // The game runs again by now, so only the log can show that it was held in between.
    const std::string said = log.Text();
    EXPECT_LT(said.find("AutoPauseOnExternalAppLaunch : Paused"), said.find("AutoPauseOnExternalAppLaunch : Unpaused"))
        << "the game is held while the mail program opens\n"
        << said;
}

TEST_F(EmailBugReportButton, AMailProgramThatWillNotStartIsLoggedAsTheReportsOwnAndTheGameGoesOn) {
    // A platform of its own, whose opener is a program that is not there.
    const TempFolder folder;
    // The opener's path lies in a temporary folder where nothing is put, so the program is missing
    // on any machine. `folder` is declared first and so outlives the platform that uses it.
    const Platform failing({.dataFolder = folder / "data",
                            .settings = {"addressOpener=" + (folder / "missing-opener").string()},
                            .virtualTime = CalendarTime{2025, 5, 14, 12}});
    // Called directly and with no frame run afterwards, so the pause must be over when the call
    // returns.
    On<EmailBugReport>("Bugs").SendEmail("qa@example.test", "Title", "Body");
    EXPECT_THAT(failing.opener.Opened(), testing::IsEmpty());
    EXPECT_FALSE(On<AutoPauseOnExternalAppLaunch>("Pause").IsPaused());
    EXPECT_EQ(Time::Scale(), 1);

    // In this order: the game is held, the opener fails, the report says so in its own name, the game goes on.
    const std::string said = log.Text();
    const std::vector<size_t> places{said.find("AutoPauseOnExternalAppLaunch : Paused"), said.find("missing-opener"),
                                     said.find("error: EmailBugReport : The mail program could not be opened"),
                                     said.find("AutoPauseOnExternalAppLaunch : Unpaused")};
    // Needed beside the order check: a missing last line would give npos, the largest value, and
    // still count as sorted.
    EXPECT_THAT(places, testing::Not(testing::Contains(std::string::npos))) << said;
    EXPECT_TRUE(std::ranges::is_sorted(places)) << said;
}

}  // namespace
}  // namespace hoplark
