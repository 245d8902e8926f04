#pragma once

#include <algorithm>
#include <vector>

#include "core/CoreTest.h"
#include "core/events/FlumboEventTrigger.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {

/// A bare game that counts how often its time ran out.
class TestGame : public MiniGame {
public:
    int timesUp = 0;

    static void Describe(Schema<TestGame>& type) { type.Base<MiniGame>(); }

    void TimesUp() override {
        ++timesUp;
        MiniGame::TimesUp();
    }
};

/// Keeps every event of the game, in order.
class EventLog : public FlumboEventTrigger {
public:
    std::vector<FlumboEventTriggerType> events;

    static void Describe(Schema<EventLog>& type) { type.Base<FlumboEventTrigger>(); }

    void ExecuteTrigger(FlumboEventTriggerType id, const EventData& data) override {
        events.push_back(id);
        FlumboEventTrigger::ExecuteTrigger(id, data);
    }
    int Count(FlumboEventTriggerType id) const { return static_cast<int>(std::ranges::count(events, id)); }
};

/// A game scene with the labels of its HUD and end screen, and nothing else: no avatar, no court, no camera.
class MiniGameTest : public CoreTest {
public:
    static constexpr const char* kCountDown = "{TimingType: CountDown, StartTime: 10, TimeUIText: Clock}";

    static void RegisterTypes() {
        RegisterMiniGameTypes(TypeRegistry::Current());
        TypeRegistry::Current().Add<TestGame, EventLog>();
    }

protected:
    MiniGameTest() { RegisterTypes(); }

public:
    /// A game scene: `timing` is the clock's record, `more` adds lines of the game's own fields (indented by four),
    /// `scene` adds nodes.
    static std::string GameScene(const std::string& timing = kCountDown, const std::string& more = "",
                                 const std::string& scene = "") {
        return R"(
- name: Game
  EventLog:
  PlayerStats: {gameType: DudezevAvez}
  TestGame:
    flumboEventTrigger: .
    Timing: )" +
               timing + R"(
    Scoring: {ScoreUIText: Score}
    EndVisuals: {ScoreText: EndScore, MessageText: Message, TimeBonusText: Bonus, TimeBonusConainer: BonusBox}
    )" + more + R"(
- {name: Clock, Label: }
- {name: Score, Label: }
- {name: EndScore, Label: }
- {name: Message, Label: }
- {name: Bonus, Label: }
- {name: BonusBox, active: false}
)" + scene;
    }

    void LoadGame(const std::string& timing = kCountDown, const std::string& more = "", const std::string& scene = "") {
        Load(GameScene(timing, more, scene));
    }

    /// As the fader does once the scene is ready; then frames until play has begun.
    void Reveal() {
        Game().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([this] { return Game().GameState == MiniGame::eGameStates::Play; }, 5));
    }

    static TestGame& Game() { return On<TestGame>("Game"); }
    static PlayerStats& Stats() { return On<PlayerStats>("Game"); }
    static EventLog& Events() { return On<EventLog>("Game"); }
    static std::string Text(std::string_view label) { return On<Label>(label).Text; }
};

}  // namespace hoplark
