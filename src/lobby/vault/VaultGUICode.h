#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Button;
class GiftClient;
class Image;

/// The panel that shows a gift's code as a QR picture: a coupon for the park's desk to scan, any other gift for another
/// player to take with the game's QR screen.
class VaultGUICode : public DebugBehaviour {
public:
    /// Modules of light round the code, which a reader needs to find it.
    static constexpr int kQuietZone = 4;
    /// Elements along the side of the writer's picture, before the quiet zone is laid round it.
    static constexpr int kPictureSide = 256;

    Ref<Button> closeButton;
    Ref<Image> qrTexture;  ///< on a white backing of its own
    Ref<Node> couponMessage, tradeMessage;

    static void Describe(Schema<VaultGUICode>& type);

    /// The link that the QR screen takes a gift from: the first secure prefix of the setting hostnamesGift, "/?code="
    /// and the code.
    static std::string GiftLink(const std::string& code);

    void ShowCode(const std::string& code, bool coupon);

    void OnStart() override;

private:
    Ref<GiftClient> giftClient;
};

}  // namespace hoplark
