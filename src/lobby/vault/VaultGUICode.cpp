/*
 * Turns a gift's code into a link and the link into a QR picture, then puts the picture on the
 * panel under the message for a coupon or for another kind of gift. ShowCode does this afresh on
 * each call and ends by playing the opening animation on the parent node's animator. Pressing the
 * close button synchronizes the gift client that OnStart fetched.
 */
#include "lobby/vault/VaultGUICode.h"

#include "economy/gifts/GiftClient.h"
#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "platform/InstallationSettings.h"
#include "platform/QrCode.h"

namespace hoplark {
namespace {

constexpr std::string_view kOpen = "ExtraPanelOpen";
constexpr std::string_view kSecure = "https://";
constexpr Pixel kDark{0, 0, 0, 255};
constexpr Pixel kLight{255, 255, 255, 255};

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void VaultGUICode::Describe(Schema<VaultGUICode>& type) {
    type.Base<DebugBehaviour>()
        .Field("closeButton", &VaultGUICode::closeButton)
        .Field("qrTexture", &VaultGUICode::qrTexture)
        .Field("couponMessage", &VaultGUICode::couponMessage)
        .Field("tradeMessage", &VaultGUICode::tradeMessage)
        .Action("ShowCode", &VaultGUICode::ShowCode);
}

std::string VaultGUICode::GiftLink(const std::string& code) {
    std::string prefix;
    for (const std::string& link : InstallationSettings::Current().Words("hostnamesGift")) {
        if (link.starts_with(kSecure)) {
            prefix = link;
            break;
        }
    }
    return prefix + "/?code=" + code;
}

void VaultGUICode::OnStart() {
    giftClient = GiftClient::Instance();
    // A code that was shown may have been taken by another player meanwhile.
    if (closeButton) {
        closeButton->OnClick.Connect(*this, [this] {
            if (giftClient) giftClient->Synchronize();
        });
    }
}

void VaultGUICode::ShowCode(const std::string& code, bool coupon) {
    Show(couponMessage, coupon);
    Show(tradeMessage, !coupon);
    // The link holds the code, which is as good as the gift: it goes into the picture and nowhere else.
    const std::optional<QrCode> qr = QrCode::Encode(GiftLink(code), kPictureSide);
    // The messages are already switched by now, but the earlier picture stays and the panel is not
    // opened.
    if (!qr) return DebugLogError("the gift's link does not fit in a QR code");
    if (qrTexture) {
        auto texture = std::make_shared<Texture>(qr->ToBitmap(kQuietZone, kDark, kLight));
        // Sharp edges between the modules must survive scaling, as blurred ones are harder to
        // scan.
        texture->Filter = TextureFilter::Blocky;
        texture->Name = "Gift code";
        qrTexture->Picture = std::move(texture);
    }
    const Ref<Node> parent = Owner().Parent();
    if (const Ref<Animator> animator = parent ? parent->Get<Animator>() : Ref<Animator>()) animator->Play(kOpen);
}

}  // namespace hoplark
