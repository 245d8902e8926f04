/*
 * Builds an animation clip from its content document and reports faults at the value that caused
 * them. Load reads the length and looping first, since the tracks and events are read against
 * them. Each keyed property becomes a track with a curve, its value type found by name or through
 * the type registry, and each event gets its time as a share of the length.
 */
#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

using Kind = AnimatedProperty::Kind;
using Track = AnimationClip::Track;

/// Fills in what a track's name says it keys, and returns the type of its values.
const ValueType& ReadProperty(const std::string& name, Track& track) {
    // "turn.y" splits into the head "turn" and the tail "y"; a name without a dot is all head, and
    // its tail is empty.
    const size_t dot = name.find('.');
    const std::string head = name.substr(0, dot);
    const std::string tail = dot == std::string::npos ? "" : name.substr(dot + 1);
    AnimatedProperty& property = track.property;

    if (name == "active") {
        property.kind = Kind::Active;
        return kValueType<bool>;
    }
    // "at" and "move" both key the position, but the keys of "move" are offsets from the rest
    // pose.
    if (head == "at" || head == "move" || head == "turn" || head == "scale") {
        property.kind = head == "turn" ? Kind::Rotation : head == "scale" ? Kind::Scale : Kind::Position;
        track.relative = head == "move";
        if (tail.empty()) return kValueType<Vec3>;
        if (tail != "x" && tail != "y" && tail != "z") track.source.Fail(fmt::format("unknown axis '{}'", tail));
        // The letters are consecutive, so x, y and z become 0, 1 and 2.
        track.axis = tail[0] - 'x';
        return kValueType<float>;
    }
    const TypeInfo* type = TypeRegistry::Current().FindKindOf(head);
    if (!type) track.source.Fail(fmt::format("unknown component '{}'", head));
    const auto field = type->FindField(tail);
    if (!field) track.source.Fail(fmt::format("unknown field '{}' of {}", tail, head));
    // ReadTrack has already set the path, so it is carried over when the rest of the property is
    // replaced.
    property = {property.path, Kind::Field, head, tail};
    return *field->type;
}

Track ReadTrack(const AnimationClip& clip, const std::string& path, const Value::Member& keyed, Ease ease) {
    Track track{.source = keyed.value};
    track.optional = path.ends_with('?');
    // The flag counts as 1 when set, which cuts off the question mark: "Arm?" becomes "Arm".
    track.property.path = path.substr(0, path.size() - track.optional);
    const ValueType& type = ReadProperty(keyed.key, track);
    track.jumps = type.numbers == 0;

    std::vector<Curve::Key> keys = Curve::ReadKeys(keyed.value, clip.length, ease);
    // The type is known only at run time, so each key is read into this one untyped value and its
    // numbers are copied from there into the key.
    const std::shared_ptr<void> scratch = type.create();
    for (Curve::Key& key : keys) {
        // Values without numbers cannot be blended; their keys keep just the source.
        if (track.jumps) continue;
        type.read(key.source, scratch.get(), {});
        type.getNumbers(scratch.get(), &key.value.x);
    }
    track.curve = Curve(std::move(keys), clip.loops && !track.jumps ? clip.length : 0);
    return track;
}

AnimationClip::Event ReadEvent(const Value& event, float length) {
    AnimationClip::Event read;
    // In a clip of length 2, a clip time of 0.5 is stored as 0.25. Both ends, 0 and 1, are
    // allowed.
    read.time = ReadClipTime(event.Require("at"), length) / length;
    if (read.time < 0 || read.time > 1) event.Fail("the event lies outside the clip");
    read.optional = Read<bool>(event["optional"]);
    read.call = event.Without("at").Without("optional");
    read.call.AllowOnly({"on", "call", "set", "with"});
    // A call without a dot, and without "on" or "set", is a message to the animator's node;
    // anything else is a binding. An event that has neither "on" nor "set" must have "call".
    read.isMessage = !event["on"] && !event["set"] && !Strings::Contains(event.Require("call").Text(), ".");
    return read;
}

}  // namespace

Asset<AnimationClip> AnimationClip::Load(const Value& source) {
    const Value document = Content::Current().Resolve(source, "animations", "clip");
    document.AllowOnly({"length", "loop", "ease", "travel", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->length = document.Require("length").Float();
    if (clip->length <= 0) document["length"].Fail("a clip must last some time");
    clip->loops = Read<bool>(document["loop"]);
    clip->travel = Read<Vec3>(document["travel"]);

    for (const Value& tracks : document["tracks"].OneOrMany()) {
        for (const auto& [path, properties] : tracks.Members()) {
            // An ease given beside a node's properties overrides the clip's own for that group. It
            // shares the object with the keyed properties, so the loop below passes over it.
            const Ease ease = Read<Ease>(properties["ease"], Read<Ease>(document["ease"]));
            for (const Value::Member& keyed : properties.Members()) {
                if (keyed.key != "ease") clip->tracks.push_back(ReadTrack(*clip, path, keyed, ease));
            }
        }
    }
    for (const Value& event : document["events"].OneOrMany()) clip->events.push_back(ReadEvent(event, clip->length));
    // Stable, so that events at the same time keep their order in the document.
    std::ranges::stable_sort(clip->events, {}, &Event::time);
    return clip;
}

}  // namespace hoplark
