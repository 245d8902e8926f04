/*
 * Plays a running game from outside: it posts input, runs frames and looks at what the screen
 * shows. Time passes through Step alone, which runs one frame, records its cost, throws the
 * world's faults and then calls the watcher. Waits are counted in frames, 60 to the second, so
 * patience is game time and not wall time.
 */
#include "drive/Driver.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <thread>

#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "platform/Files.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

using namespace std::chrono_literals;
using Kind = InputEvent::Kind;
using RealClock = std::chrono::steady_clock;

// The last two game seconds, from which Measure takes its median.
constexpr size_t kFramesMeasured = 120;
constexpr int kFramesPerPress = 3;
constexpr float kTapPatience = 10;

/// A control that would answer is preferred to one that would not, and then a label to a node's name.
std::optional<Sight> FindControl(std::string_view labelOrName) {
    std::vector<Sight> matches = LookAtScreen();
    std::erase_if(matches, [&](const Sight& sight) {
        return !sight.isControl || (sight.text != labelOrName && sight.name != labelOrName);
    });
    if (matches.empty()) return std::nullopt;
    // Pairs compare their first member first: a reachable control whose node is named "Play" beats
    // a covered one labelled "Play".
    return std::ranges::max(matches, {},
                            [&](const Sight& sight) { return std::pair(sight.reachable, sight.text == labelOrName); });
}

// The second field of statm counts pages: 51,200 pages of 4 KiB are 200 MB. An unreadable file
// gives 0.
double ResidentMb() {
    double size = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// The processor time that the game's threads have spent so far.
double ProcessorMs() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) * 1000 + static_cast<double>(spent.tv_nsec) / 1e6;
}

}  // namespace

// Completed fills ownFolder_ while game_ is being initialised, so ownFolder_ has to be declared
// before game_. `prepare` runs between construction and Begin, in time for settings and content
// that the first scene needs. The first frame runs here, so its faults are thrown from the
// constructor.
Driver::Driver(GameOptions options, const std::function<void(Game&)>& prepare) : game_(Completed(std::move(options))) {
    if (prepare) prepare(game_);
    game_.Begin();
    Step();
}

// Fills in what the caller left open: a temporary folder that the driver owns, virtual time from
// the present, and seed 1 so that runs can be repeated. Opening addresses is switched off whatever
// the caller asked for.
GameOptions Driver::Completed(GameOptions options) {
    if (options.platform.dataFolder.empty()) options.platform.dataFolder = ownFolder_.emplace().Path();
    if (!options.platform.virtualTime) options.platform.virtualTime = Clock().Local();
    options.platform.openAddresses = false;
    options.seed = options.seed.value_or(1);
    return options;
}

void Driver::Step() {
    // While another thread is at work, game time runs no faster than real time.
    game_.platform.busy.WaitUntilIdle(16ms);
    // Started after the wait, so that logicMs_ holds the frame's own work.
    const auto begin = RealClock::now();
    game_.RunFrame();
    logicMs_.push_back(std::chrono::duration<double, std::milli>(RealClock::now() - begin).count());
    if (logicMs_.size() > kFramesMeasured) logicMs_.pop_front();
    ThrowFaults();
    if (watcher_) watcher_();
}

// The error carries the first fault alone, even if a frame raised several.
void Driver::ThrowFaults() {
    const std::vector<std::string> faults = game_.world.TakeFaults();
    if (!faults.empty()) throw DriveError(faults.front());
}

void Driver::Quit() {
    game_.world.Quit();
    // No step follows to notice the faults of quitting.
    ThrowFaults();
}

void Driver::Wait(float seconds) {
    for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) Step();
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// once more after the last: a patience of 10 allows 600 frames and 601 tests.
void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        // A thread that was woken but has not yet said that it is busy gets a moment too.
        if (frames % 6 == 0) std::this_thread::sleep_for(1ms);
        Step();
    }
}

void Driver::WaitForScene(std::string_view name) {
    WaitUntil([&] { return Scenes::IsLoaded(name); }, fmt::format("the scene '{}'", name));
}

bool Driver::Shows(std::string_view text) const {
    return std::ranges::any_of(LookAtScreen(), [&](const Sight& sight) { return Strings::Contains(sight.text, text); });
}

void Driver::WaitForText(std::string_view text) {
    WaitUntil([&] { return Shows(text); }, fmt::format("the text '{}'", text));
}

bool Driver::Offers(std::string_view labelOrName) const {
    const std::optional<Sight> control = FindControl(labelOrName);
    return control && control->reachable;
}

// Waits until the control is reachable and has moved at most a pixel since the previous look, so
// that a tap does not land where a sliding button used to be. If it is still moving when patience
// runs out, it is tapped where it was last seen.
void Driver::Tap(std::string_view labelOrName) {
    constexpr float kAtRest = 1;  // pixels a frame
    std::optional<Sight> control;
    for (int frames = RoundToInt(kTapPatience * 60); frames > 0; --frames) {
        // Keeps the previous look while taking a new one. The first pass has none, so at least one
        // frame runs before a tap.
        const std::optional<Sight> before = std::exchange(control, FindControl(labelOrName));
        if (control && control->reachable && before && Distance(before->place, control->place) <= kAtRest) break;
        Step();
    }
    if (!control) throw DriveError(fmt::format("there is no control '{}' on the screen", labelOrName));
    if (!control->reachable) throw DriveError(fmt::format("the control '{}' is covered or switched off", labelOrName));
    Touch(control->place);
}

void Driver::Post(const InputEvent& event) {
    game_.world.Service<InputSystem>().Post(event);
}

// A swipe that goes nowhere: the pointer stays down for a few frames, so the game sees a press and
// a release in different frames.
void Driver::Touch(Vec2 place) {
    Swipe(place, place, kFramesPerPress * kFrameSeconds);
}

void Driver::Swipe(Vec2 from, Vec2 to, float seconds, float hold) {
    const auto moveTo = [this](Vec2 place) {
        Post({.kind = mouse_ ? Kind::MouseMove : Kind::FingerMove, .position = place});
    };
    if (mouse_) {
        // The button's event carries no place, so the mouse has to be there before it goes down. A
        // finger's event brings its own.
        moveTo(from);
        Post({Kind::KeyDown, Key::MouseLeft});
    } else {
        Post({.kind = Kind::FingerDown, .position = from});
    }
    Step();
    // At least one move, so that even a swipe of 0 seconds arrives at `to`. One of 0.1 seconds
    // takes 6 frames and covers a sixth of the way in each.
    const int frames = std::max(RoundToInt(seconds * 60), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        moveTo(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Step();
    }
    // The pointer is still down while it rests at `to`.
    if (hold > 0) Wait(hold);
    Post(mouse_ ? InputEvent{Kind::KeyUp, Key::MouseLeft} : InputEvent{.kind = Kind::FingerUp, .position = to});
    Step();
}

void Driver::Stick(Vec2 deflection, float seconds) {
    Post({.kind = Kind::Stick, .position = deflection});
    Wait(seconds);
    // No step follows, so the release takes effect with the frame that the caller runs next.
    Post({Kind::Stick});
}

void Driver::Press(Key key) {
    Post({Kind::KeyDown, key});
    Wait(kFramesPerPress * kFrameSeconds);
    Post({Kind::KeyUp, key});
    // The release gets a frame of its own, which keeps two presses in a row apart.
    Step();
}

void Driver::Type(std::string text) {
    Post({.kind = Kind::Text, .text = std::move(text)});
    Step();
}

void Driver::Screenshot(const std::filesystem::path& file) {
    // A bare file name has no parent folder until it is made absolute.
    const std::filesystem::path path = std::filesystem::absolute(file);
    Files::MakeFolders(path.parent_path());
    Files::Replace(path, Graphics::Capture().EncodePng());
    ThrowFaults();
}

// Draws the present frame again without a step, so measuring moves no game time.
Driver::Stats Driver::Measure() {
    const auto begin = RealClock::now();
    const double cpuBegin = ProcessorMs();
    const DrawStats drawn = Graphics::Draw();
    // Has to come before the clock is read, so that finishing the picture counts as part of its
    // cost.
    Graphics::Finish();
    const double pictureMs = std::chrono::duration<double, std::milli>(RealClock::now() - begin).count();
    // Processor time adds up over all threads, so it can exceed the picture's wall time.
    const double pictureCpuMs = ProcessorMs() - cpuBegin;
    ThrowFaults();
    // Sorted as a copy, because Step drops the oldest entry from the front of logicMs_. It is
    // never empty, as the constructor has already run a frame.
    std::vector<double> times(logicMs_.begin(), logicMs_.end());
    std::ranges::sort(times);
    return {Scenes::Active().Name(),
            drawn.Draws,
            drawn.Triangles,
            times[times.size() / 2],
            ResidentMb(),
            pictureMs,
            pictureCpuMs};
}

}  // namespace hoplark
