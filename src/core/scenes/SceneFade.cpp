/*
 * Runs a fade that covers the screen and loads a scene, or reveals the scene it is in. The public
 * requests go through Begin, which sets the direction and the starting opacity; OnFrame then moves
 * _currentAlpha to its goal, unless a slow part holds it, and acts on the end of the fade.
 * ApplyOpacity passes the opacity to the volume and the canvas group, while OnGui draws the other
 * kind of cover from the same value. _fadeStart is true while a fade runs and decides which
 * requests are accepted.
 */
#include "core/scenes/SceneFade.h"

#include <algorithm>

#include "core/RunningGame.h"
#include "core/scenes/FadeParticipants.h"
#include "engine/audio/Audio.h"
#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"

namespace hoplark {
namespace {

// Kept as a service of the world, so that GetInstance need not search on each call.
struct CachedFader {
    Ref<SceneFade> instance;
};

}  // namespace

void SceneFade::TransColor::Describe(Schema<TransColor>& type) {
    type.Field("Enabled", &TransColor::Enabled).Field("FadeColor", &TransColor::FadeColor);
}

void SceneFade::TransImage::Describe(Schema<TransImage>& type) {
    type.Field("Enabled", &TransImage::Enabled)
        .Field("TextureFade", &TransImage::TextureFade)
        .Field("ColorFilter", &TransImage::ColorFilter)
        .Field("HasTextureTiling", &TransImage::HasTextureTiling)
        .Field("HasTilingAlpha", &TransImage::HasTilingAlpha)
        .Field("ReverseTilingAlpha", &TransImage::ReverseTilingAlpha)
        .Field("TextureTilling", &TransImage::TextureTilling)
        .Field("UseRotation", &TransImage::UseRotation)
        .Field("Degrees", &TransImage::Degrees)
        .Field("RotationScaleError", &TransImage::RotationScaleError);
}

void SceneFade::cDependentClasses::Describe(Schema<cDependentClasses>& type) {
    type.Field("courtBuilder", &cDependentClasses::courtBuilder)
        .Field("CharacterCustomizer", &cDependentClasses::CharacterCustomizer)
        .Field("youtubePlaylist", &cDependentClasses::youtubePlaylist)
        .Field("seasonalLobby", &cDependentClasses::seasonalLobby);
}

void SceneFade::Describe(Schema<SceneFade>& type) {
    type.Field("useAtStartup", &SceneFade::useAtStartup)
        .Field("TriggerMiniGame", &SceneFade::TriggerMiniGame)
        .Field("TriggerLobby", &SceneFade::TriggerLobby)
        .Field("FadeDir", &SceneFade::FadeDir)
        .Field("DrawDepth", &SceneFade::DrawDepth)
        .Field("Duration", &SceneFade::Duration)
        .Field("ImageTransition", &SceneFade::ImageTransition)
        .Field("ColorTransition", &SceneFade::ColorTransition)
        .Field("DependentClasses", &SceneFade::DependentClasses)
        .Field("triggerAudioType", &SceneFade::triggerAudioType)
        .Field("useCanvasFade", &SceneFade::useCanvasFade)
        .Field("canvasGroup", &SceneFade::canvasGroup)
        .Action("StartFadeIn", &SceneFade::StartFadeIn)
        .Action("StartFadeOut", &SceneFade::StartFadeOut)
        .Action("ReloadScene", &SceneFade::ReloadScene)
        .Action("DisableFade", &SceneFade::DisableFade);
}

void SceneFade::CheckContent(const Value& fields) {
    if (useCanvasFade && !canvasGroup) fields.Fail("'canvasGroup' is missing");
    // A node without a SlowScenePart would never hold the fade, and the reveal would start without
    // waiting, so it is reported here.
    if (DependentClasses.courtBuilder && !CourtBuilder()) fields.Fail("'courtBuilder' has nothing to wait for");
}

void SceneFade::CheckCall(std::string_view action, std::span<const Value> arguments) {
    // An empty name passes, as it asks for a cover without a scene change.
    if (action != "StartFadeIn" || arguments[0].Text().empty() || Scenes::Lookup(arguments[0].Text())) return;
    arguments[0].Fail(fmt::format("unknown scene '{}'", arguments[0].Text()));
}

Ref<SceneFade> SceneFade::GetInstance() {
    Ref<SceneFade>& instance = World::Current().Service<CachedFader>().instance;
    // Searches again whenever the reference is empty; a search that finds nothing is therefore
    // repeated on the next call.
    if (!instance) instance = Scenes::Find<SceneFade>();
    return instance;
}

void SceneFade::OnCreate() {
    if (useAtStartup) StartFadeOut();
}

void SceneFade::StartFadeIn(std::string scene) {
    // A cover may take over from a running reveal, but not from another cover, whose scene stays
    // the one to load.
    if (!_fadeStart || FadeDir == FadeInOut::FadeOut) Begin(FadeInOut::FadeIn, std::move(scene));
}

void SceneFade::StartFadeOut() {
    if (!_fadeStart) Begin(FadeInOut::FadeOut, "");
}

void SceneFade::ReloadScene() {
    if (!_fadeStart) Begin(FadeInOut::FadeIn, Scenes::Active().Name());
}

void SceneFade::DisableFade(bool AndDestroy) {
    // Stops OnGui from drawing; Begin sets the flag again, so a later fade shows its cover.
    _enabled = false;
    if (AndDestroy) Owner().Destroy();
}

void SceneFade::Begin(FadeInOut direction, std::string scene) {
    _toScene = std::move(scene);
    FadeDir = direction;
    _currentAlpha = direction == FadeInOut::FadeIn ? 0 : 1;
    _enabled = _fadeStart = true;
    Time::SetScale(1);
    // Applied at once because OnFrame returns early while the fade is held; a reveal that has to
    // wait would otherwise leave the volume and the canvas group at their former values.
    ApplyOpacity();
}

void SceneFade::OnFrame() {
    // A slow part holds a fade in either direction, and the opacity and the start notices wait
    // with it.
    if (!(_enabled || finishedLoadingLevel) || !_fadeStart || IsHeld()) return;
    GiveStartNotices();

    const bool covering = FadeDir == FadeInOut::FadeIn;
    const float goal = covering ? 1 : 0;
    // With a Duration of 2.5, a frame of 0.05 seconds moves the opacity by 0.02, so a fade takes
    // about 50 frames. A Duration of 0 gives a step of 1 and ends the fade in one frame.
    _currentAlpha = MoveTowards(_currentAlpha, goal, Duration > 0 ? Time::Delta() / Duration : 1);
    ApplyOpacity();
    // The exact comparison relies on MoveTowards returning the goal itself on arrival, not a value
    // close to it.
    if (_currentAlpha != goal) return;

    _fadeStart = false;
    if (!covering) {
        // Makes isDone() true. A finished cover never sets None, so only a reveal counts as done.
        FadeDir = FadeInOut::None;
    } else if (!_toScene.empty()) {
        FadeDir = FadeInOut::FadeOut;
        // _fadeStart is already false by now, so this frame number is what lets OnGui draw the
        // cover once more.
        leavingInFrame_ = Time::Frame();
        Scenes::Load(_toScene);
    }
}

SlowScenePart* SceneFade::CourtBuilder() const {
    if (!DependentClasses.courtBuilder) return nullptr;
    for (const Ref<Component>& component : DependentClasses.courtBuilder->GetAll()) {
        if (auto* part = component->As<SlowScenePart>()) return part;
    }
    return nullptr;
}

// The court is awaited through its own node, the other kinds through all live parts and a flag for
// each. With the default flags an unready CharacterCustomizer holds the fade, but an unready
// Playlist does not.
bool SceneFade::IsHeld() const {
    if (const SlowScenePart* court = CourtBuilder(); court && !court->IsPartReady()) return true;
    return std::ranges::any_of(World::Current().Live<SlowScenePart>(), [this](const SlowScenePart* part) {
        using enum SlowScenePart::Kind;
        const SlowScenePart::Kind kind = part->PartKind();
        const bool awaited = (kind == CharacterCustomizer && DependentClasses.CharacterCustomizer) ||
                             (kind == Playlist && DependentClasses.youtubePlaylist) ||
                             (kind == SeasonalLobby && DependentClasses.seasonalLobby);
        return awaited && !part->IsPartReady();
    });
}

// Called on each frame of a fade that is not held, before the opacity moves. A game or lobby that
// is not there yet is looked for again in the next frame, and the Triggered flags keep a notice
// from being repeated.
void SceneFade::GiveStartNotices() {
    if (RunningGame* game = TriggerMiniGame && !TriggeredMiniGame ? RunningGameRef().Find() : nullptr) {
        TriggeredMiniGame = true;
        game->SceneFadeIsDone();
    }
    if (!TriggerLobby || TriggeredLobby) return;
    for (RevealedLobby* lobby : World::Current().Live<RevealedLobby>()) {
        // Set inside the loop, so it stays false while there is no lobby. The flag is tested only
        // before the loop, so all live lobbies are told in the same pass.
        TriggeredLobby = true;
        lobby->SceneFadeIsDone();
    }
}

void SceneFade::ApplyOpacity() {
    // At an opacity of 0.25 the volume is 0.75. With none it is set to full each time, whatever
    // the cover does.
    Audio::SetVolume(triggerAudioType == eAudioType::none ? 1 : 1 - _currentAlpha);
    // A group that is not the cover is kept clear, so that it does not hide the screen as well.
    if (canvasGroup) canvasGroup->Opacity = useCanvasFade ? _currentAlpha : 0;
}

void SceneFade::OnGui() {
    // The cover stays for the frame in which it closes, or the old scene would flash once before it goes.
    if (!_enabled || useCanvasFade || !(_fadeStart || leavingInFrame_ == Time::Frame())) return;
    const Gui::Scope scope;
    Gui::SetDepth(DrawDepth);
    if (ColorTransition.Enabled) {
        // One pixel, made on first use, is recoloured for each draw and stretched over the screen.
        if (!_fadeColor) _fadeColor = std::make_shared<Texture>(Bitmap(1, 1));
        _fadeColor->SetPixel(0, 0, ColorTransition.FadeColor.WithAlpha(_currentAlpha));
        Gui::DrawTexture(Rect::Between(Vec2(0), Screen::Size()), _fadeColor);
    }
    // Drawn after the colour, so the picture lies on top of it.
    if (ImageTransition.Enabled && ImageTransition.TextureFade) DrawImage();
}

void SceneFade::DrawImage() {
    const TransImage& image = ImageTransition;
    // Taken once, so a later change of TextureFade has no effect after the first draw.
    if (!_fadeTexture) _fadeTexture = image.TextureFade;
    // The tiled uv below reaches outside 0 to 1 and needs a texture that repeats.
    _fadeTexture->Wrap = TextureWrap::Repeat;
    Gui::SetTint(image.ColorFilter.WithAlpha(_currentAlpha));

    const Vec2 centre = Screen::Size() / 2.f;
    const Vec2 size = Screen::Size() * (image.UseRotation ? image.RotationScaleError : 1);
    // The angle follows the opacity: with 360 Degrees the image has made half a turn at 0.5 and a
    // whole one when the screen is covered.
    if (image.UseRotation) Gui::RotateAround(image.Degrees * _currentAlpha, centre);

    Rect uv{0, 0, 1, 1};
    if (image.HasTextureTiling) {
        // With both tiling flags set, an opacity of 0.25 gives a share of 0.75. For a size 2880
        // wide, a texture 480 wide and a TextureTilling of 5, that makes 6 * 3.75 = 22.5 tiles
        // across. The share falls to 0 at full cover, so the tiles grow as the screen closes.
        const float share = !image.HasTilingAlpha ? 1 : image.ReverseTilingAlpha ? 1 - _currentAlpha : _currentAlpha;
        const Vec2 tiles = size / _fadeTexture->Size() * (image.TextureTilling * share);
        const Vec2 middle = glm::fract(size);  // the picture repeats, so whole turns make no difference
        // Spreads the tiles evenly to both sides of the middle, so that they grow and shrink about
        // the centre of the image and not from a corner.
        uv = Rect::Between(middle - tiles / 2.f, middle + tiles / 2.f);
    }
    Gui::DrawTexture(Rect::Between(centre - size / 2.f, centre + size / 2.f), _fadeTexture, uv);
}

}  // namespace hoplark
