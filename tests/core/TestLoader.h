#pragma once

#include <string>

#include "core/scenes/FirstSceneLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

/// Stands in for the loading screen, and keeps the scene that it is sent to.
class TestLoader : public Component, public FirstSceneLoader {
public:
    std::string scene = "Lobby";
    static void Describe(Schema<TestLoader>& type) { (void)type; }
    void SetSceneToLoad(std::string next) override { scene = std::move(next); }
};

}  // namespace hoplark
