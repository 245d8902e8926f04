#pragma once

namespace hoplark {

/// Implemented by the scene fader, so that a voice holds back while the scene is still covered.
class SceneReveal {
public:
    virtual ~SceneReveal() = default;
    virtual bool isDone() const = 0;
};

}  // namespace hoplark
