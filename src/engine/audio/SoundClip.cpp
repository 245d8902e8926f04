/*
 * Turns a sound's name into a clip record, opening the file just long enough to measure it.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/SoundDecoder.h"

namespace hoplark {

Asset<SoundClip> SoundClip::Load(const Value& source) {
    const auto file = Content::Current().Locate("sounds/" + source.Text() + ".ogg");
    if (!file) source.Fail("unknown sound '" + source.Text() + "'");
    const SoundDecoder decoder(*file);
    // A file the decoder cannot open reports length 0, so it fails here too.
    if (decoder.Length() <= 0) source.Fail("the sound '" + source.Text() + "' is empty or damaged");
    return std::make_shared<SoundClip>(SoundClip{file->stem().string(), decoder.Length(), *file});
}

}  // namespace hoplark
