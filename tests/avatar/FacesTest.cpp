/*
 * Checks which expression the head's animator ends on, chosen either by rules matched against the
 * body's state changes or by a direct request. The body is driven through its animator flags, time
 * runs on, and the state of the head is read.
 */
#include "avatar/AvatarTest.h"
#include "avatar/faces/AnimationStateEventManager.h"

namespace hoplark {
namespace {

class Faces : public AvatarTest {
protected:
    // Looked up anew on each call, because a costume can replace the body and its animator.
    static Animator& Body() { return *Named("Kid").Find<Animator>(); }
    /// The expression that the head has come to.
    std::string Face() {
        RunSeconds(0.5f);
        return Mesh("Head").Owner().Get<Animator>()->CurrentState().Name();
    }
};

TEST_F(Faces, TheClosestRuleWins) {
    const std::string from = "{fromStateIndex: 1, fromStateName: Base Layer.Move, faceState: Sad}";
    const std::string to = "{toStateIndex: 1, toStateName: Base Layer.Cheer, faceState: Smile}";
    const std::string both =
        Strings::Replace(from, "faceState: Sad}", Strings::Replace(to.substr(1), "Smile", "Happy"));
    const std::string any = "{faceState: Grin}";
    // A rule naming both states beats one naming only the new state, which beats one naming only
    // the old. Between equals the later wins, hence `Amazed`. A rule that names no state beats
    // even a full match, and one with the wrong old state does not apply.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{to, both, from}, "Happy"},
        {{to, from}, "Smile"},
        {{from, Strings::Replace(from, "Sad", "Amazed")}, "Amazed"},
        {{any, both}, "Grin"},
        {{Strings::Replace(both, "Move", "Talk")}, "Default"},
    };
    for (const auto& [rules, face] : cases) {
        Load(fmt::format(
            "- {{name: Kid, template: figures/Avatar, AnimationStateEventManager: {{layers: [{{events: [{}]}}]}}}}",
            fmt::join(rules, ", ")));
        RunFrames(3);
        Body().SetBool("Cheering", true);
        EXPECT_EQ(Face(), face);
    }
}

TEST_F(Faces, FollowTheBodyIntoACostumeAndEndOnTheLastOneAskedFor) {
    Stage();
    Body().SetBool("Talk", true);
    EXPECT_EQ(Face(), "Talking");
    Customizer().RequestCustomization("<Bodywear>BW_Robot</Bodywear>", Named("Kid"));
    Body().SetBool("Talk", false);
    Body().SetBool("Cheering", true);
    RunSeconds(0.5f);
    EXPECT_EQ(Face(), "Laughing");

    FaceController& voice = On<AnimationStateEventManager>("Kid");
    voice.AnimateFace(FaceState::Scared);
    // Asked for in the same frame as the one before, so it replaces it.
    voice.AnimateFace(FaceState::Happy);
    EXPECT_EQ(Face(), "Happy");
}

}  // namespace
}  // namespace hoplark
