#include "engine/ui/controls/Button.h"
#include "lobby/LobbyTest.h"
#include "lobby/world/NPCGUIHelper.h"

namespace hoplark {
namespace {

/// The camera rig tagged "RootCam" hangs under a turned parent and starts hidden; the spot it snaps to stands under
/// another, so only world poses give the right answer. The button is the way a scene's event reaches the helper.
class GuiHelper : public LobbyTest {
protected:
    GuiHelper() {
        Load(R"(
- name: Helper
  NPCGUIHelper: {}
- name: Rig
  at: [5, 0, 0]
  turn: [0, 90, 0]
  children: [{name: Cam, tag: RootCam, active: false}]
- name: Stage
  at: [0, 2, 0]
  turn: [0, -45, 0]
  children: [{name: Spot, at: [0, 0, 3], turn: [10, 30, 0]}]
- {name: Snap, Button: {OnClick: {on: /Helper, call: NPCGUIHelper.SnapRootCam, with: /Stage/Spot}}}
- {name: Plain}
)");
        RunFrames();
    }
};

TEST_F(GuiHelper, AClickFiredOnAButtonSnapsTheHiddenRootCamToTheSpotsWorldPose) {
    NPCGUIHelper& helper = On<NPCGUIHelper>("Helper");
    helper.ExecuteTargetOnClick(Ref<Node>(Named("Plain")));  // no button there: nothing happens
    helper.ExecuteTargetOnClick({});
    const Node& cam = Named("Cam");
    const Node& spot = Named("Spot");
    ASSERT_GT(Distance(cam.Position(), spot.Position()), 1);

    helper.ExecuteTargetOnClick(Ref<Node>(Named("Snap")));
    EXPECT_LT(Distance(cam.Position(), spot.Position()), 1e-4f);
    EXPECT_LT(Angle(cam.Rotation(), spot.Rotation()), 0.01f) << "the same turn, not its local one";
}

}  // namespace
}  // namespace hoplark
