/*
 * Runs the show as one routine: `Show` reads the stored list, finds the slot for the local time
 * and has the customizer dress three figures before anything moves. `StartScene` then switches on
 * their animators, and timed waits lead to the greeting and the next scene. An empty list branches
 * to `ShowNoParty`, which dresses the same figures through the same look-reading step but starts
 * no tune, timer or fade.
 */
#include "lobby/birthday/BirthdayScene.h"

#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/birthday/BirthdayManager.h"
#include "platform/Clock.h"
#include "platform/StoredSettings.h"

namespace hoplark {

void BirthdayScene::Describe(Schema<BirthdayScene>& type) {
    type.Base<DebugBehaviour>()
        .Field("birthdayCharacter", &BirthdayScene::birthdayCharacter)
        .Field("nextBirthdayCharacter", &BirthdayScene::nextBirthdayCharacter)
        .Field("lastBirthdayCharacter", &BirthdayScene::lastBirthdayCharacter)
        .Field("birthdayName", &BirthdayScene::birthdayName)
        .Field("birthdayUI", &BirthdayScene::birthdayUI)
        .Field("birthdayUIDelay", &BirthdayScene::birthdayUIDelay)
        .Field("festiveLooks", &BirthdayScene::festiveLooks)
        .Field("noPartyUI", &BirthdayScene::noPartyUI);
}

Routine BirthdayScene::Show() {
    const std::string list = StoredSettings::Current().GetString(BirthdayManager::kListSetting);
    for (const std::string_view entry : BirthdayCharacter::SplitList(list)) birthdayList.emplace_back(entry, this);
    const CalendarTime local = Clock::Current().Local();
    // Minutes become a fraction of the hour to match the unit of `StartTime`: 14:45 is looked up
    // as 14.75.
    const int index = FindBirthdayCharacter(static_cast<float>(local.hour) + static_cast<float>(local.minute) / 60);
    const Ref<SceneFade> fade = SceneFade::GetInstance();
    // With children on the list, -1 means the first party is still to come, so the show is
    // skipped. An empty list also gives -1 but must go on to the branch below.
    if (index == -1 && !birthdayList.empty()) {
        if (fade) fade->StartFadeIn(kNextScene);
        co_return;
    }
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) co_return;
    co_await Until([&] { return !customizer || customizer->IsReady(); });
    // No child on the list: the scene stands, festive, until the staff leave it.
    if (birthdayList.empty()) {
        ShowNoParty();
        co_return;
    }
    // The index is a valid position here, since both ways to -1 have returned above.
    SetupBirthdayCharacter(index);
    // Dressing and fade must both be over before the tune, or the figures would start moving half
    // dressed or behind the fade.
    co_await Until([&] { return !customizer || customizer->IsFinished(); });
    co_await Until([&] { return !fade || fade->isDone(); });
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance())
        pool->PlaySound2D(kTheme, SoundPoolManager::kFromLibrary, SoundPoolManager::kFromLibrary);
    StartScene();
    co_await Seconds(birthdayUIDelay);
    if (birthdayUI) birthdayUI->SetTrigger("StartText");
    // Counted from the greeting, not the tune: with the default delay the fade starts 2.5 + 13 =
    // 15.5 seconds after the tune.
    co_await Seconds(kShowSeconds);
    if (fade) fade->StartFadeIn(kNextScene);
}

int BirthdayScene::FindBirthdayCharacter(float now) const {
    for (size_t i = 0; i < birthdayList.size(); ++i) {
        const bool last = i + 1 == birthdayList.size();
        // Relies on the list being in ascending start order. With starts 10, 13 and 15.5, the time
        // 14.25 gives 1, 20 gives 2 and 9 gives -1. Of two equal starts the later entry wins, as
        // the earlier one's slot is empty.
        if (birthdayList[i].StartTime() <= now && (last || now < birthdayList[i + 1].StartTime())) {
            DebugLog(fmt::format("Birthday Found From {}{}", birthdayList[i].StartTime(),
                                 last ? "" : fmt::format(" till {}", birthdayList[i + 1].StartTime())));
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BirthdayScene::SetupBirthdayCharacter(int at) {
    if (at < 0 || birthdayList.empty()) return;
    const int count = static_cast<int>(birthdayList.size());
    const BirthdayCharacter& current = birthdayList[static_cast<size_t>(at)];
    SetupBirthdayCharacter(current.customization, birthdayCharacter);
    if (birthdayName) birthdayName->Text = current.name;
    // Neighbours wrap round the list: of three children, the first has the second after it and the
    // third before it. Adding `count` keeps the index from going negative. A lone child is its own
    // neighbour on both sides.
    SetupBirthdayCharacter(birthdayList[static_cast<size_t>((at + 1) % count)].customization, nextBirthdayCharacter);
    SetupBirthdayCharacter(birthdayList[static_cast<size_t>((at + count - 1) % count)].customization,
                           lastBirthdayCharacter);
}

void BirthdayScene::SetupBirthdayCharacter(const std::string& look, const Ref<Node>& character) {
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!character || !customizer) return;
    CustomizationSet set;
    try {
        set.FromXML(look);
    } catch (const std::exception& error) {
        DebugLogWarning(fmt::format("a birthday look could not be read: {}", error.what()));
        // Drops whatever was read before the exception, so the figure gets a default set and the
        // show goes on.
        set = CustomizationSet();
    }
    customizer->RequestCustomization(set, character);
}

void BirthdayScene::StartScene() {
    for (const Ref<Node>& figure : {nextBirthdayCharacter, lastBirthdayCharacter, birthdayCharacter}) {
        if (!figure) continue;
        for (const Ref<Animator>& animator : figure->FindAll<Animator>(Include::Inactive)) animator->SetEnabled(true);
    }
    if (birthdayCharacter && birthdayCharacter->Parent()) birthdayCharacter->Parent()->SetPosition(Vec3(0));
}

void BirthdayScene::ShowNoParty() {
    if (noPartyUI) noPartyUI->SetActive(true);
    // Leaves before the modulo below, which would divide by zero without looks; the figures then
    // keep what they wear.
    if (festiveLooks.empty()) return StartScene();
    const Ref<Node> figures[] = {birthdayCharacter, nextBirthdayCharacter, lastBirthdayCharacter};
    // Two looks are dealt out as 0, 1, 0, so the child's figure always takes the first.
    for (size_t i = 0; i < std::size(figures); ++i)
        SetupBirthdayCharacter(festiveLooks[i % festiveLooks.size()], figures[i]);
    StartScene();
}

}  // namespace hoplark
