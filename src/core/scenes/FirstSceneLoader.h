#pragma once

#include <string>

namespace hoplark {

/// The loading screen, as the services below it steer it: the scene that it opens once it has finished waiting.
class FirstSceneLoader {
public:
    virtual void SetSceneToLoad(std::string scene) = 0;

protected:
    ~FirstSceneLoader() = default;
};

}  // namespace hoplark
