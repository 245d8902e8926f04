/*
 * Decides what each touched coin is worth and keeps the timed effects running. OnCreate sets up
 * sequences, clock and court pattern for the difficulty. PlayerHitObject scores a coin, handles
 * the special kinds on the spot and puts the others into KindList; CalculatePickups then has
 * MatchPickups take finished combinations out of that history and pays each through
 * ExecuteSequence. Freezes and magnets outlast the touch, so OnFrame serves them through
 * FreezeStep and SnapperStep, which share _intFreezeTime and Snappers with the pickup code.
 */
#include "games/coin/CoinGame.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/items/CoinMagnet.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

struct DifficultySetting {
    // Goes to the clock and also scales the hourglass: with TimeExtended at 5, one adds 7 s at 1.4
    // and 5.5 s at 1.1.
    float timeMultiplier;
    float endlessMultiplier;  ///< 0 for none
};

DifficultySetting SettingFor(GameDifficulty difficulty) {
    switch (difficulty) {
        case GameDifficulty::Medium: return {1.4f, 4};
        case GameDifficulty::Hard: return {1.4f, 5};
        default: return {1.1f, 0};
    }
}

}  // namespace

void CoinGame::Describe(Schema<CoinGame>& type) {
    type.Base<MiniGame>()
        .Field("KindList", &CoinGame::KindList)
        .Field("Snappers", &CoinGame::Snappers)
        .Field("EasyGameXML", &CoinGame::EasyGameXML)
        .Field("MediumGameXML", &CoinGame::MediumGameXML)
        .Field("HardGameXML", &CoinGame::HardGameXML)
        .Field("KindListHistory", &CoinGame::KindListHistory)
        .Field("PickupSequences", &CoinGame::PickupSequences)
        .Field("FireEffect", &CoinGame::FireEffect)
        .Field("MagnetEffect", &CoinGame::MagnetEffect)
        .Field("TimeExtended", &CoinGame::TimeExtended)
        .Field("TimeFreezeTime", &CoinGame::TimeFreezeTime)
        .Field("FrostPanel", &CoinGame::FrostPanel)
        .Field("FrostTriggerBool", &CoinGame::FrostTriggerBool)
        .Field("StartFreeze", &CoinGame::StartFreeze)
        .Field("StopFreeze", &CoinGame::StopFreeze)
        .Field("_intFreezeTime", &CoinGame::_intFreezeTime)
        .Field("GroundPoundRadius", &CoinGame::GroundPoundRadius)
        .Field("GroundPoundSpeed", &CoinGame::GroundPoundSpeed)
        .Field("CylinderScale", &CoinGame::CylinderScale)
        .Field("CylinderModel", &CoinGame::CylinderModel)
        .Field("CylinderMaterial", &CoinGame::CylinderMaterial)
        .Field("CalculateHeight", &CoinGame::CalculateHeight)
        .Field("Placer", &CoinGame::Placer)
        .Field("BonusTimeText", &CoinGame::BonusTimeText)
        .Field("StatTimeBoost", &CoinGame::StatTimeBoost)
        .Field("TrailObject", &CoinGame::TrailObject)
        .Field("trailLenghtRange", &CoinGame::trailLenghtRange)
        .Field("trailAlphaRange", &CoinGame::trailAlphaRange)
        .Action("GroundPoundPush", &CoinGame::GroundPoundPush);
}

void CoinGame::OnCreate() {
    MiniGame::OnCreate();
    if (BonusTimeText) {
        if (const Ref<Node> box = BonusTimeText->Owner().Parent()) box->SetActive(false);
    }
    for (cPickupSequence& sequence : PickupSequences) {
        // KindList holds the newest coin first, so a list written in collecting order has to be
        // turned round to match its front: A, B, C is compared as C, B, A. A build-up is turned
        // too, so its counter starts from the last kind listed.
        std::ranges::reverse(sequence.PickupsList);
        // The call also forces the counter into range, so it is needed even apart from the
        // warning.
        if (!sequence.ClampBuildUp()) {
            DebugLogWarning(fmt::format("The build-up \"{}\" needs more kinds than steps and a counter inside them",
                                        sequence.Name));
        }
    }
    if (!Placer) Placer = CourtPlacer::GetInstance();

    const DifficultySetting setting = SettingFor(_difficulty);
    Timing.TimeMultiplier = setting.timeMultiplier;
    // The easy setting has 0 here and adds no entry.
    if (setting.endlessMultiplier > 0) Multiplier.emplace_back(setting.endlessMultiplier, true);
    if (Placer) {
        const Asset<LevelText>& pattern = _difficulty == GameDifficulty::Hard     ? HardGameXML
                                          : _difficulty == GameDifficulty::Medium ? MediumGameXML
                                                                                  : EasyGameXML;
        // Without a pattern for this difficulty the placer keeps the one it has.
        if (pattern) Placer->XMLPatternLogic = pattern;
    }
    SetItemStats();
}

void CoinGame::OnFrame() {
    if (IsPaused() || !SceneFadeDone) return;
    StartThemeInIntro();
    // The base leaves `GameOver` within the frame that it sees it, so what the game does then comes first.
    if (GameState == eGameStates::GameOver) {
        // Stamped once; 0 means not yet set, so further frames in this state keep the first time.
        if (endDateTime == 0) endDateTime = Clock::Current().UnixMs();
        if (Placer) Placer->RemoveItemsFromField();
    }
    MiniGame::OnFrame();
    FreezeStep();
    SnapperStep();
}

// A disabled clock is taken as the sign that a freeze is running. With no freeze time left, this
// starts the clock again on the next call. OnFrame returns early while paused, so a pause does not
// use up the freeze.
void CoinGame::FreezeStep() {
    if (Timing.Enabled) return;
    _intFreezeTime -= Time::Delta();
    if (_intFreezeTime > 0) return;
    // Drops the overshoot of the last frame; left at -0.02, it would shorten the next freeze of 5
    // s to 4.98 s.
    _intFreezeTime = 0;
    if (FrostPanel && FrostPanel->Owner().IsActive()) FrostPanel->SetBool(FrostTriggerBool, false);
    FireEvent(StopFreeze);
    Timing.Enabled = true;
    SetFrozen(false);
}

void CoinGame::SnapperStep() {
    MiniGameAvatar* avatar = Avatar();
    for (auto entry = Snappers.begin(); entry != Snappers.end(); ++entry) {
        if (!*entry || !(*entry)->Snapping) {
            // Erasing invalidates the iterator, so the step ends here. At most one magnet is
            // dropped per frame, and those after it are moved again on the next.
            Snappers.erase(entry);
            return;
        }
        const Ref<Node> item = (*entry)->Parent ? (*entry)->Parent : (*entry)->Owner().Parent();
        if (avatar && item) item->SetPosition(avatar->AvatarCentre());
    }
}

void CoinGame::PlayerHitObject(const Ref<Node>& hit) {
    const Ref<CoinBase> coin = hit ? hit->Get<CoinBase>() : Ref<CoinBase>();
    // A coin touched after the result was ranked still pops, but counts for nothing.
    if (!coin || ResultFinal()) return;
    // Statistics and score come before the switch, so special items count for both as well. They
    // then return without entering KindList, which means a magnet taken between two coins does not
    // break a strict sequence.
    if (const Ref<PlayerStats> stats = Stats()) stats->AddCoin(static_cast<int>(coin->Id));
    AddScore(static_cast<float>(coin->ScoreIncrease));

    switch (coin->Id) {
        case Coin::Magnet:
            if (const Ref<CoinMagnet> magnet = hit->Get<CoinMagnet>()) {
                Start(AnimationParticleEffect(MagnetEffect, magnet->EventTime));
                // SnapperStep keeps it on the avatar until its Snapping flag goes off.
                Snappers.push_back(magnet);
            }
            return;
        case Coin::TimeFreeze: StartFrost(); return;
        // Straight into the clock's queue: the board's own bonus, which its clear announces, stays as it was.
        case Coin::TimeExtend: AddTime += TimeExtended * Timing.TimeMultiplier; return;
        default: break;
    }
    KindList.insert(KindList.begin(), coin->Id);
    if (static_cast<int>(KindList.size()) > KindListHistory) {
        // One entry over the limit drops the oldest: at 20, the 21st coin pushes out the first.
        // With a limit of 0 or below, the offset stays at 0 and the coin just added goes.
        KindList.erase(KindList.begin() + std::max(KindListHistory, 0));
    }
    CalculatePickups();
}

void CoinGame::StartFrost() {
    SetFrozen(true);
    Timing.Enabled = false;
    // Freezes add up: a second snowflake with 2 s left gives 7 s at the default of 5.
    _intFreezeTime += TimeFreezeTime;
    if (FrostPanel) {
        FrostPanel->Owner().SetActive(true);
        FrostPanel->SetBool(FrostTriggerBool, true);
    }
    FireEvent(StartFreeze);
}

// MatchPickups removes the used coins and moves the build-up counters before any reward is paid,
// so the rewards work from a finished list of matches.
void CoinGame::CalculatePickups() {
    for (const SequenceMatch& match : MatchPickups(KindList, PickupSequences)) {
        const cPickupSequence& sequence = PickupSequences[match.sequence];
        // Only build-ups carry a step of 0 or more.
        const bool buildUp = match.buildUpStep >= 0;
        ExecuteSequence(match.sequence, buildUp, match.buildUpStep);
        if (match.buildUpFinished) {
            // The fire burns as long as the multiplier of the final reward, which is the last
            // step's or, without steps, the sequence's own.
            const float burn =
                sequence.BuildUpItems.empty() ? sequence.MultiplierTime : sequence.BuildUpItems.back().MultiplierTime;
            Start(AnimationParticleEffect(FireEffect, burn));
        }
    }
}

// Step 0 selects the sequence's own reward, which is also what the other sequence types pay. An
// index outside the list is ignored.
void CoinGame::ExecuteSequence(int index, bool buildUp, int buildUpStep) {
    if (index < 0 || index >= static_cast<int>(PickupSequences.size())) return;
    const cBuildUpItem reward = PickupSequences[index].Reward(buildUp ? buildUpStep : 0);
    // A multiplier of 1 or less is not queued, so a reward can consist of a bonus, event or sound
    // alone.
    if (reward.Multiplier > 1) Multiplier.emplace_back(reward.Multiplier, reward.MultiplierTime);
    AddScore(reward.Bonus);
    if (reward.EventTrigger != FlumboEventTriggerType::Unused) FireEvent(reward.EventTrigger);
    if (!reward.AudioID.empty()) {
        if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed(reward.AudioID);
    }
}

}  // namespace hoplark
