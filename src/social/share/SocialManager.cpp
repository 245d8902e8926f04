/*
 * Passes a file name and the game's hashtag to the system's share sheet; the full path is built
 * for the log line alone.
 */
#include "social/share/SocialManager.h"

#include "platform/Platform.h"
#include "platform/ShareSheet.h"

namespace hoplark {

void SocialManager::Describe(Schema<SocialManager>& type) {
    type.Base<DebugBehaviour>().Action("Share", &SocialManager::Share);
}

void SocialManager::Share(const std::string& screenshotName) {
    const std::filesystem::path path = Platform::Current().data.Path() / screenshotName;
    DebugLog("Sharing" + path.string());
    ShareSheet::Current().Share(screenshotName, kShareText);
}

}  // namespace hoplark
