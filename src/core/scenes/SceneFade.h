#pragma once

#include <string>

#include "engine/content/Content.h"
#include "engine/scene/Component.h"

namespace hoplark {

class SlowScenePart;
class Texture;
class UiGroup;

/// Covers the screen before a scene change, and reveals the new scene once its slow parts are ready. Each scene has
/// one.
class SceneFade : public Component {
public:
    enum class FadeInOut {
        FadeIn,   ///< covering
        FadeOut,  ///< revealing
        None,     ///< a reveal has finished
    };

    /// How the overall volume follows the cover.
    enum class eAudioType { audioListener, soundPoolManager, none };

    struct TransColor {
        bool Enabled = false;
        Color FadeColor = Color::Black();

        static void Describe(Schema<TransColor>& type);
    };

    struct TransImage {
        bool Enabled = false;
        Asset<Texture> TextureFade;
        Color ColorFilter = Color::White();
        bool HasTextureTiling = true;
        bool HasTilingAlpha = true;  ///< the tiles grow or shrink with the opacity
        bool ReverseTilingAlpha = true;
        float TextureTilling = 5;
        bool UseRotation = true;
        float Degrees = 360;  ///< turned by the time the screen is covered
        float RotationScaleError =
            1.5f;  ///< how much larger than the screen the image is, so that its corners stay out

        static void Describe(Schema<TransImage>& type);
    };

    /// What the fader waits for.
    struct cDependentClasses {
        Ref<Node> courtBuilder;  ///< a node with a `SlowScenePart`
        bool CharacterCustomizer = true;
        bool youtubePlaylist = false;
        bool seasonalLobby = false;

        static void Describe(Schema<cDependentClasses>& type);
    };

    bool useAtStartup = true;  ///< reveal when the scene starts
    bool TriggerMiniGame = false;
    bool TriggerLobby = false;
    bool TriggeredMiniGame = false;
    bool TriggeredLobby = false;
    FadeInOut FadeDir = FadeInOut::FadeIn;
    int DrawDepth = -1000;
    float Duration = 2.5f;  ///< seconds
    TransImage ImageTransition;
    TransColor ColorTransition;
    cDependentClasses DependentClasses;
    eAudioType triggerAudioType = eAudioType::audioListener;
    bool useCanvasFade = false;  ///< the cover is `canvasGroup`, not a colour and an image
    Ref<UiGroup> canvasGroup;
    bool finishedLoadingLevel = false;

    static void Describe(Schema<SceneFade>& type);
    /// Empty when no loaded scene has one.
    static Ref<SceneFade> GetInstance();

    /// Covers the screen, then loads the scene if one is named. The first of several requests wins.
    void StartFadeIn(std::string scene);
    /// These two are ignored while any fade runs.
    void StartFadeOut();
    void ReloadScene();
    void DisableFade(bool AndDestroy);

    bool isDone() const { return FadeDir == FadeInOut::None; }
    /// From 0, clear, to 1, covered.
    float CurrentAlpha() const { return _currentAlpha; }

    void OnCreate() override;
    void OnSceneLoaded(const Scene&) override { finishedLoadingLevel = true; }
    void OnFrame() override;
    void OnGui() override;
    void CheckContent(const Value& fields) override;
    void CheckCall(std::string_view action, std::span<const Value> arguments) override;

private:
    void Begin(FadeInOut direction, std::string scene);
    SlowScenePart* CourtBuilder() const;
    bool IsHeld() const;
    void GiveStartNotices();
    /// To the volume and the UI group.
    void ApplyOpacity();
    void DrawImage();

    bool _enabled = false;
    bool _fadeStart = false;
    Asset<Texture> _fadeTexture;
    Asset<Texture> _fadeColor;
    std::string _toScene;
    float _currentAlpha = 0;
    int64_t leavingInFrame_ = -1;
};

}  // namespace hoplark
