/*
 * Builds a table from the values of the Merrowish enum to the clips that bear their names,
 * ignoring case. It is filled when the singleton is created, and a phrase without a clip ends the
 * gathering with a logged error.
 */
#include "core/audio/speech/MerrowishDictionary.h"

#include "platform/EnumNames.h"
#include "platform/Strings.h"

namespace hoplark {

void MerrowishDictionary::Describe(Schema<MerrowishDictionary>& type) {
    type.Base<SingletonBehaviour>().Field("MerrowishClips", &MerrowishDictionary::MerrowishClips);
}

void MerrowishDictionary::OnCreate() {
    SingletonBehaviour::OnCreate();
    std::string report;
    if (IsInstance() && !GatherPhonemes(report)) DebugLogError("Failed to gather all Merrowish Phonemes: " + report);
}

bool MerrowishDictionary::GatherPhonemes(std::string& report) {
    _dict.clear();
    // Walks the numbers from 0 up to and including the last named value, so the enum is expected
    // to have no gaps.
    for (int number = 0; number <= kLastNamedValue<Merrowish>; ++number) {
        const auto phrase = static_cast<Merrowish>(number);
        const std::string name(EnumName(phrase));
        // Empty entries are passed over, and the first of several clips with the same name wins.
        const auto clip = std::ranges::find_if(MerrowishClips, [&](const auto& candidate) {
            return candidate && Strings::EqualIgnoringCase(candidate->Name, name);
        });
        // A failure leaves the phrases found so far in `_dict`; the next call clears them and
        // starts over.
        if (clip == MerrowishClips.end()) {
            report = "Could not find <" + name + "> AudioClip.  Please make sure it is added to the list of Phonemes.";
            return false;
        }
        _dict[phrase] = *clip;
    }
    DebugLog(fmt::format("Found {} Merrowish Phonemes", _dict.size()));
    return true;
}

}  // namespace hoplark
