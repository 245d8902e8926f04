#include "minigame/input/SwipeScreen.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {
namespace {

constexpr float kReferenceHeight = 1536;  ///< pixels of the screen that the UI is laid out for
constexpr float kTrailBeyondNear = 1;     ///< metres past the camera's near plane that the trail is drawn at

}  // namespace

int SwipeInfo::lastSnapAngle(int totalDirections) const {
    if (totalDirections <= 0) return 0;
    const int step = 360 / totalDirections;
    if (step == 0) return 0;
    const int snapped = static_cast<int>(std::nearbyint(lastAngle / static_cast<float>(step))) * step;
    return snapped >= 360 ? snapped - 360 : snapped;
}

float SwipeInfo::proAngleDifference(int totalDirections) const {
    if (totalDirections <= 0) return 0;
    // Half of the whole-degree step that the snapping uses.
    const int step = 360 / totalDirections;
    if (step == 0) return 0;
    const float half = static_cast<float>(step) / 2;
    float diff = std::abs(lastAngle - static_cast<float>(lastSnapAngle(totalDirections)));
    if (diff > half) diff = 360 - diff;
    return 100 - diff / half * 100;
}

void SwipeScreen::Describe(Schema<SwipeScreen>& type) {
    type.Field("OverrideGameState", &SwipeScreen::OverrideGameState)
        .Field("DirectionLineParent", &SwipeScreen::DirectionLineParent)
        .Field("DirectionLine", &SwipeScreen::DirectionLine)
        .Field("DirectionArrow", &SwipeScreen::DirectionArrow)
        .Field("TrailObject", &SwipeScreen::TrailObject)
        .Field("DistanceError", &SwipeScreen::DistanceError)
        .Field("swipeTime", &SwipeScreen::swipeTime)
        .Field("swipeTimeOffset", &SwipeScreen::swipeTimeOffset)
        .Field("ArrowStyle", &SwipeScreen::ArrowStyle)
        .Field("UIArrowFadeSpeed", &SwipeScreen::UIArrowFadeSpeed)
        .Field("firstClick", &SwipeScreen::firstClick);
}

Ref<SwipeScreen> SwipeScreen::GetInstance() {
    struct Shared {
        Ref<SwipeScreen> instance;
    };
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<SwipeScreen>();
    return shared.instance;
}

void SwipeScreen::OnCreate() {
    RT = Owner().Get<UiRect>();
    if (TrailObject) trail_ = TrailObject->Find<TrailRenderer>(Include::Inactive);
    if (trail_) {
        trail_->Emitting = false;  // until a swipe begins
        trail_->Clear();
    }
}

float SwipeScreen::Scaled(float pixels) const {
    const float height = Screen::Size().y > 0 ? Screen::Size().y : kReferenceHeight;
    const float lineScale = DirectionLine ? std::max(DirectionLine->Owner().WorldScale().x, 1e-4f) : 1;
    return pixels * kReferenceHeight / height / lineScale;
}

void SwipeScreen::OnFrame() {
    if (!game_) game_ = MiniGame::GetInstance();
    const bool paused = game_ && game_->IsPaused();
    if (trail_) trail_->Paused = paused;  // what it has drawn stays as it is
    if (paused) return;
    const Vec2 mouse = Input::MousePosition();
    const bool playing = game_ && game_->GameState == MiniGame::eGameStates::Play;
    if (playing || OverrideGameState) {
        if (Input::Pressed(Key::MouseLeft) && firstClick) {
            // Only a press inside the area begins a swipe; one outside leaves the last swipe's distance alone.
            pressInside_ = RT && RT->ContainsScreenPoint(mouse);
            if (pressInside_) {
                startClick_ = mouse;
                traceDistance_ = 0;
                if (DirectionLineParent) {
                    if (const auto at = DirectionLineParent->ScreenToWorld(mouse))
                        DirectionLineParent->Owner().SetPosition(*at);
                }
                ActivateVisualArrow = true;
                firstClick = false;
                // A swipe is as quick as the finger, whatever the time scale of the game.
                startTime_ = Time::RealNow();
            }
        }
        if (Input::Held(Key::MouseLeft) && !firstClick && pressInside_) {
            traceDistance_ = Distance(startClick_, mouse);
            ActivateVisualArrow = Scaled(traceDistance_) > DistanceError * 0.5f;
        }
        if (Input::Released(Key::MouseLeft)) {
            // A flick may move and lift in one frame, which no frame sees held.
            if (pressInside_) traceDistance_ = std::max(traceDistance_, Distance(startClick_, mouse));
            if (pressInside_ && Scaled(traceDistance_) > DistanceError) SendSwipe(mouse);
            pressInside_ = false;
            ActivateVisualArrow = false;
            firstClick = true;
        }
    } else {
        // A press that began in play and ends out of it makes no swipe, but it is over: the next press is measured
        // afresh, from where and when it begins.
        if (Input::Released(Key::MouseLeft)) {
            pressInside_ = false;
            firstClick = true;
        }
        ActivateVisualArrow = false;
        DirAlpha = 0;
    }
    if (ArrowStyle == eArrow::UIArrow) {
        AppearArrow();
    } else if (DirectionLineParent && DirectionLineParent->Owner().IsActiveSelf()) {
        DirectionLineParent->Owner().SetActive(false);
        DirAlpha = 0;
    }
    if (ArrowStyle == eArrow::Trail) FollowWithTrail(mouse);
}

void SwipeScreen::FollowWithTrail(Vec2 mouse) {
    if (!trail_) return;
    if (!mainCamera_) mainCamera_ = Camera::Main();
    if (!mainCamera_) return;
    const Node& camera = mainCamera_->Owner();
    const Vec3 at = mainCamera_->ScreenToWorld(Vec3(mouse, mainCamera_->Near + kTrailBeyondNear));
    const bool cameraMoved = camera.Position() != lastCameraPosition_ || camera.Rotation() != lastCameraRotation_;
    TrailObject->SetPosition(at);
    // The points go with the camera, so that what has been drawn stays on the screen as the camera moves.
    if (cameraMoved && trail_->Emitting) trail_->Shift(camera.Position() - lastCameraPosition_);
    if (ActivateVisualArrow) {
        trail_->Emitting = true;
    } else if (trail_->Emitting) {
        trail_->Clear();
        trail_->Emitting = false;
    }
    lastCameraPosition_ = camera.Position();
    lastCameraRotation_ = camera.Rotation();
}

void SwipeScreen::SendSwipe(Vec2 mouse) {
    const Vec2 v = Normalized(mouse - startClick_);
    const float x = Degrees(std::atan2(v.y, v.x)) - 90;
    newSwipe.lastAngle = x > 0 ? 360 - x : -x;
    if (newSwipe.lastAngle >= 360) newSwipe.lastAngle -= 360;
    newSwipe.NormalizedSpeed = 1 - std::clamp((Time::RealNow() - startTime_ - swipeTimeOffset) / swipeTime, 0.f, 1.f);
    if (game_) game_->SwipedScreen(newSwipe);
}

void SwipeScreen::AppearArrow() {
    if (!DirectionLineParent) return;
    Node& holder = DirectionLineParent->Owner();
    const float step = kFrameSeconds * UIArrowFadeSpeed;
    if (ActivateVisualArrow) {
        DirAlpha = std::min(DirAlpha + step, 1.f);
        holder.SetActive(true);
    } else if (holder.IsActiveSelf()) {
        DirAlpha -= step;
        if (DirAlpha <= 0) {
            DirAlpha = 0;
            holder.SetActive(false);
        }
    }
    for (const Ref<Image>& image : {DirectionLine, DirectionArrow}) {
        if (image) image->Tint.a = DirAlpha;
    }
}

}  // namespace hoplark
