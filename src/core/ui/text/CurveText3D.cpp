/*
 * Builds a curved text from copies of one template letter, each turned and placed on a circle
 * about the node. `OnStart` hides the template, and `SetText` replaces the whole set of copies
 * held in `FontsElements`. A linked text is updated first, through its own `SetText`.
 */
#include "core/ui/text/CurveText3D.h"

#include <cmath>

#include "engine/scene/types/Schema.h"
#include "engine/ui/text/WorldText.h"

namespace hoplark {

void CurveText3D::cAdvanded::Describe(Schema<cAdvanded>& type) {
    type.Field("AddRotation", &cAdvanded::AddRotation)
        .Field("TriggerOtherCurveText", &cAdvanded::TriggerOtherCurveText);
}

void CurveText3D::Describe(Schema<CurveText3D>& type) {
    type.Field("DisplayName", &CurveText3D::DisplayName)
        .Field("Spacing", &CurveText3D::Spacing)
        .Field("DistanceFromPivot", &CurveText3D::DistanceFromPivot)
        .Field("TextObject", &CurveText3D::TextObject)
        .Field("Advanced", &CurveText3D::Advanced)
        .Field("UpdateText", &CurveText3D::UpdateText)
        .Field("FontsElements", &CurveText3D::FontsElements)
        .Action("SetText", &CurveText3D::SetText);
}

void CurveText3D::OnStart() {
    TextObject->Owner().SetActive(false);
    SetText(DisplayName);
}

void CurveText3D::OnFrame() {
    // Clears the request as it reads it, so one setting rebuilds once. It goes back to
    // `DisplayName`, which `SetText` does not change.
    if (std::exchange(UpdateText, false)) SetText(DisplayName);
}

void CurveText3D::SetText(const std::string& InputText) {
    // If A triggers B and B triggers A, the second call on A returns here. The flag guards only
    // the linked call, and A then builds its own letters.
    if (std::exchange(setting_, true)) return;
    if (Advanced.TriggerOtherCurveText) Advanced.TriggerOtherCurveText->SetText(InputText);
    setting_ = false;

    // Empties the list before the new letters are added. An empty text therefore just removes the
    // old ones.
    for (const Ref<Node>& letter : std::exchange(FontsElements, {})) {
        if (!letter) continue;
        letter->SetActive(false);
        letter->Destroy();
    }
    const std::u32string letters = Strings::Characters(InputText);
    // Centres the text on offset 0: four letters run from -1.5 to 1.5, five from -2 to 2.
    float offset = (1 - static_cast<float>(letters.size())) / 2;
    for (const char32_t letter : letters) AddLetter(Strings::ToUtf8({&letter, 1}), offset++);
}

void CurveText3D::AddLetter(const std::string& letter, float offset) {
    TextObject->Text = letter;
    const Vec3 centre = Owner().Position();
    const Ref<Node> copy = TextObject->Owner().Copy(centre, kNoRotation);
    copy->SetParent(Owner());

    // The angle runs from the x axis towards z. At yaw 0 the middle letter stands at 90 degrees,
    // along +z, and with a spacing of 15 the place one letter on is at 105.
    const float angle = 90 - Owner().Euler().y + offset * Spacing;
    copy->RotateAround(centre, -kUp, angle + Advanced.AddRotation.y);
    // Only x and z are added here, since the y part already went into the turn above.
    copy->SetLocalEuler(copy->LocalEuler() + Advanced.AddRotation * Vec3(1, 0, 1));
    copy->SetPosition(centre + Vec3(std::cos(Radians(angle)), 0, std::sin(Radians(angle))) * DistanceFromPivot);
    copy->SetName(letter);
    // The template is inactive, so each copy has to be switched on.
    copy->SetActive(true);
    FontsElements.push_back(copy);
}

}  // namespace hoplark
