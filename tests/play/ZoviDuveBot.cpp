#include "play/ZoviDuveBot.h"

#include <fmt/format.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "games/zoviduve/FoamCubeBehaviour.h"
#include "games/zoviduve/FoamCubeControl.h"

namespace hoplark {
namespace {

constexpr float kFlickSeconds = 0.1f;  ///< quick enough to throw at full speed
constexpr float kFlickHeight = 0.3f;   ///< of the screen's height, up from the cube
constexpr float kBinAcross = 0.84f;    ///< of the screen's width, where a flick at the bin ends
constexpr int kSettleFrames = 10;      ///< frames at most for the hand to let go of a thrown cube

}  // namespace

void ZoviDuveBot::PlayUntil(const std::function<bool()>& done, std::string_view what, float seconds) {
    const float until = Time::Now() + seconds;
    while (!done()) {
        if (Time::Now() > until) throw DriveError(fmt::format("gave up waiting for {}", what));
        const Ref<FoamCubeControl> hand = Scenes::Find<FoamCubeControl>();
        if (hand && hand->CurrentObject() && hand->CurrentObject()->IsActive() && !hand->IsPaused()) {
            Throw(hand);
        } else {
            driver_.Step();
        }
    }
}

void ZoviDuveBot::Throw(const Ref<FoamCubeControl>& hand) {
    // Frames pass during the swipe: the time-up may take the cube away, or the end of the game the hand.
    const Ref<Node> cube = hand->CurrentObject();
    const Vec2 from(Camera::Main()->WorldToScreen(cube->Position()));
    const Vec2 screen = Screen::Size();
    const Ref<FoamCubeBehaviour> foam = cube->Get<FoamCubeBehaviour>();
    const bool torn = foam && foam->damaged;
    const Vec2 to(torn ? screen.x * kBinAcross : from.x, from.y + screen.y * kFlickHeight);
    driver_.Swipe(from, to, kFlickSeconds);
    ++thrown_;
    // The hand sees the finger lift at its next physics step; a finger down before then would carry on the swipe.
    for (int frame = 0; frame < kSettleFrames && hand && cube && hand->CurrentObject() == cube; ++frame) driver_.Step();
}

}  // namespace hoplark
