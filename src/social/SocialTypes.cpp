/*
 * Registers the component types of the social features with the TypeRegistry, in one function that
 * keeps nothing itself.
 */
#include "social/SocialTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "social/TwitterAPI.h"
#include "social/TwitterTest.h"
#include "social/ar/ARInteraction.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/AugmentedAvatarManager.h"
#include "social/ar/targets/MakeTargets.h"
#include "social/ar/targets/TargetPlacer.h"
#include "social/friends/FriendsClient.h"
#include "social/friends/MssageReceiver.h"
#include "social/highfive/HighFiveHandler.h"
#include "social/highfive/HighFiveHandler_Connector.h"
#include "social/pagefeed/FacebookFeed.h"
#include "social/pagefeed/FacebookURL.h"
#include "social/qr/QRScanner.h"
#include "social/qr/QRScannerGUI.h"
#include "social/recorder/RecorderHandler.h"
#include "social/share/EmailBugReport.h"
#include "social/share/ShareMoment.h"
#include "social/share/SocialManager.h"
#include "social/signin/GoogleSignIn.h"
#include "social/videos/YoutubePlayListPlay.h"
#include "social/videos/youtubePlayListUpdate.h"

namespace hoplark {

// A new social component needs its header included above and its type in one of these calls, or
// content cannot name it through this function. Add takes several types at once, and the groups
// follow the folders of the headers: those under ar/targets, for example, share one call. Class
// names are used exactly as declared, including MssageReceiver and the small first letter of
// youtubePlayListUpdate.
void RegisterSocialTypes(TypeRegistry& types) {
    types.Add<TwitterAPI, TwitterTest>();
    types.Add<HighFiveHandler, HighFiveHandler_Connector>();
    types.Add<GoogleSignIn>();
    types.Add<FriendsClient, MssageReceiver>();
    types.Add<FacebookFeed, FacebookURL>();
    types.Add<QRScanner, QRScannerGUI>();
    types.Add<ARInteraction>();
    types.Add<MakeTargets, TargetPlacer, AugmentedAvatar, AugmentedAvatarManager>();
    types.Add<ShareMoment, SocialManager, EmailBugReport>();
    types.Add<RecorderHandler>();
    types.Add<YoutubePlayListPlay, youtubePlayListUpdate>();
}

}  // namespace hoplark
