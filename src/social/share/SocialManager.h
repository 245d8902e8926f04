#pragma once

#include <string>

#include "core/singletons/SceneSingleton.h"

namespace hoplark {

/// The share step of photos and screenshots: hands a file of the data folder to the system's share sheet together
/// with the game's hashtag. What the player then does with it is not told back.
class SocialManager : public SceneSingleton<SocialManager> {
public:
    static constexpr const char* kShareText = "#HoplarkGame";

    static void Describe(Schema<SocialManager>& type);

    bool PersistBetweenScenes() const override { return false; }

    /// `screenshotName` is a path inside the data folder.
    void Share(const std::string& screenshotName);
};

}  // namespace hoplark
