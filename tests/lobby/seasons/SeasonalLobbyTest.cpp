/*
 * Loads small lobbies from scene texts and checks which season a date falls in, how bad dates are
 * treated, and what the chosen season sets up: its static scene, its collectible display and its
 * intro. Seasons are tried in the order of the list and the default lobby steps in when none fits.
 * Dates are either handed to CalculateSeason directly or come from the test's clock through
 * GetCurrentSeason.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/layout/UiRect.h"
#include "lobby/LobbyTest.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

class Seasons : public LobbyTest {
protected:
    // The seasons go in as YAML, either inline such as [] or as a block indented deeper than the
    // key. The doubled braces are fmt's way of writing single ones. Decorations is provided before
    // loading, so a lobby that names it as its static scene can find it.
    void Open(const std::string& seasons, const std::string& defaultScene = "") {
        content.Provide("scenes/Decorations.yaml", "- {name: Pumpkin}");
        Load(fmt::format(R"(
- name: Lobby
  SeasonalLobby:
    seasons: {}
    defaultLobby: {{name: Default, staticLobbySceneName: "{}"}}
)",
                         seasons, defaultScene));
    }
    static SeasonalLobby& Lobby() { return On<SeasonalLobby>("Lobby"); }
    // The text must be a valid ISO time, since the parsed result is dereferenced unchecked.
    static std::string SeasonAt(const std::string& iso) {
        return Lobby().CalculateSeason(*CalendarTime::ParseIso(iso)).name;
    }
};

TEST_F(Seasons, EachHoldsFromTheMidnightOfItsStartDayToTheMidnightOfItsEndDayAndTheFirstWins) {
    Open(R"(
      - {name: Halloween, startDay: 1, startMonth: 10, endDay: 1, endMonth: 11}
      - {name: Spooky, startDay: 20, startMonth: 10, endDay: 25, endMonth: 10}
      - {name: Christmas, startDay: 1, startMonth: 12, endDay: 6, endMonth: 1}
      - {name: OneDay, startDay: 5, startMonth: 5, endDay: 5, endMonth: 5}
      - {name: Leap, startDay: 20, startMonth: 2, endDay: 29, endMonth: 2})");
    // The end is the midnight that begins the end day, and that instant still belongs to the
    // season: OneDay starts and ends on 5 May and holds at 00:00 alone. 22 October lies in
    // Halloween and Spooky, and the earlier entry wins. Christmas runs over the new year, so 3
    // January is in it. Leap's 29 February becomes the 28th in 2025, so noon on the 28th is past
    // its end, while in 2024 it is still inside.
    const struct {
        const char* when;
        const char* season;
    } cases[] = {
        {"2025-10-31T23:59:59", "Halloween"}, {"2025-11-01T00:00:01", "Default"}, {"2025-10-22T12:00", "Halloween"},
        {"2025-12-15T12:00", "Christmas"},    {"2026-01-03T12:00", "Christmas"},  {"2026-01-06T00:00:01", "Default"},
        {"2026-01-07T12:00", "Default"},      {"2025-05-05T00:00", "OneDay"},     {"2025-05-05T00:00:01", "Default"},
        {"2025-02-28T00:00", "Leap"},         {"2025-02-28T12:00", "Default"},    {"2024-02-28T12:00", "Leap"},
    };
    for (const auto& [when, season] : cases) EXPECT_EQ(SeasonAt(when), season) << when;
    EXPECT_EQ(Lobby().GetCurrentSeason().name, "Default") << "on the test's clock, in May";
    EXPECT_EQ(Lobby().CurrentSeasonName(), "Default") << "as the games' seasonal sets ask for it";
}

TEST_F(Seasons, ADayPastItsMonthsEndIsTheLastAndANonsenseDateIsNone) {
    const auto date = [](const char* iso) { return CalendarTime::ParseIso(iso)->UnixMs(); };
    // A day too high for its month is pulled back to the last one, 31 April to 30 April, but day 0
    // and month 13 below give no date at all.
    EXPECT_EQ(SeasonalLobby::MakeDate(31, 4, 2025), date("2025-04-30"));
    EXPECT_EQ(SeasonalLobby::MakeDate(29, 2, 2025), date("2025-02-28"));
    EXPECT_EQ(SeasonalLobby::MakeDate(29, 2, 2024), date("2024-02-29"));
    EXPECT_EQ(SeasonalLobby::MakeDate(0, 5, 2025), std::nullopt);
    EXPECT_EQ(SeasonalLobby::MakeDate(1, 13, 2025), std::nullopt);
}

TEST_F(Seasons, ASeasonWithBadDatesIsReportedAndPassedOver) {
    // The end date is a good one; a bad start is enough to have the season logged and skipped.
    Open("[{name: Broken, startDay: 0, startMonth: 13, endDay: 1, endMonth: 1}]");
    EXPECT_EQ(Lobby().GetCurrentSeason().name, "Default");
    EXPECT_THAT(log.Text(), HasSubstr("the season 'Broken' has no such dates"));
}

TEST_F(Seasons, TheLobbyIsReadyAtOnceWithoutAStaticSceneAndOnceItsSceneHasLoadedWithOne) {
    Open("[]");
    // Checked without running a frame: with no scene to wait for, loading the lobby is all it
    // takes.
    EXPECT_TRUE(Lobby().doneLoading);
    EXPECT_EQ(SeasonalLobby::Instance().Get(), &Lobby());

    Open("[]", "Decorations");
    EXPECT_FALSE(Lobby().doneLoading);
    ASSERT_TRUE(RunUntil([] { return Lobby().doneLoading; }, 1));
    EXPECT_TRUE(Scenes::IsLoaded("Decorations"));
    EXPECT_TRUE(Scenes::FindNamed("Pumpkin"));
}

// The season's display is laid into the lobby's panel as the panel wants it, whatever size and place its template had.
TEST_F(Seasons, TheSeasonsCollectibleDisplayFillsTheLobbysPanel) {
    // Scale, size and offset of the template are all unlike what the panel needs, so any of them
    // carried over to the display would show. Under the fill anchor, a size and offset of zero
    // mean the panel's own rectangle.
    Load(R"(
- name: Lobby
  SeasonalLobby:
    defaultLobby: {name: Default, collectibleUI: /Templates/Pumpkins}
    CollectiblePanel: /Panel
- name: Templates
  children:
    - {name: Pumpkins, scale: 0.4, UiRect: {Anchor: fill, Size: [-30, 80], Offset: [12, -7]}}
- {name: Panel, UiRect: {Size: [300, 200]}}
)");
    RunFrames();
    Node& panel = Named("Panel");
    ASSERT_EQ(panel.ChildCount(), 1);
    const Ref<Node> display = panel.Child(0);
    EXPECT_EQ(display->LocalScale(), Vec3(1));
    const Ref<UiRect> rect = display->Get<UiRect>();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->Offset, Vec2(0));
    EXPECT_EQ(rect->Size, Vec2(0));
    // Still having its child shows that the display in the panel is a copy and that the template
    // was not moved.
    EXPECT_EQ(Named("Templates").ChildCount(), 1) << "the template stays where it was";

    // Without a panel to put it in, nothing is made.
    Load(R"(
- {name: Lobby, SeasonalLobby: {defaultLobby: {name: Default, collectibleUI: /Pumpkins}}}
- {name: Pumpkins, UiRect: {}}
)");
    RunFrames();
    // Inactive nodes are searched too, so a hidden copy would also be found. The one rectangle is
    // the template's own.
    EXPECT_EQ(Scenes::FindAll<UiRect>(Include::Inactive).size(), 1u);
}

TEST_F(Seasons, TheIntroOfTheSeasonShowsOrElseTheFirst) {
    // Default has an intro of its own, the second in the list, so Plain must win over the first.
    // Other has none, so the first entry, Spooky, stands in.
    for (const auto& [season, shown] : {std::pair{"Default", "Plain"}, std::pair{"Other", "Spooky"}}) {
        SCOPED_TRACE(season);
        Load(fmt::format(R"(
- {{name: Lobby, SeasonalLobby: {{defaultLobby: {{name: {}}}}}}}
- name: Intro
  SeasonalIntro: {{seasonalLobby: /Lobby, intros: [{{seasonName: Halloween, intro: Spooky}}, {{seasonName: Default, intro: Plain}}]}}
  children: [{{name: Spooky, active: false}}, {{name: Plain, active: false}}]
)",
                         season));
        RunFrames();
        EXPECT_TRUE(Named(shown).IsActiveSelf());
        // The two flags add up to 1 only if exactly one intro is on, so showing both would fail.
        EXPECT_EQ(Named("Spooky").IsActiveSelf() + Named("Plain").IsActiveSelf(), 1);
    }
}

}  // namespace
}  // namespace hoplark
