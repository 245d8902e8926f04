/*
 * Clears, refills and marks an unattended board, and slides its podium figures out of sight and
 * back. StartSlide keeps the running slide in moveCoutine, and ShowCurrentBoard waits for that
 * handle to fall idle before it refills the board, so a walk-off has to be started first. The
 * scope marks follow currentLocal, the same value the refill asks its list for.
 */
#include "progression/scores/KioskRanking.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

constexpr float kOutroPause = 0.3f;  ///< seconds the figures turn to go before they walk
constexpr float kStateFade = 0.15f;  ///< seconds

}  // namespace

// The base's curtain reads these two fields and not the constants, so the constants declared here
// take effect through this assignment. With 35 letters and 12 lines a curtain runs 35 + 12 - 1 =
// 46 steps.
KioskRanking::KioskRanking() {
    lineCharacters_ = LINECHARACTERS;
    lineAmount_ = LINEAMOUNT;
}

void KioskRanking::Describe(Schema<KioskRanking>& type) {
    type.Base<LobbyRanking>()
        .Field("ChangeBoardSpeed", &KioskRanking::ChangeBoardSpeed)
        .Field("versusEnabled", &KioskRanking::versusEnabled)
        .Field("globalUI", &KioskRanking::globalUI)
        .Field("localUI", &KioskRanking::localUI)
        .Field("versusUI", &KioskRanking::versusUI)
        .Field("MoveObject", &KioskRanking::MoveObject)
        .Field("offPosition", &KioskRanking::offPosition)
        .Field("moveTime", &KioskRanking::moveTime);
}

void KioskRanking::ClearAllText() {
    if (scoreBoard) {
        const ScoreBoardRanking& board = *scoreBoard;
        // Ranks is not among these columns, so the place numbers keep their text.
        for (const auto* labels :
             {&board.GameName, &board.Names, &board.Scores, &board.TimeStamps, &board.HighLight.HighLightRank,
              &board.HighLight.HighLightName, &board.HighLight.HighLightScore, &board.HighLight.HighLightTimeStamp}) {
            for (const Ref<Label>& label : *labels) {
                if (label) label->Text.clear();
            }
        }
    }
    for (const Ref<Node>& mark : {globalUI, localUI, versusUI}) {
        if (mark) mark->SetActive(false);
    }
}

void KioskRanking::ShowScopeMark() {
    const std::pair<const Ref<Node>*, ScoreboardLocal> marks[] = {{&globalUI, ScoreboardLocal::Global},
                                                                  {&localUI, ScoreboardLocal::Local},
                                                                  {&versusUI, ScoreboardLocal::HomebaseVersus}};
    // A mark whose scope is not the current one is switched off in the same pass, so nothing has
    // to be hidden first.
    for (const auto& [mark, scope] : marks) {
        if (*mark) (*mark)->SetActive(scope == currentLocal);
    }
}

Routine KioskRanking::ShowCurrentBoard() {
    // The figures change off stage: a walk-off under way ends before they are reset and dressed again.
    co_await Until([this] { return !moveCoutine.IsRunning(); });
    co_await RefillBoard();
    co_await EquipPodium();
}

// A slide stopped here does not reach SlideEnded, so seeCharacter changes when the slide that
// replaces it ends.
void KioskRanking::StartSlide(bool away) {
    moveCoutine.Stop();
    moveCoutine = Component::Start(MoveAvatar(away));
}

Routine KioskRanking::MoveAvatar(bool away) {
    const std::vector<Ref<Node>> podium = scoreBoard ? scoreBoard->CustomCharacterRoots : std::vector<Ref<Node>>{};
    for (const Ref<Node>& character : podium) {
        if (const auto animator = character ? character->Find<Animator>(Include::Inactive) : Ref<Animator>())
            animator->CrossFadeSeconds(away ? "MenuOutro" : "MenuIntro", kStateFade);
    }
    if (away) co_await Seconds(kOutroPause);
    if (MoveObject) {
        // A slide that cuts another short sets out from where the figures stand, at their pace.
        const Vec3 from = MoveObject->LocalPosition();
        const Vec3 to = away ? offPosition : defaultPosition;
        const float whole = glm::distance(offPosition, defaultPosition);
        // With a moveTime of 2, half the way takes 2 * 0.5 = 1 second. Equal end positions give 0
        // seconds instead of a division by zero.
        const float seconds = whole > 0 ? moveTime * glm::distance(from, to) / whole : 0;
        for (float t = 0; t <= 1;) {
            t = seconds > 0 ? t + Time::Delta() / seconds : 2;
            // Tested again on each pass, since the node may go while the routine waits for a
            // frame.
            if (MoveObject) MoveObject->SetLocalPosition(Lerp(from, to, t));
            if (t <= 1) co_await NextFrame();
        }
    }
    SlideEnded(away);
}

}  // namespace hoplark
