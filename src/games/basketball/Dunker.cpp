/*
 * Runs one dunker on two animators: the route, whose clip events call the public methods, and the
 * body, whose clips are stretched to fit the route's timing. A turn goes from Prepare and
 * StartTravel through a pass window, the approach and the dunk to TravelDone and Returned, with
 * the manager told of misses, scores and the end. The flags passable, passed and dunking decide
 * which branch each event takes. The pair bounceTime and bounceTick says how long the current hop
 * or approach lasts and how much of it is gone, which lets a catch join it midway.
 */
#include "games/basketball/Dunker.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "games/basketball/BasketBallBehaviour.h"
#include "games/basketball/DunkerManager.h"

namespace hoplark {
namespace {

constexpr int kCatchSteps = 10;        ///< the wait for the catch clip is cut into steps that a pause can hold
constexpr float kCatchLeadOut = 0.2f;  ///< seconds before the catch clip's end at which the jump takes over
constexpr float kPerfectShare = 0.9f;  ///< share of the window after which a late catch is perfect
constexpr float kShortestFit = 0.01f;  ///< seconds: the least a fitted clip may last
constexpr float kApproachVolume = 0.5f;
constexpr float kSlowPitch = 0.25f;
const Vec3 kCircleBehind{0, 0, 0.5f};
const Vec3 kCircleUp{0, 1.1f, 0};
constexpr float kBallDrop = -2;  ///< metres a second down through the ring

/// A pass circle is a child of the manager's circles, with its image on it.
Ref<Node> CircleNode(const Ref<Image>& circle) {
    return circle ? Ref<Node>(&circle->Owner()) : Ref<Node>();
}

// Both helpers accept a null circle, which a dunker has before Prepare and after TravelDone.
void ShowCircle(const Ref<Image>& circle, bool shown) {
    if (const Ref<Node> node = CircleNode(circle)) node->SetActive(shown);
}

}  // namespace

void Dunker::Describe(Schema<Dunker>& type) {
    type.Field("timeWhenDone", &Dunker::timeWhenDone)
        .Field("ball", &Dunker::ball)
        .Field("handBall", &Dunker::handBall)
        .Field("animateBall", &Dunker::animateBall)
        .Field("fromColor", &Dunker::fromColor)
        .Field("toColor", &Dunker::toColor)
        .Action("OpenForPass", &Dunker::OpenForPass)
        .Action("StartJumpAnimation", &Dunker::StartJumpAnimation)
        .Action("ReadyForDunk", &Dunker::ReadyForDunk)
        .Action("DunkApproach", &Dunker::DunkApproach)
        .Action("Dunk", &Dunker::Dunk)
        .Action("PlayDunkSound", &Dunker::PlayDunkSound)
        .Action("StartRingParticles", &Dunker::StartRingParticles)
        .Action("ReleaseBall", &Dunker::ReleaseBall)
        .Action("StopRingParticles", &Dunker::StopRingParticles)
        .Action("HideHandBall", &Dunker::HideHandBall)
        .Action("PlayAvatarAnimation", &Dunker::PlayAvatarAnimation)
        .Action("PlayBummerAnimation", &Dunker::PlayBummerAnimation)
        .Action("SlowMo", &Dunker::SlowMo)
        .Action("TravelDone", &Dunker::TravelDone)
        .Action("Returned", &Dunker::Returned);
}

// With a count of 4, asking for 3 gives 3, while 0 or 5 draws from 1 to 4. A count below 1 gives
// 1, so the result can always be put into a state name.
int Dunker::PickVariant(int asked, int count) {
    if (count < 1) return 1;
    if (asked < 1 || asked > count) return Dice().Range(1, count + 1);
    return asked;
}

// Pads to two digits: 7 gives "07" and 12 gives "12". The clips' state names must be spelt the
// same way.
std::string Dunker::Numbered(std::string_view prefix, int variant) {
    return fmt::format("{}{:02}", prefix, variant);
}

void Dunker::OnCreate() {
    stateMachine = Owner().Get<Animator>();
    if (ball) {
        ballBody = ball->Get<RigidBody>();
        if (ballBody) ballBody->IsKinematic = true;
        ball->SetActive(false);
        // The loose ball is cut from the dunker's node so that it does not follow the dunker once
        // released. Rest, TravelDone and SetBalls therefore handle it by itself.
        ball->SetParent(Ref<Node>(), Keep::WorldPose);
    }
    // Inactive nodes are searched too, because Rest hides the figure and it may be hidden at the
    // start as well.
    npc_ = Owner().FindNamed("NPC", Include::Inactive);
    if (npc_) avatarStateMachine = npc_->Find<Animator>(Include::Inactive);
    soundPoolManager = SoundPoolManager::GetInstance();
}

float Dunker::WindowLeft() const {
    if (!passable) return 0;
    return std::max(overTime - (Time::Now() - startTime), 0.f);
}

void Dunker::Rest() {
    if (stateMachine) stateMachine->SetEnabled(false);
    if (avatarStateMachine) avatarStateMachine->SetEnabled(false);
    if (ball) ball->SetActive(false);
    // Off the court a dunker waits out of sight.
    if (npc_) npc_->SetActive(false);
    passable = false;
}

void Dunker::Prepare(DunkerManager& manager, Ref<Image> image, const DunkRoute& route) {
    myManager = Ref<DunkerManager>(&manager);
    // A bounce time of -1 means that no hop has begun. AnimateJump then plays no landing sound for
    // the first one, and Catch has no hop to resume.
    bounceTime = -1;
    bounceTick = 0;
    circle = image;
    // The circle is shown but empty; OnFrame fills it once a window is open.
    if (circle) circle->FillAmount = 0;
    ShowCircle(circle, true);
    approachName = route.animationName;
    travelTime = route.travelTime;
    if (manager.court) Owner().SetParent(manager.court, Keep::LocalPose);
    // A late catch is recognised by dunking and the playing speed by slowMotion, so a value left
    // from the last turn would change this one.
    passable = passed = dunking = catching = slowMotion = false;
    dunkName.clear();
    if (ball) {
        if (ballBody) {
            ballBody->IsKinematic = false;
            ballBody->SetVelocity(Vec3(0));
        }
        ball->SetActive(false);
    }
    if (handBall) handBall->SetActive(false);
    if (npc_) npc_->SetActive(true);
    if (stateMachine) {
        stateMachine->SetEnabled(true);
        stateMachine->Speed = 1;
        stateMachine->SetBool("Dunk", false);
        stateMachine->Play("Prepare", Animator::kAnyLayer, 0.f);
    }
    if (avatarStateMachine) {
        avatarStateMachine->SetEnabled(true);
        avatarStateMachine->Speed = avatarStateMachineSpeed = 1;
    }
}

void Dunker::StartTravel() {
    if (stateMachine) stateMachine->Play(approachName, Animator::kAnyLayer, 0.f);
    // Game time, not a duration: a 3 second route started at 10 is due at 13. Pause moves it on by
    // the length of the pause.
    timeWhenDone = Time::Now() + travelTime;
}

void Dunker::OnFrame() {
    if (pause) return;
    // Counted before the window check, because Catch needs the time spent in the hop or approach
    // after the window has closed too.
    bounceTick += Time::Delta();
    if (!passable) return;
    float elapsed = Time::Now() - startTime;
    if (elapsed >= overTime) {
        PassMissed();
        // Capped so that the last update draws an empty circle in the closing colour, even when
        // the frame overshoots the window.
        elapsed = overTime;
    }
    if (!circle) return;
    // Half a second into a 2 second window the share is 0.25 and the circle is three quarters
    // full. A window of no length counts as used up, which avoids dividing by zero.
    const float share = overTime > 0 ? elapsed / overTime : 1;
    circle->FillAmount = 1 - share;
    circle->Tint = Lerp(fromColor, toColor, share);
    const Ref<Node> node = CircleNode(circle);
    const Ref<Camera> camera = Camera::Main();
    if (!node || !camera) return;
    // Round the dunker's middle, where the player aims; an overlay stands in screen pixels.
    const Vec3 at = Owner().Position() - kCircleBehind + kCircleUp;
    // A circle on a canvas in the world takes the world position and turns with the camera; on an
    // overlay, or without a canvas, it takes the projected pixel position.
    const Ref<Canvas> board = node->FindAbove<Canvas>();
    if (board && !board->IsOverlay()) {
        node->SetPosition(at);
        node->SetRotation(camera->Owner().Rotation());
    } else {
        const Vec3 screen = camera->WorldToScreen(at);
        node->SetPosition({screen.x, screen.y, 0});
    }
}

// Starts the clock that OnFrame, WindowLeft and the catch score read. It leaves dunking alone, so
// a window opened during the approach is still known as a late one when the ball arrives.
void Dunker::OpenForPass(float timeForPass) {
    startTime = Time::Now();
    overTime = timeForPass;
    passable = true;
    passed = false;
    dunkName.clear();
}

void Dunker::PassMissed() {
    passable = false;
    // Marks the dunker as bound for the ring without a ball: StartJumpAnimation ignores further
    // hops, and ReadyForDunk does not report the same miss again.
    dunking = true;
    ShowCircle(circle, false);
    if (myManager) myManager->MissedShot();
}

void Dunker::OnTriggerEnter(Collider& other) {
    if (!passable || pause) return;
    Node& node = other.Owner();
    // The collider may sit on a child of the ball, so the behaviour is looked for up the tree, and
    // the tag is read from the node that holds it.
    const Ref<BasketBallBehaviour> thrown = node.FindAbove<BasketBallBehaviour>();
    if (!thrown || thrown->Owner().Tag() != BasketBallBehaviour::kCatchableTag) return;
    Start(Catch());
    thrown->ReturnThrowable();
}

// Closes the window, scores the catch, then takes one of two ways. A late catch plays a clip
// fitted to what is left of the approach; a normal one plays the catch gesture and then slips into
// the hop that the route has meanwhile gone on with.
Routine Dunker::Catch() {
    passable = false;
    passed = true;
    if (soundPoolManager) soundPoolManager->PlaySound2D("Grab", SoundPoolManager::kFromLibrary);
    ShowCircle(circle, false);
    if (stateMachine) stateMachine->SetBool("Dunk", true);
    // The share of the window used up, so waiting pays: a catch 1.5 seconds into a 2 second window
    // scores 0.75.
    score = overTime > 0 ? std::clamp((Time::Now() - startTime) / overTime, 0.f, 1.f) : 0;
    if (avatarStateMachine) avatarStateMachine->Speed = avatarStateMachineSpeed = 1;
    if (handBall) handBall->SetActive(true);

    if (dunking) {
        // Caught as the dunker already heads for the ring: a late dunk.
        dunkName = Numbered("Late", Dice().Range(1, (myManager ? myManager->NrLateDunks : 1) + 1));
        PlayBody(dunkName + "Catch");
        // Caught 0.7 seconds into a 1 second approach, the clip gets 0.3 seconds. The lower bound
        // also keeps the value off 0, which FitSpeed would read as the whole bounce time, and the
        // inner maximum keeps the upper bound from falling below the lower when no bounce time is
        // set.
        Start(FitSpeed(currentAnimation,
                       std::clamp(bounceTime - bounceTick, kShortestFit, std::max(bounceTime, kShortestFit))));
        co_return;
    }

    // While this is set, AnimateJump records the timing of new hops but leaves the body to the
    // catch clip.
    catching = true;
    if (!avatarStateMachine) {
        catching = false;
        co_return;
    }
    avatarStateMachine->SetTrigger("Catch");
    co_await EndOfFrame();
    // The trigger needs a frame to take effect, and during the blend the current state would still
    // be the old one, whose length is of no use here.
    co_await Until([this] { return !avatarStateMachine || !avatarStateMachine->IsInTransition(); });
    if (avatarStateMachine) {
        const AnimatorStateInfo state = avatarStateMachine->CurrentState();
        // A 1.2 second clip read at its start leaves 1 second after the lead-out, so ten steps of
        // 0.1. A clip with less than the lead-out left gives no timed wait.
        const float rest = ((1 - std::min(state.NormalizedTime, 1.f)) * state.Length - kCatchLeadOut) / kCatchSteps;
        for (int step = 0; step < kCatchSteps; ++step) {
            if (rest > 0) co_await Seconds(rest);
            while (pause) co_await NextFrame();
        }
    }
    catching = false;
    // Joins the hop midway: 0.4 seconds into a 1 second hop gives 0.4. If the approach has begun
    // during the gesture, its own clip must not be replaced by a jump.
    if (!dunking && bounceTime > 0) AnimateJump({}, bounceTime, 1, bounceTick / bounceTime);
}

void Dunker::StartJumpAnimation(std::string jumpName, int variant, float framesToBounce) {
    if (dunking) return;
    // The count must belong to the kind of jump, since each kind has its own number of clips.
    const int nrs = myManager ? (passed                                       ? myManager->NrBallJumps
                                 : jumpName.find("Free") != std::string::npos ? myManager->NrFreeJumps
                                                                              : myManager->NrNoBallJumps)
                              : 1;
    // A ball-carrying jump keeps the variant asked for when there is one.
    const int jumpNr = passed && variant == 0 ? 1 : PickVariant(variant, nrs);
    // The event counts frames: 45 frames make a hop of 0.75 seconds.
    AnimateJump(std::move(jumpName), framesToBounce / kFramesPerSecond, jumpNr, 0);
}

// The name is recorded first, even without an animator. A FitSpeed still waiting for another state
// sees the change and gives up, so it cannot set the speed for the new clip.
void Dunker::PlayBody(const std::string& state, float normalizedTime) {
    currentAnimation = state;
    if (avatarStateMachine) avatarStateMachine->Play(state, Animator::kAnyLayer, normalizedTime);
}

void Dunker::AnimateJump(std::string jumpName, float timeTillNextBounce, int jumpNr, float normalizedTime) {
    // Tests the bounce time of the previous hop, so it has to come before the assignment below. A
    // start time above 0 means a hop joined midway, which has no landing to sound.
    if (normalizedTime == 0 && bounceTime > 0 && soundPoolManager) {
        soundPoolManager->PlaySoundAtPosition("Trampoline", Owner().Position());
    }
    bounceTime = timeTillNextBounce;
    bounceTick = timeTillNextBounce * normalizedTime;
    if (catching || !avatarStateMachine) return;
    avatarStateMachine->Speed = 1;
    if (!passed) {
        PlayBody(Numbered("Jump" + jumpName, jumpNr));
    } else if (normalizedTime > 0.1f) {
        currentAnimation = "JumpBall01";
        // Starts the jump half a crossfade early. At 0.4 of a 1 second hop the fade of 0.2 seconds
        // enters at 0.3, so the clip is level with the hop in the middle of the fade.
        const float offset = std::clamp(normalizedTime - CROSSFADETIME / (2 * bounceTime), 0.f, 1.f);
        avatarStateMachine->CrossFadeSeconds(currentAnimation, CROSSFADETIME, Animator::kAnyLayer, offset);
    } else {
        PlayBody("JumpBall01", normalizedTime);
    }
    Start(FitSpeed(currentAnimation, 0));
}

// Waits until the named state is playing or being blended in, then sets the speed that makes it
// last the given seconds: a 0.8 second clip in 0.5 seconds runs at 1.6. A time of 0 takes the
// bounce time as it stands when the routine begins. The wait ends unfulfilled once another body
// clip is recorded.
Routine Dunker::FitSpeed(std::string state, float time) {
    if (time == 0) time = bounceTime;
    while (avatarStateMachine && currentAnimation == state) {
        const bool inTransition = avatarStateMachine->IsInTransition();
        const AnimatorStateInfo info =
            inTransition ? avatarStateMachine->NextState() : avatarStateMachine->CurrentState();
        if (info.IsName(state) && info.Length > 0 && time > 0) {
            avatarStateMachineSpeed = info.Length / time;
            // During a pause the speed is only stored; setting it would move a frozen body. Pause
            // applies it on resuming.
            if (!pause) avatarStateMachine->Speed = avatarStateMachineSpeed;
            co_return;
        }
        co_await NextFrame();
    }
}

// The last moment for a normal pass. With a ball the manager takes over; without one, a window not
// yet reported as missed is closed here.
void Dunker::ReadyForDunk() {
    if (passed) {
        if (myManager) myManager->ReadyToDunk(*this);
    } else if (!dunking) {
        PassMissed();
    }
}

void Dunker::DunkApproach(int variant, float framesToRing) {
    if (soundPoolManager) soundPoolManager->PlaySound2D("Trampoline", kApproachVolume);
    if (avatarStateMachine) avatarStateMachine->Speed = 1;
    const int count = myManager ? (passed ? myManager->NrNormalDunks : myManager->NrFails) : 1;
    // A late catch has already named its dunk.
    if (dunkName.rfind("Late", 0) != 0) dunkName = Numbered("Dunk", PickVariant(variant, count));
    // The approach is timed like a hop, so a catch during it can work out the seconds left before
    // the ring.
    bounceTick = 0;
    bounceTime = framesToRing / kFramesPerSecond;
    dunking = true;
    if (dunkName.rfind("Late", 0) == 0) return;  // the late catch's own clip carries it to the ring
    // Variant 2 gives "Dunk02WinApproach" with a ball and "Dunk02FailApproach" without; Dunk
    // builds its own names from the same dunkName.
    PlayBody(dunkName + (passed ? "Win" : "Fail") + "Approach");
    Start(FitSpeed(currentAnimation, 0));
}

// Starts the route's effects, the body and the ring together under matching names, such as
// "Dunk02WinEffects" for the route and "Dunk02Win" for the other two. Recording the new body clip
// also ends any fitting still waiting on the approach, which would otherwise undo the slow motion
// speed.
void Dunker::Dunk() {
    const float speed = RouteSpeed();
    if (avatarStateMachine) avatarStateMachine->Speed = avatarStateMachineSpeed = speed;
    if (stateMachine) stateMachine->Speed = speed;
    // The name is empty when a window opened after the approach had chosen one and no catch
    // followed, or when no approach ran.
    if (dunkName.empty()) dunkName = Numbered("Dunk", 1);
    const std::string dunk = dunkName + (passed ? "Win" : "Fail");
    if (stateMachine) stateMachine->Play(dunk + "Effects", Animator::kAnyLayer, 0.f);
    PlayBody(dunk, 0);
    if (myManager && myManager->ringStateMachine) myManager->ringStateMachine->Play(dunk, Animator::kAnyLayer, 0.f);
}

void Dunker::PlayDunkSound() {
    if (soundPoolManager)
        soundPoolManager->PlaySound2D("DunkApproach", SoundPoolManager::kFromLibrary, slowMotion ? kSlowPitch : 1);
}

void Dunker::StartRingParticles() {
    if (soundPoolManager) {
        soundPoolManager->StopSoundPushed("DunkApproach");
        soundPoolManager->PlaySound2D("Dunk", SoundPoolManager::kFromLibrary);
    }
    DunkAccuracy accuracy = DunkAccuracy::Regular;
    if (currentAnimation.find("Late") != std::string::npos || dunkName.rfind("Late", 0) == 0) {
        // Only late catches are graded: 0.95 of the window is perfect, while exactly 0.9 is still
        // fancy. Other dunks stay regular whatever their score.
        accuracy = score > kPerfectShare ? DunkAccuracy::Perfect : DunkAccuracy::Fancy;
        if (myManager) {
            myManager->ShakeCamera();
            myManager->Cheer(2);
        }
    } else if (myManager) {
        myManager->Cheer(1);
    }
    if (myManager) myManager->EmitRingParticles(true, accuracy);
}

void Dunker::StopRingParticles() {
    if (myManager) myManager->EmitRingParticles(false, DunkAccuracy::Regular);
}

void Dunker::ReleaseBall(float height) {
    // Sent before the ball is looked at, so a dunker without a loose ball still scores. A catch at
    // 0.5 of its window reports 1.5.
    if (myManager) myManager->Score(score + 1);
    if (!ball) return;
    // The ball flies free of the dunker, so its place is reckoned from the dunker's.
    const Vec3 from = Owner().Position();
    // A height of 0 asks for the hand ball's own height; without a hand ball it means the dunker's
    // origin.
    if (height != 0 || !handBall) {
        ball->SetPosition(from + Vec3(0, height, 0));
    } else {
        ball->SetPosition({from.x, handBall->Position().y, from.z});
    }
    ball->SetActive(true);
    if (ballBody) {
        ballBody->IsKinematic = false;
        // Without gravity the ball sinks at a steady 2 metres a second in slow motion instead of
        // gathering speed.
        ballBody->UseGravity = !slowMotion;
        ballBody->WakeUp();
        ballBody->SetVelocity({0, kBallDrop, 0});
    }
    if (handBall) handBall->SetActive(false);
}

void Dunker::HideHandBall() {
    if (handBall) handBall->SetActive(false);
}

void Dunker::PlayAvatarAnimation(std::string state) {
    PlayBody(state, 0);
}

void Dunker::PlayBummerAnimation() {
    PlayBody("TooLate01", 0);
}

void Dunker::TravelDone() {
    if (ball) {
        if (ballBody) ballBody->Sleep();
        ball->SetActive(false);
    }
    if (handBall) handBall->SetActive(false);
    if (stateMachine) {
        stateMachine->Speed = 1;
        stateMachine->Play("Return", Animator::kAnyLayer, 0.f);
    }
    if (avatarStateMachine) avatarStateMachine->Speed = avatarStateMachineSpeed = 1;
    // The dunk is over and scored: the hops of the way back are free jumps again, each raised by the return clip.
    dunking = passed = false;
    PlayBody(Numbered("JumpFree", 1), 0);
    // The circle goes back to the manager here, before the way home, so it has to be handed over
    // before the reference is cleared. From then on OnFrame has nothing to draw.
    if (myManager) myManager->TravelDone(*this, circle);
    circle = nullptr;
}

void Dunker::Returned() {
    // The route stops only after its return clip has raised this event; the body is left running
    // until Rest.
    if (stateMachine) stateMachine->SetEnabled(false);
    if (myManager) myManager->DunkDone(*this);
}

void Dunker::Bummer() {
    // Only a dunker still waiting in "Ready" shows it; one already on its route is not
    // interrupted.
    if (stateMachine && stateMachine->CurrentState().IsName("Ready")) stateMachine->Play("Bummer");
}

// Freezes both animators and the loose ball, and moves the clocks on at the end. Repeating the
// same state does nothing, so a second pause cannot overwrite the saved time and ball velocity.
void Dunker::Pause(bool state) {
    if (state && !pause) {
        pauseTime = Time::Now();
        if (stateMachine) stateMachine->Speed = 0;
        if (avatarStateMachine) avatarStateMachine->Speed = 0;
        if (ball && ball->IsActive() && ballBody) {
            ballVelocity = ballBody->Velocity();
            ballBody->SetVelocity(Vec3(0));
            ballBody->Sleep();
            ballBody->IsKinematic = true;
            ballBody->UseGravity = false;
        }
    } else if (!state && pause) {
        const float paused = Time::Now() - pauseTime;
        // A window opened at 10 and paused from 12 to 15 now counts from 13, so it resumes with
        // the same 2 seconds used.
        startTime += paused;
        timeWhenDone += paused;
        if (stateMachine) stateMachine->Speed = RouteSpeed();
        if (avatarStateMachine) avatarStateMachine->Speed = avatarStateMachineSpeed;
        if (ball && ball->IsActive() && ballBody) {
            ballBody->WakeUp();
            ballBody->IsKinematic = false;
            ballBody->UseGravity = true;
            ballBody->SetVelocity(ballVelocity);
        }
    }
    pause = state;
}

void Dunker::SetBalls(const Asset<Mesh>& mesh, const Asset<Material>& material) {
    for (const Ref<Node>& node : {handBall, ball, animateBall}) {
        if (!node) continue;
        if (const Ref<MeshRenderer> renderer = node->Find<MeshRenderer>(Include::Inactive)) {
            // A season may give only one of the two; an empty mesh or material leaves the ball's
            // present one in place.
            if (mesh) renderer->Model = mesh;
            if (material) renderer->SetMaterial(material);
        }
    }
}

}  // namespace hoplark
