/*
 * Runs two collecting missions whose progress lives in two profile variables: a count for litter,
 * and one bit per letter for the word. StartUp waits for the clients, reads the tuning, settles a
 * finished batch and lays out what is missing; pick-ups are refused until it sets ready_. A
 * pick-up goes from Collect to LitterCollect or LetterCollect, which check it, write the new
 * value, update the display and, on the last piece, start a completion routine that writes zero
 * after its show. Progress is read back from the variables and not kept in members, so a write
 * that was dropped shows as unchanged progress.
 */
#include "lobby/collectibles/CollectibleManager.h"

#include <fmt/format.h>

#include "backend/ProfileClient.h"
#include "core/audio/SoundPoolManager.h"
#include "economy/gifts/GiftClient.h"
#include "economy/products/ProductDatabase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "lobby/collectibles/Collectible.h"
#include "lobby/collectibles/CollectibleSpawner.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "platform/Clock.h"
#include "progression/missions/MissionSteps.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

// Held as a service of the current world, which is where Instance() looks it up.
struct Shared {
    Ref<CollectibleManager> instance;
};

constexpr float kFillStep = 0.06f;       ///< seconds per step of the can's emptying
constexpr float kLettersShowDelay = 1;   ///< seconds from the last letter to the word's show
constexpr float kLettersShowLength = 4;  ///< seconds that the word celebrates
constexpr float kFullCanPitch = 1.25f;   ///< of the sound of a full can; single pieces rise towards it
constexpr float kLettersVolume = 0.75f;

// Bit i stands for WORD[i], so index 3 gives 8. SpawnFor and ShowLetterProgress rely on this
// pairing to turn the stored number back into letters.
int Bit(int index) {
    return 1 << index;
}

}  // namespace

void CollectibleManager::Describe(Schema<CollectibleManager>& type) {
    type.Base<DebugBehaviour>()
        .Field("Litter", &CollectibleManager::Litter)
        .Field("LitterGraphic", &CollectibleManager::LitterGraphic)
        .Field("LetterGraphic", &CollectibleManager::LetterGraphic)
        .Field("LitterHideDelay", &CollectibleManager::LitterHideDelay)
        .Field("LetterHideDelay", &CollectibleManager::LetterHideDelay)
        .Action("ShowLetterProgress", &CollectibleManager::ShowLetterProgress)
        .Action("HideLetters", &CollectibleManager::HideLetters)
        .Action("HideLitter", &CollectibleManager::HideLitter);
}

Ref<CollectibleManager> CollectibleManager::Instance() {
    return World::Current().Service<Shared>().instance;
}

void CollectibleManager::OnCreate() {
    World::Current().Service<Shared>().instance = this;
    if (LetterGraphic) {
        for (const Ref<Node>& display : LetterGraphic->Children()) {
            // The node's name is the key that ShowLetter looks up, so a display must be named
            // exactly like its letter, such as "H".
            if (const Ref<Animator> animator = display->Get<Animator>()) letters_[display->Name()] = animator;
        }
    }
}

void CollectibleManager::OnDestroy() {
    Shared& shared = World::Current().Service<Shared>();
    // A manager created later may have taken the place already, and it must not be cleared by the
    // older one going away.
    if (shared.instance.Is(this)) shared.instance = {};
}

void CollectibleManager::OnStart() {
    Start(StartUp());
}

Routine CollectibleManager::StartUp() {
    // A payout before the product table is in would be lost, so the settling of a full can waits for it too.
    co_await Until([] {
        const Ref<ProfileClient> profile = ProfileClient::Instance();
        const Ref<ProductDatabase> products = ProductDatabase::Instance();
        return profile && profile->ReadyForAction() && products && products->IsReady() && GiftClient::Instance() &&
               QuestClientPrivate::Instance() && profile->Tuning().Find("missions");
    });
    ProfileClient& profile = *ProfileClient::Instance();
    tuning_ = MissionSteps::Tuning(profile);
    // Leaving here keeps ready_ false, so later spawners and pick-ups are turned away before they
    // touch the empty tuning_.
    if (!tuning_) {
        DebugLogError("The missions' tuning cannot be read: no litter and no letters");
        co_return;
    }
    // The season may bring litter of its own.
    if (const Ref<SeasonalLobby> seasons = SeasonalLobby::Instance();
        seasons && seasons->GetCurrentSeason().collectibleLitter)
        Litter = seasons->GetCurrentSeason().collectibleLitter;
    litterCollected = profile.AccessVariable(std::string(MissionRules::kLitterCollected), "0");
    lettersCollected = profile.AccessVariable(std::string(MissionRules::kLettersCollected), "0");
    // Has to come before the spawning below: a can still standing at full would ask for zero new
    // pieces.
    Settle();
    ready_ = true;
    // Spawners that registered during the wait were only remembered and get their pieces now;
    // later ones are served directly by SetCollectibleSpawner.
    if (_litterSpawn) SpawnFor(*_litterSpawn);
    if (_letterSpawn) SpawnFor(*_letterSpawn);
}

void CollectibleManager::Settle() {
    // A can or a word completed on a visit that ended before its show is emptied now, which pays it.
    if (LitterCount() >= tuning_->litterSpawnNb) Write(*litterCollected, 0);
    if ((LettersFound() & lettersMask) == lettersMask) Write(*lettersCollected, 0);
}

int CollectibleManager::LitterCount() const {
    return litterCollected ? litterCollected->asInt() : 0;
}

int CollectibleManager::LettersFound() const {
    return lettersCollected ? lettersCollected->asInt() : 0;
}

// The clients are fetched afresh for each write, since the completion routines get here seconds
// after their pick-up. A dropped write is only logged, not returned, so callers that need to know
// read the count again.
void CollectibleManager::Write(ProfileVariable& variable, int value) {
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    const Ref<GiftClient> gifts = GiftClient::Instance();
    const Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance();
    if (!profile || !gifts || !quests) {
        DebugLogError("The missions lost their profile; the step waits for the next visit");
        return;
    }
    MissionSteps::Write(*profile, *gifts, *quests, variable, std::to_string(value),
                        static_cast<uint64_t>(Clock::Current().UnixMs()));
}

bool CollectibleManager::LettersToFind() const {
    if (!ready_) return false;
    const int found = LettersFound();
    if ((found & lettersMask) == lettersMask) return false;
    // Once a letter of the batch is found the delay no longer matters: it only holds back the
    // start of a new batch, when no bit is set.
    return found != 0 || DelayPassed(*lettersCollected, tuning_->lettersSpawnDelay);
}

// The delay is in milliseconds, like the clock. With a write at 1000 and a delay of 500, 1499 is
// too early and 1500 is due, while 900 fails as a clock set back. A variable with timestamp zero
// is due at once. The variable must exist, so callers come here only after StartUp has fetched it.
bool CollectibleManager::DelayPassed(const ProfileVariable& variable, uint64_t delay) const {
    const int64_t now = Clock::Current().UnixMs();
    const auto written = static_cast<int64_t>(variable.timestamp());
    if (written == 0) return true;
    // A clock set back since the write has not seen the delay pass, as the backend judges it too.
    return now >= written && static_cast<uint64_t>(now - written) >= delay;
}

// One spawner is remembered per kind, and a later one replaces the earlier. Any type other than
// HoplarkLetter is treated as litter.
void CollectibleManager::SetCollectibleSpawner(CollectibleSpawner& spawner) {
    if (spawner.GetCollectibleType() == CollectibleType::HoplarkLetter) {
        _letterSpawn = &spawner;
    } else {
        _litterSpawn = &spawner;
    }
    if (ready_) SpawnFor(spawner);
}

// Needs tuning_ and both variables, so it runs only from the end of StartUp or once ready_ is set.
// A batch already begun is laid out again without regard to the delay.
void CollectibleManager::SpawnFor(CollectibleSpawner& spawner) {
    if (spawner.GetCollectibleType() == CollectibleType::HoplarkLetter) {
        const int found = LettersFound();
        if (found == 0 && !DelayPassed(*lettersCollected, tuning_->lettersSpawnDelay)) return;
        std::set<std::string> missing;
        for (size_t i = 0; i < WORD.size(); ++i) {
            // With found at 5, bits 0 and 2 are set, so the first and third letters are left out.
            if ((found & Bit(static_cast<int>(i))) == 0) missing.insert(std::string(1, WORD[i]));
        }
        spawner.Spawn(missing);
        return;
    }
    const int count = LitterCount();
    if (count == 0 && !DelayPassed(*litterCollected, tuning_->litterSpawnDelay)) return;
    DebugLog(fmt::format("Spawning {} pieces of litter", tuning_->litterSpawnNb - count));
    // A can tuned for 10 pieces that already holds 4 gets 6 more.
    spawner.Spawn(tuning_->litterSpawnNb - count, Litter);
}

void CollectibleManager::Collect(Collectible& collectible) {
    if (collectible.Type == CollectibleType::HoplarkLetter) {
        LetterCollect(collectible.Letter());
    } else {
        LitterCollect(1, collectible.audioID);
    }
}

void CollectibleManager::PlayPushed(const std::string& sound, float pitch) {
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance())
        pool->PlaySoundPushed(sound, SoundPoolManager::kFromLibrary, pitch);
}

// The checks come before any change to the display or the profile, so a refused pick-up leaves
// both as they were.
bool CollectibleManager::LitterCollect(int amount, const std::string& audioID) {
    if (!ready_ || amount < 1) return false;
    const int full = tuning_->litterSpawnNb;
    if (LitterCount() == 0 && !DelayPassed(*litterCollected, tuning_->litterSpawnDelay)) {
        DebugLogError("Not allowed to collect litter at this point. Spawn delay is in effect. Bug.");
        return false;
    }
    // The amount is taken whole or not at all: at 8 of 10, two pieces fit and three are refused. A
    // full can refuses everything until CompleteLitter empties it, so a second completion cannot
    // start during the show.
    if (LitterCount() + amount > full) {
        // Counting on would leave the can past full, where it never pays.
        DebugLogError("Litter collection already completed. Cannot collect more. Bug.");
        return false;
    }
    InitUI();
    if (can_) can_->SetBool("Hide", false);
    // Each pick-up restarts the countdown, so the can goes away LitterHideDelay after the last one
    // and not after the first.
    litterHide_.Stop();
    litterHide_ = CallAfter(LitterHideDelay, [this] { HideLitter(); });
    // Every step reads the count that the one before it wrote, so three pieces on top of 4 are
    // written as 5, 6 and 7.
    for (int piece = 0; piece < amount; ++piece) Write(*litterCollected, LitterCount() + 1);

    const int count = LitterCount();
    const bool litterSound = audioID.find("Litter") != std::string::npos;
    if (count < full) {
        if (can_) can_->SetTrigger("CollectItem");
        SetLitterProgress(count);
        // At 4 of 10 the pitch is 1 + 0.25 * 0.4 = 1.1. Sounds without "Litter" in their name stay
        // at 1.
        PlayPushed(audioID, litterSound ? 1 + 0.25f * static_cast<float>(count) / static_cast<float>(full) : 1);
    } else {
        // The full can has a sound of its own, named after the piece: "LitterCollect" becomes
        // "LitterCollectComplete".
        PlayPushed(audioID + "Complete", litterSound ? kFullCanPitch : 1);
        if (can_) can_->SetTrigger("CollectLarkbuck");
        Start(CompleteLitter());
    }
    return true;
}

Routine CollectibleManager::CompleteLitter() {
    for (int i = tuning_->litterSpawnNb; i >= LitterCount(); --i) {
        SetLitterProgress(i);
        co_await Seconds(kFillStep);
    }
    // Time has passed since the pick-up, so the count is read again, and zero is written only over
    // a can that is still full.
    if (LitterCount() >= tuning_->litterSpawnNb) {
        DebugLog("Litter: Completed!");
        Write(*litterCollected, 0);
    } else {
        DebugLogError("Cannot complete litter progress, did not get to full value. Bug.");
    }
}

// Returns true only when a new bit was sent to be written. The " " of a collectible without a mesh
// is turned away without an error, unlike a letter that is not in the word.
bool CollectibleManager::LetterCollect(const std::string& letter) {
    if (!ready_ || letter == " ") return false;
    const std::optional<int> index = MissionRules::LetterIndex(letter);
    if (!index) {
        DebugLogError(fmt::format("'{}' is no letter of {}. Bug.", letter, WORD));
        return false;
    }
    const int found = LettersFound();
    if (found == 0 && !DelayPassed(*lettersCollected, tuning_->lettersSpawnDelay)) {
        DebugLogError("Not allowed to collect letters at this point. Spawn delay is in effect. Bug.");
        return false;
    }
    if ((found & lettersMask) == lettersMask) {
        DebugLogError("Letters collection already completed. Cannot collect more. Bug.");
        return false;
    }
    if (LetterGraphic) {
        if (const Ref<Animator> display = LetterGraphic->Get<Animator>()) display->SetBool("Hide", false);
    }
    lettersHide_.Stop();
    ShowLetter(letter);
    // A letter found before lights up again but is not written a second time, so a duplicate does
    // not count.
    if ((found & Bit(*index)) != 0) return false;
    // With found at 5 and index 1 this writes 5 | 2 = 7.
    Write(*lettersCollected, found | Bit(*index));

    // Read back after the write: if that was dropped, the word is not complete and no show starts.
    if (LettersFound() != lettersMask) {
        lettersHide_ = CallAfter(LetterHideDelay, [this] {
            // Asked when the delay ends and not when it starts, because a letter can be tapped
            // while the first-person view holds the display up.
            if (!lettersHeld_) HideLetters();
        });
    } else {
        Start(CompleteLetters());
    }
    return true;
}

Routine CollectibleManager::CompleteLetters() {
    co_await Seconds(kLettersShowDelay);
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    for (auto& [letter, display] : letters_) {
        if (pool) {
            pool->PlaySoundAtPosition("AllLettersCollected", Owner().Position(), kLettersVolume,
                                      SoundPoolManager::kFromLibrary);
        }
        if (display) display->SetBool("Victory", true);
    }
    co_await Seconds(kLettersShowLength);
    // Both switches go back, so that the letters are unlit again for the next word.
    for (auto& [letter, display] : letters_) {
        if (!display) continue;
        display->SetBool("Victory", false);
        display->SetBool("Collect", false);
    }
    // Checked again after about five seconds of show, since writing zero is what ends the batch.
    if (LettersFound() == lettersMask) {
        DebugLog("Letters: Completed!");
        Write(*lettersCollected, 0);
    } else {
        DebugLogError("Cannot complete letters progress, did not actually get to full value. Bug.");
    }
    // LetterCollect schedules no hide for the last letter, so it is done here, unless the
    // first-person view still holds the display.
    if (!lettersHeld_) HideLetters();
}

void CollectibleManager::InitUI() {
    // Runs its body on first need and returns at once when the can is known, so LitterCollect can
    // call it for every pick-up.
    if (can_ || !LitterGraphic || LitterGraphic->ChildCount() == 0) return;
    can_ = LitterGraphic->Child(0)->Get<Animator>();
    if (const Ref<Node> fill = LitterGraphic->FindNameContaining("Fill", Include::Inactive)) {
        fill_ = fill->Get<UiRect>();
        // Must be read before SetLitterProgress shrinks the bar, because each later height is a
        // share of this size.
        if (fill_) _canProgressMaxSize = fill_->Size;
    }
    SetLitterProgress(LitterCount());
}

// Only the height changes: 3 of 12 pieces on a bar 80 high gives 20. The guard on litterSpawnNb
// keeps the division from a zero, and the clamp keeps the bar within its full size.
void CollectibleManager::SetLitterProgress(int amount) {
    if (!fill_ || !tuning_ || tuning_->litterSpawnNb < 1) return;
    const float share = std::clamp(static_cast<float>(amount) / static_cast<float>(tuning_->litterSpawnNb), 0.f, 1.f);
    fill_->Size = {_canProgressMaxSize.x, _canProgressMaxSize.y * share};
}

void CollectibleManager::ShowLetter(const std::string& letter) {
    const auto display = letters_.find(letter);
    if (display != letters_.end() && display->second) display->second->SetBool("Collect", true);
}

void CollectibleManager::ShowLetterProgress() {
    // Set first, so that a hide that comes due from now on leaves the display up.
    lettersHeld_ = true;
    // The can's own hide is left to run: it may be due from a pick-up just before.
    lettersHide_.Stop();
    if (LetterGraphic) {
        if (const Ref<Animator> display = LetterGraphic->Get<Animator>()) display->SetBool("Hide", false);
    }
    for (size_t i = 0; i < WORD.size(); ++i) {
        if ((LettersFound() & Bit(static_cast<int>(i))) != 0) ShowLetter(std::string(1, WORD[i]));
    }
}

// Does nothing until InitUI has found the can.
void CollectibleManager::HideLitter() {
    if (can_) can_->SetBool("Hide", true);
}

void CollectibleManager::HideLetters() {
    // The hold ends even when there is no graphic to hide, so later delayed hides work again.
    lettersHeld_ = false;
    if (!LetterGraphic) return;
    if (const Ref<Animator> display = LetterGraphic->Get<Animator>()) display->SetBool("Hide", true);
}

}  // namespace hoplark
