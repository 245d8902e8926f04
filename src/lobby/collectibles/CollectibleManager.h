#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "progression/rules/MissionRules.h"

namespace hoplark {

class Animator;
class Collectible;
class CollectibleSpawner;
class ProfileVariable;
class UiRect;

/// The lobby's two standing missions: litter picked up into a can, and the park's name spelt from floating letters.
/// It keeps the count of each in a profile variable, shows the can and the letters on screen, and lays out what is
/// still to find. Each pick-up is one ordered write, which counts towards quests; a full can or word pays on the
/// write that empties it, after its show, or on the next visit when the player left before.
class CollectibleManager : public DebugBehaviour {
public:
    static constexpr std::string_view WORD = MissionRules::kWord;
    static constexpr int lettersMask = MissionRules::kLettersMask;

    Ref<Node> Litter;           ///< copied for each new piece; the season may swap it
    Ref<Node> LitterGraphic;    ///< its first child is the can, with a "Fill" bar that grows upwards
    Ref<Node> LetterGraphic;    ///< a display per letter, named after it
    float LitterHideDelay = 2;  ///< seconds after a pick-up before the can goes away
    float LetterHideDelay = 2;

    static void Describe(Schema<CollectibleManager>& type);
    /// The lobby's, once it has been created.
    static Ref<CollectibleManager> Instance();

    /// Once the profile, its tuning and the clients are there and an interrupted completion has been settled.
    bool IsReady() const { return ready_; }
    int LitterCount() const;
    int LettersFound() const;
    /// Whether letters are out to be found: not while the word is spelt, nor until the next batch is due.
    bool LettersToFind() const;

    void Collect(Collectible& collectible);
    void SetCollectibleSpawner(CollectibleSpawner& spawner);
    /// Whether the pick-ups counted.
    bool LitterCollect(int amount, const std::string& audioID);
    bool LetterCollect(const std::string& letter);

    void SetLitterProgress(int amount);
    void ShowLetter(const std::string& letter);
    /// Lights the letters found so far, and keeps the display up until `HideLetters`: for the first-person view.
    void ShowLetterProgress();
    void HideLitter();
    void HideLetters();
    void InitUI();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine StartUp();
    Routine CompleteLitter();
    Routine CompleteLetters();
    void Settle();
    void SpawnFor(CollectibleSpawner& spawner);
    void Write(ProfileVariable& variable, int value);
    bool DelayPassed(const ProfileVariable& variable, uint64_t delay) const;
    void PlayPushed(const std::string& sound, float pitch);

    std::shared_ptr<ProfileVariable> litterCollected, lettersCollected;
    std::optional<MissionTuning> tuning_;
    Ref<CollectibleSpawner> _litterSpawn, _letterSpawn;
    Ref<Animator> can_;
    Ref<UiRect> fill_;
    Vec2 _canProgressMaxSize{0};
    std::map<std::string, Ref<Animator>, std::less<>> letters_;
    Running litterHide_, lettersHide_;  ///< the displays' delayed hides, each cancelled on its own
    bool ready_ = false;
    bool lettersHeld_ = false;  ///< the first-person view is showing them
};

}  // namespace hoplark
