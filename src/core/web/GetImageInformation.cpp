/*
 * Once a frame, copies chosen properties of a parent image onto the image of its own node, but
 * only where the parent's value differs from the one copied last. The flags decide which
 * properties take part. The comparison is with the remembered values and not with the node's
 * image, so a change made directly to that image stays until the parent changes again.
 */
#include "core/web/GetImageInformation.h"

#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {

void GetImageInformation::Describe(Schema<GetImageInformation>& type) {
    type.Field("ParentImage", &GetImageInformation::ParentImage)
        .Field("GetSourceImage", &GetImageInformation::GetSourceImage)
        .Field("GetColor", &GetImageInformation::GetColor)
        .Field("GetAlpha", &GetImageInformation::GetAlpha)
        .Field("GetMaterial", &GetImageInformation::GetMaterial)
        .Field("GetEnabled", &GetImageInformation::GetEnabled)
        .Field("GetLog", &GetImageInformation::GetLog);
}

void GetImageInformation::OnStart() {
    thisImage = Owner().Get<Image>();
}

void GetImageInformation::OnFrame() {
    if (!ParentImage) return;
    const Image& parent = *ParentImage;
    // A parent without a picture is passed over, so the node keeps the last one.
    if (GetSourceImage && parent.Picture && parent.Picture != setSprite) {
        thisImage->Picture = setSprite = parent.Picture;
        Note("setSourceImage");
    }
    // `setMaterial` starts empty and so differs from every look, which makes the first copy
    // certain.
    if (const SlabStyle& look = parent; GetMaterial && look != setMaterial) {
        static_cast<SlabStyle&>(*thisImage) = setMaterial.emplace(look);
        Note("setMaterial");
    }
    if (GetColor && parent.Tint != setColor) CopyColor(parent.Tint);
    if (!GetColor && GetAlpha && parent.Tint.a != setAlpha) {
        thisImage->Tint.a = setAlpha = parent.Tint.a;
        Note("setAlpha");
    }
    if (GetEnabled && parent.IsEnabled() != setEnabled) {
        setEnabled = parent.IsEnabled();
        thisImage->SetEnabled(setEnabled);
        Note("setEnabled");
    }
}

void GetImageInformation::CopyColor(Color parent) {
    setColor = parent;
    // Without `GetAlpha` the image keeps its own alpha: a parent tint of alpha 0.2 over an image
    // at 0.8 gives the parent's colour at 0.8.
    setAlpha = GetAlpha ? parent.a : thisImage->Tint.a;
    thisImage->Tint = parent.WithAlpha(setAlpha);
    Note(GetAlpha ? "setColor and setAlpha" : "setColor");
}

void GetImageInformation::Note(std::string_view step) const {
    if (GetLog) Log::Write(Log::Level::Info, step);
}

}  // namespace hoplark
