/*
 * Waits for the localizer to have a current park, then writes the filled text to the label on the
 * same node. Fill does the replacing and depends on nothing but its arguments.
 */
#include "lobby/parks/LocalizedText.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/Strings.h"

namespace hoplark {

void LocalizedText::Describe(Schema<LocalizedText>& type) {
    type.Base<DebugBehaviour>().Field("text", &LocalizedText::text).Field("toUpperCase", &LocalizedText::toUpperCase);
}

void LocalizedText::OnEnable() {
    Start(FillOnceKnown());
}

std::string LocalizedText::Fill(std::string text, const HoplarkLocation& park, bool hasHomeBase, bool toUpperCase) {
    const std::pair<std::string_view, const std::string*> placeholders[] = {
        {"@Location", &park.name}, {"@Town", &park.town}, {"@Address", &park.addressLine}, {"@Phone", &park.phone}};
    text = Strings::Replace(text, "\\n", "\n");
    // In one pass, so that a park's own text is never taken for a placeholder.
    std::string filled;
    for (size_t at = 0; at < text.size();) {
        // The first entry that matches wins, so a placeholder that begins with another's name
        // would have to stand before it. Matching is case-sensitive: "@town" stays as written.
        const auto placeholder = std::ranges::find_if(placeholders, [&](const auto& entry) {
            return std::string_view(text).substr(at).starts_with(entry.first);
        });
        if (placeholder == std::end(placeholders)) {
            filled += text[at++];
            continue;
        }
        // Without a home park the placeholder is still consumed, so "Visit @Town!" becomes "Visit
        // !". Capitals apply to the park's values, not to the text around them.
        if (hasHomeBase) filled += toUpperCase ? Strings::Upper(*placeholder->second) : *placeholder->second;
        at += placeholder->first.size();
    }
    return filled;
}

Routine LocalizedText::FillOnceKnown() {
    if (done || !HoplarkLocalizer::Instance()) co_return;
    co_await Until([] { return !HoplarkLocalizer::Instance() || HoplarkLocalizer::Instance()->FoundLocalHoplark(); });
    const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance();
    if (!localizer) co_return;
    const std::string filled = Fill(text, *localizer->GetNearbyHoplark(), localizer->HasHomeBase(), toUpperCase);
    if (const Ref<Label> label = Owner().Get<Label>()) label->Text = filled;
    // Later enabling leaves the text as it is, even if the park has changed. The early returns
    // above leave this false, so the next enabling tries again.
    done = true;
}

}  // namespace hoplark
