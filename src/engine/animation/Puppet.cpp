/*
 * Connects a controller's properties to the nodes and component fields they move. Bind makes one
 * strand for each property and records its value at rest; the same index then finds the property,
 * its strand and its slot in a pose. Sample lays clips into a pose that starts from the rest pose,
 * Blend mixes poses, and Apply writes the result out. Each strand remembers what it wrote last, so
 * that values no longer keyed return to rest. FinishPose comes after Apply.
 */
#include "engine/animation/Puppet.h"

#include <algorithm>

#include "engine/scene/types/TypeInfo.h"

namespace hoplark {
namespace {

using Kind = AnimatedProperty::Kind;

constexpr unsigned kAllParts = 0xF;

Vec4 ToNumbers(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Quat ToRotation(Vec4 numbers) {
    // The constructor takes w first, while a slot stores it last.
    return {numbers.w, numbers.x, numbers.y, numbers.z};
}

Vec3 WithParts(Vec3 current, Vec4 value, unsigned parts) {
    for (int axis = 0; axis < 3; ++axis) {
        // Parts of 5, binary 101, replace x and z and leave y as it is.
        if (parts >> axis & 1) current[axis] = value[axis];
    }
    return current;
}

Pose::Slot AtRest(Kind kind, Vec4 rest) {
    // Rest rotations are kept as Euler angles, but slots hold quaternions. No parts are marked as
    // keyed, which is how Write knows a slot at rest.
    return {kind == Kind::Rotation ? ToNumbers(FromEuler(Vec3(rest))) : rest};
}

/// Like `Node::At`, but a model that is being replaced, and is still there until the frame ends, hides no namesake.
Ref<Node> Follow(Node& from, std::string_view path, bool doomedToo) {
    if (!doomedToo && from.IsDoomed()) return {};
    if (path.empty() || path.starts_with('.')) return from.At(path);
    const std::string_view step = path.substr(0, path.find('/'));
    // For "Arm/Hand" the step is "Arm" and the rest "Hand". At the last step the cap leaves an
    // empty rest, which ends the descent.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    for (int i = 0; i < from.ChildCount(); ++i) {
        Node& child = *from.Child(i);
        // Namesakes are tried in turn, so a first "Arm" without a "Hand" does not hide a second
        // one that has it.
        if (const Ref<Node> found = child.Name() == step ? Follow(child, rest, doomedToo) : nullptr) return found;
    }
    return {};
}

}  // namespace

void Pose::Blend(const Pose& other, float weight, const AnimatorController& controller) {
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        const Slot& target = other.slots[i];
        // The poses must come from the same controller, slot for slot. Where neither is keyed,
        // both are at rest and there is nothing to mix.
        if (!slot.keyedParts && !target.keyedParts) continue;
        slot.keyedParts |= target.keyedParts;
        // Keys that jump cannot be mixed: the other pose's key takes over from half weight, or at
        // once where this slot has none.
        if (target.key && (weight >= 0.5f || !slot.key)) slot.key = target.key;
        slot.value = controller.properties[i].kind == Kind::Rotation
                         ? ToNumbers(Lerp(ToRotation(slot.value), ToRotation(target.value), weight))
                         : glm::mix(slot.value, target.value, weight);
    }
}

Ref<Node> Puppet::FindTarget(Node& root, std::string_view path) {
    Ref<Node> found;
    // Each try overwrites the result, so a failed one leaves it null. If the root itself is
    // doomed, doomed nodes are accepted, or nothing below it could be found.
    const auto leads = [&](Node& node) { return static_cast<bool>(found = Follow(node, path, root.IsDoomed())); };
    root.FindWhere(leads, Include::Inactive);
    return found;
}

Puppet::Strand Puppet::Tie(Node& root, const AnimatedProperty& property) {
    Strand strand{property, FindTarget(root, property.path)};
    // A strand returned early stays unbound, and Write and IsBroken pass over it.
    if (!strand.node) return strand;
    switch (property.kind) {
        case Kind::Position: strand.rest = Vec4(strand.node->LocalPosition(), 0); break;
        case Kind::Rotation: strand.rest = Vec4(strand.node->LocalEuler(), 0); break;
        case Kind::Scale: strand.rest = Vec4(strand.node->LocalScale(), 0); break;
        case Kind::Active: strand.rest.x = strand.node->IsActiveSelf(); break;
        case Kind::Field: {
            strand.component = strand.node->Get(property.component);
            const auto field = strand.component ? strand.component->Info().FindField(property.field) : std::nullopt;
            if (!field) return strand;
            strand.field = *field;
            strand.restOfField = field->type->create();
            if (const void* address = field->locate(AsObject(*strand.component))) {
                field->type->assign(strand.restOfField.get(), address);
            }
            // Numeric fields also keep their rest as numbers, because Sample and Blend work on
            // those.
            if (field->type->numbers > 0) field->type->getNumbers(strand.restOfField.get(), &strand.rest.x);
        }
    }
    strand.bound = true;
    return strand;
}

void Puppet::Bind(Node& root, const AnimatorController& controller) {
    root_ = root;
    std::vector<Strand> before = std::exchange(strands_, {});
    rest_.slots.clear();
    for (const AnimatedProperty& property : controller.properties) {
        Strand strand = Tie(root, property);
        const auto same = std::ranges::find_if(before, [&](const Strand& old) {
            return old.bound && old.property == property && old.node == strand.node &&
                   old.component == strand.component;
        });
        // The object may be in mid-movement now, so the rest that Tie has just read could be
        // wrong; the old strand still has the true one. Taking it leaves an unbound strand behind,
        // which the restoring loop below skips.
        if (strand.bound && same != before.end()) strand = std::exchange(*same, {});
        rest_.slots.push_back(AtRest(property.kind, strand.rest));
        strands_.push_back(std::move(strand));
    }
    // What only the previous controller moved would otherwise stay in mid-movement.
    for (Strand& old : before) Write(old, AtRest(old.property.kind, old.rest));
    // Strands that were carried over still remember the key they wrote last, so the next Apply
    // must be made to write again.
    ForgetKeys();
}

bool Puppet::IsBroken() const {
    return std::ranges::any_of(strands_, [](const Strand& strand) {
        // Something that was missing when it was bound does not count as lost.
        return strand.bound && (!strand.node || (strand.property.kind == Kind::Field && !strand.component));
    });
}

void Puppet::ForgetKeys() {
    for (Strand& strand : strands_) strand.writtenKey = nullptr;
}

void Puppet::Sample(const AnimatorController::Motion& motion, float time, Pose& pose) const {
    const auto& tracks = motion.clip->tracks;
    // A node's tracks stand together, so the separate axes of one rotation can be gathered before it is converted.
    int turning = -1;
    Vec4 angles(0);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationClip::Track& track = tracks[i];
        const int index = motion.properties[i];
        const Strand& strand = strands_[index];
        Pose::Slot& slot = pose.slots[index];
        // A track on axis 1 sets bit 2; a track without an axis sets all four bits.
        slot.keyedParts |= track.axis < 0 ? kAllParts : 1u << track.axis;
        if (track.jumps) {
            // The slot points into the clip's curve, so the clip has to outlive the pose.
            slot.key = &track.curve.KeyAt(time);
            continue;
        }
        const bool turns = track.property.kind == Kind::Rotation;
        // A new rotation starts from its rest angles, so axes without a track keep theirs: with a
        // rest of (10, 0, 0) and only y keyed at 90, the result is (10, 90, 0).
        if (turns && std::exchange(turning, index) != index) angles = strand.rest;
        Vec4& numbers = turns ? angles : slot.value;
        const Vec4 keyed = track.curve.Sample(time);
        // A relative track adds to the rest: a rest of 2 and a key of 0.5 give 2.5.
        const Vec4 base = track.relative ? strand.rest : Vec4(0);
        if (track.axis < 0) {
            numbers = base + keyed;
        } else {
            // A curve for a single axis carries its number in x, whichever axis it drives.
            numbers[track.axis] = base[track.axis] + keyed.x;
        }
        if (turns) slot.value = ToNumbers(FromEuler(Vec3(angles)));
    }
}

void Puppet::Apply(const Pose& pose) {
    for (size_t i = 0; i < strands_.size(); ++i) Write(strands_[i], pose.slots[i]);
}

void Puppet::Write(Strand& strand, Pose::Slot slot) {
    // Parts keyed last time are written once more after their keys stop, with the rest value the
    // slot then holds. The time after that, parts is 0 and the property is left alone.
    const unsigned parts = slot.keyedParts | std::exchange(strand.writtenParts, slot.keyedParts);
    // Having no key counts as a change, so that the rest value can be put back.
    const bool keyChanged = std::exchange(strand.writtenKey, slot.key) != slot.key || !slot.key;
    Node* node = strand.node.Get();
    if (parts == 0 || !strand.bound || !node) return;
    switch (strand.property.kind) {
        case Kind::Position: return node->SetLocalPosition(WithParts(node->LocalPosition(), slot.value, parts));
        case Kind::Rotation: return node->SetLocalRotation(ToRotation(slot.value));
        case Kind::Scale: return node->SetLocalScale(WithParts(node->LocalScale(), slot.value, parts));
        case Kind::Field: return WriteField(strand, slot, keyChanged);
        case Kind::Active:
            if (keyChanged) Switch(*node, slot.key ? slot.key->source.Bool() : strand.rest.x != 0);
    }
}

void Puppet::Switch(Node& node, bool active) {
    if (!active && root_ && root_->IsUnder(node)) {
        toSwitchOff_.emplace_back(node);
    } else {
        node.SetActive(active);
    }
}

void Puppet::FinishPose() {
    // The list is emptied before the loop, so anything queued while a node switches off waits for
    // the next call and does not disturb this one.
    for (const Ref<Node>& node : std::exchange(toSwitchOff_, {})) {
        if (node) node->SetActive(false);
    }
}

void Puppet::WriteField(Strand& strand, const Pose::Slot& slot, bool keyChanged) {
    Component* component = strand.component.Get();
    void* address = component ? strand.field.locate(AsObject(*component)) : nullptr;
    if (!address) return;
    const ValueType& type = *strand.field.type;
    // Numbers change smoothly and are written each time. Other values are read or assigned only
    // when their key changes.
    if (type.numbers > 0) return type.setNumbers(address, &slot.value.x);
    if (!keyChanged) return;

    if (slot.key && slot.key->source) {
        type.read(slot.key->source, address, {&component->Owner()});
    } else {
        type.assign(address, strand.restOfField.get());
    }
    component->SetEnabled(component->IsEnabled());  // the field may have been the switch
}

}  // namespace hoplark
