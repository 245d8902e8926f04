/*
 * Plays one film at a time over the held world, with its whole state in `showing_`. Play opens a
 * content film at once or starts a fetch that Run polls; after that Run moves the film's time on
 * by one frame per presentation stage, and Advance brings picture and sound up to that time. End
 * takes the state down, tells the caller through the shared MovieShowing and lets the world go on.
 * It can be reached from inside Advance, and so from Begin, so nothing after those calls may count
 * on `showing_` still being there.
 */
#include "engine/video/FullScreenMovie.h"

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleBatch.h"
#include "engine/scene/World.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/video/FilmDecoder.h"

namespace hoplark {
namespace {

/// Over every other overlay, the game's own included.
constexpr int kOverlayOrder = 1 << 30;
/// A film is fetched whole before it plays; ours are a few megabytes.
constexpr size_t kLargestFilm = 96 << 20;
/// No film is decoded larger than this, whatever the screen.
constexpr int kLargestWidth = 1920;
constexpr int kLargestHeight = 1080;

bool IsWebAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

/// Where a picture of this size lies on a screen of that size.
Rect Placed(MovieScaling scaling, Vec2 picture, Vec2 screen) {
    Vec2 size = picture;
    const float fit = std::min(screen.x / picture.x, screen.y / picture.y);
    const float fill = std::max(screen.x / picture.x, screen.y / picture.y);
    switch (scaling) {
        case MovieScaling::None: break;
        case MovieScaling::AspectFit: size = picture * fit; break;
        case MovieScaling::AspectFill: size = picture * fill; break;
        case MovieScaling::Fill: size = screen; break;
    }
    return Rect::Between((screen - size) / 2.f, (screen + size) / 2.f);
}

}  // namespace

struct FullScreenMovie::Showing {
    std::shared_ptr<MovieShowing> seen;  ///< what the caller follows
    MovieScaling scaling = MovieScaling::AspectFit;
    std::string name;  ///< for failures: never a whole address, which may carry a key
    HttpCall fetch;
    std::unique_ptr<FilmDecoder> film;
    Asset<Texture> picture;
    Vec2 filmSize{0};  ///< the film's own size, which `None` shows it at
    std::shared_ptr<SampleQueue> sound;
    Mixer::VoiceId voice = 0;
    double time = 0;  ///< seconds of the film played
    double lastPictureTime = 0;
};

FullScreenMovie::FullScreenMovie() = default;
// A film that plays as the world ends goes silent with the mixer, which goes first.
FullScreenMovie::~FullScreenMovie() = default;

FullScreenMovie& FullScreenMovie::Current() {
    return World::Current().Service<FullScreenMovie>();
}

std::shared_ptr<const MovieShowing> FullScreenMovie::Play(const std::string& address, MovieScaling scaling) {
    // Ending the old film first also marks its caller's showing as ended. It lets go of the world
    // too, so the hold below must come after it.
    Stop();
    showing_ = std::make_unique<Showing>();
    showing_->seen = std::make_shared<MovieShowing>();
    showing_->scaling = scaling;
    // Kept apart from `showing_`, which End may already have emptied by the time this returns; the
    // caller then gets a showing that has ended, with its failure.
    auto seen = showing_->seen;
    // Held before the film is opened, because a failed opening goes through End, which lifts the
    // hold. The other way round, the world would stay held with no film playing.
    World::Current().SetHeld(true);

    if (IsWebAddress(address)) {
        showing_->name = "a film from the web";
        HttpRequest request{.url = address};
        request.maxReplyBytes = kLargestFilm;
        showing_->fetch = HttpClient::Current().Start(std::move(request));
        return seen;
    }
    showing_->name = address;
    FilmFormat format{.MaxWidth = std::min(Screen::Width(), kLargestWidth),
                      .MaxHeight = std::min(Screen::Height(), kLargestHeight),
                      .SampleRate = Audio::kLoopbackRate};
    std::string failure;
    const Content& content = Content::Current();
    std::unique_ptr<FilmDecoder> film;
    if (const auto file = content.Locate(address)) {
        film = FilmDecoder::OpenFile(*file, format, failure);
    } else if (content.Exists(address)) {
        film = FilmDecoder::OpenBytes(content.ReadFile(address), format, failure);
    } else {
        failure = fmt::format("there is no film {}", address);
    }
    if (film) {
        Begin(std::move(film));
    } else {
        End(failure);
    }
    return seen;
}

void FullScreenMovie::Stop() {
    if (showing_) End("");
}

bool FullScreenMovie::Holding() const {
    return showing_ != nullptr;
}

// Needs a set `showing_` and an opened film. It advances at time 0, so that the first picture and
// the first stretch of sound are ready without waiting for the next stage.
void FullScreenMovie::Begin(std::unique_ptr<FilmDecoder> film) {
    Showing& showing = *showing_;
    showing.film = std::move(film);
    showing.filmSize = Vec2(showing.film->PictureWidth(), showing.film->PictureHeight());
    if (showing.film->HasSound()) {
        showing.sound = std::make_shared<SampleQueue>();
        showing.sound->Rate = Audio::kLoopbackRate;
        showing.voice = AudioSystem::Current().StartQueue(showing.sound);
        // Without a sound device the film plays silently, and its sound is decoded only to be let go of.
        if (!showing.voice) showing.sound.reset();
    }
    Advance();
}

void FullScreenMovie::Run(Stage stage) {
    if (stage != Stage::Presentation || !showing_) return;
    Showing& showing = *showing_;
    if (!showing.film) {
        if (!showing.fetch.IsDone()) return;
        const HttpResponse& reply = showing.fetch.Response();
        if (!reply.Ok()) return End(fmt::format("{} could not be fetched: {}", showing.name, reply.error));
        // Worked out only now, so a fetched film is limited by the screen as it is when the fetch
        // is done, not as it was when Play was called.
        FilmFormat format{.MaxWidth = std::min(Screen::Width(), kLargestWidth),
                          .MaxHeight = std::min(Screen::Height(), kLargestHeight),
                          .SampleRate = Audio::kLoopbackRate};
        std::string failure;
        auto film = FilmDecoder::OpenBytes(reply.body, format, failure);
        showing.fetch = {};
        if (!film) return End(failure);
        return Begin(std::move(film));
    }
    // The frame that opens a film returns before this, so waiting for a fetch takes nothing off
    // the film and its time starts from 0.
    showing.time += kFrameSeconds;
    Advance();
}

void FullScreenMovie::Advance() {
    Showing& showing = *showing_;
    FilmDecoder& film = *showing.film;
    std::optional<FilmPicture> due;
    // Pictures are taken until the next one lies in the future, and only the last one taken is
    // shown. If two fall due within one frame, the earlier is decoded and dropped, which keeps the
    // film in step with its time. The small margin lets a picture through when adding up frame
    // times has left the clock a hair short of it.
    while (const auto next = film.PeekPictureTime()) {
        if (*next > showing.time + 1e-6) break;
        due = film.NextPicture();
    }
    if (due) {
        showing.lastPictureTime = due->Time;
        // The texture is made once and then refilled, so drawing keeps pointing at the same one.
        if (showing.picture) {
            showing.picture->Replace(std::move(due->Pixels));
        } else {
            showing.picture = std::make_shared<Texture>(std::move(due->Pixels));
        }
    }
    const std::vector<int16_t> samples = film.SoundUntil(showing.time + kSoundLead);
    if (showing.sound) {
        showing.sound->Samples.insert(showing.sound->Samples.end(), samples.begin(), samples.end());
        showing.sound->Finished = film.Ended();
    }
    // The last picture stays for as long as the film says it lasts.
    const double end = std::max(film.Length(), showing.lastPictureTime + kFrameSeconds);
    if (film.Ended() && !film.PeekPictureTime() && showing.time >= end) End(film.Failure());
}

// `showing_` is emptied first, so Holding is already false during the rest. The state itself dies
// as this returns, and with it any reference a caller took from `showing_`. An empty failure means
// played out or stopped; a filled one is logged before it is moved to the caller.
void FullScreenMovie::End(std::string failure) {
    std::unique_ptr<Showing> showing = std::move(showing_);
    if (showing->voice) AudioSystem::Current().StopQueue(showing->voice);
    if (!failure.empty()) Log::Warning("A film was not played: {}", failure);
    showing->seen->failure = std::move(failure);
    showing->seen->ended = true;
    World::Current().SetHeld(false);
}

void FullScreenMovie::DrawOverlay(OverlayQueue& queue) {
    // The black is drawn while a film is still being fetched as well, so the held game does not
    // show through before the first picture.
    if (!showing_) return;
    const Vec2 screen(Screen::Width(), Screen::Height());
    TriangleBatch black;
    black.AddRect(Rect::Between(Vec2(0), screen), Rect::Between(Vec2(0), Vec2(1)), Color::Black());
    queue.Add(black, kOverlayOrder);
    if (!showing_->picture) return;
    TriangleBatch picture;
    picture.Picture = showing_->picture;
    picture.Clip = Rect::Between(Vec2(0), screen);
    picture.AddRect(Placed(showing_->scaling, showing_->filmSize, screen), Rect::Between(Vec2(0), Vec2(1)),
                    Color::White());
    queue.Add(picture, kOverlayOrder + 1);
}

}  // namespace hoplark
