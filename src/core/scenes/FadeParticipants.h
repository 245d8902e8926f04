#pragma once

// What the fader needs of the components above it, without knowing their classes.
namespace hoplark {

/// A component that takes some frames to get its part of a scene ready, behind the fader's cover.
class SlowScenePart {
public:
    enum class Kind { CourtBuilder, CharacterCustomizer, Playlist, SeasonalLobby };

    virtual Kind PartKind() const = 0;
    virtual bool IsPartReady() const = 0;

protected:
    ~SlowScenePart() = default;
};

/// The lobby's flow, which begins when the fader begins to reveal it.
class RevealedLobby {
public:
    virtual void SceneFadeIsDone() = 0;

protected:
    ~RevealedLobby() = default;
};

}  // namespace hoplark
