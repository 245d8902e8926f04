/*
 * Asks the shared customizer to dress a character, either in a look from the scene or in the
 * player's own. Both routines wait until the customizer can serve them, and stop waiting if there
 * is none.
 */
#include "avatar/dressing/CustomizeCharacter.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr float kLayerUpdateDelay = 1.666f;

Ref<CharacterCustomizer> Customizer() {
    return CharacterCustomizer::Instance();
}

}  // namespace

void CustomizeCharacter::Describe(Schema<CustomizeCharacter>& type) {
    type.Field("customizationXML", &CustomizeCharacter::customizationXML)
        .Field("characterRoot", &CustomizeCharacter::characterRoot)
        .Field("set", &CustomizeCharacter::set)
        .Action("UpdateWearableLayers", &CustomizeCharacter::UpdateWearableLayers);
}

Routine CustomizeCharacter::Dress() {
    co_await Until([] { return !Customizer() || Customizer()->IsReady(); });
    if (!characterRoot) characterRoot = Owner();
    if (Customizer()) {
        // XML is parsed only while the set has no bodywear, so a set changed by other code
        // survives DressAgain.
        if (!set.bodywear) ReadLook();
        Customizer()->RequestCustomization(set, characterRoot);
    }
    // This goes by the clock, not by the end of the request, and happens even without a
    // customizer.
    CallAfter(kLayerUpdateDelay, [this] { UpdateWearableLayers(); });
}

void CustomizeCharacter::ReadLook() {
    // Bad XML is logged and not passed on, so the request still goes out with whatever the set
    // holds.
    try {
        set.FromXML(customizationXML);
    } catch (const std::invalid_argument& error) {
        Log::Error("Error in CustomizeCharacter customizationXML for '{}'", Owner().Name());
        Log::Error("{}", error.what());
    }
}

void CustomizeCharacter::UpdateWearableLayers() {
    for (const Ref<MeshRenderer>& renderer : Owner().FindAll<MeshRenderer>())
        renderer->Owner().SetLayer(Owner().Layer());
}

void LoadPlayerCustomization::Describe(Schema<LoadPlayerCustomization>& type) {
    type.Field("characterRoot", &LoadPlayerCustomization::characterRoot);
}

Routine LoadPlayerCustomization::Dress() {
    if (!characterRoot) characterRoot = Owner();
    co_await Until([] { return !Customizer() || Customizer()->HasPlayerLook(); });
    if (Customizer()) Customizer()->RequestCustomization(Customizer()->playerCustomization, characterRoot);
}

}  // namespace hoplark
