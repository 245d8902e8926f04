/*
 * Turns written content into an AnimatorController and looks up its states and parameters. Load
 * stores the parameters first, because states and conditions refer to them by index, then reads
 * the base layer and after it the further layers. A layer takes two passes: DeclareStates lays its
 * states and groups out in one flat list, and Link then resolves the transitions between them, so
 * a transition may lead to a state that is written later. A name that cannot be found is reported
 * through Fail on the value that holds it.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

using Controller = AnimatorController;
using ParameterKind = Controller::Parameter::Kind;
using Test = Controller::Condition::Test;

/// States are written as a map, or as a list of maps so that `repeat` can make them.
std::vector<Value::Member> NamedStates(const Value& holder) {
    std::vector<Value::Member> states;
    for (const Value& some : holder.Require("states").OneOrMany())
        std::ranges::copy(some.Members(), std::back_inserter(states));
    // Others count on this check: a layer starts at index 0 by default, and a group falls back to
    // the state right after it, so neither may be empty.
    if (states.empty()) holder.Fail("there are no states");
    return states;
}

class ControllerReader {
public:
    explicit ControllerReader(Controller& controller) : controller_(controller) {}

    void ReadParameters(const Value& names, ParameterKind kind) {
        const auto add = [&](const std::string& name, float initial) {
            // The position in this list is the number that states and conditions store, so the
            // order must not change once a layer has been read.
            controller_.parameters.push_back({name, AnimationId(name), kind, initial});
        };
        if (!names.IsMap()) {
            for (const Value& name : names.OneOrMany()) add(name.Text(), 0);
            return;
        }
        for (const auto& [name, initial] : names.Members()) {
            // A bool is kept as 1 or 0. The other kinds, ints included, are read as floats.
            add(name, kind == ParameterKind::Bool ? Read<bool>(initial) : Read<float>(initial));
        }
    }

    void ReadLayer(const Value& description, const std::string& name) {
        // The pointer holds only until the next layer is added, since the vector may then move its
        // elements.
        layer_ = &controller_.layers.emplace_back();
        layer_->name = name;
        layer_->weight = Read<float>(description["weight"], 1);
        // Entry i must describe state i of this layer, so the entries of the layer before have to
        // go.
        unlinked_.clear();
        DeclareStates(description, name, {});
        for (size_t i = 0; i < unlinked_.size(); ++i) Link(static_cast<int>(i));
        if (description["start"]) layer_->start = StateNamed(description["start"]);
        AddTransitions(description["any"], layer_->fromAnyState);
    }

private:
    struct Unlinked {
        Value description;
        std::vector<Value> inherited;  ///< the transitions of the groups round it
    };

    void DeclareStates(const Value& holder, const std::string& path, const std::vector<Value>& inherited) {
        for (const auto& [name, written] : NamedStates(holder)) {
            // A state written as a bare scalar is short for a map whose only member is that clip.
            const Value description = written.IsScalar() ? written.WithMembers({{"clip", written}}) : written;
            Controller::State& state = layer_->states.emplace_back();
            state.name = name;
            state.path = path + "." + name;
            unlinked_.push_back({description, inherited});
            if (!description["states"]) {
                ReadState(description, state);
                continue;
            }
            description.AllowOnly({"states", "entry", "transitions"});
            std::vector<Value> passedOn = inherited;
            // The nearest group goes in front, so its transitions come before those of the groups
            // further out.
            passedOn.insert(passedOn.begin(), description["transitions"]);
            // Members follow their group directly: a group at index 4 has its first member at 5.
            // The call adds to the same vector and may move it, so `state` must not be used
            // afterwards.
            DeclareStates(description, path + "." + name, passedOn);
        }
    }

    void ReadState(const Value& description, Controller::State& state) {
        description.AllowOnly({"clip", "clips", "blendBy", "speed", "speedBy", "timeBy", "tag", "transitions"});
        state.tag = Read<std::string>(description["tag"]);
        state.speed = Read<float>(description["speed"], 1);
        if (description["speedBy"]) state.speedBy = ParameterNamed(description["speedBy"]);
        if (description["timeBy"]) state.timeBy = ParameterNamed(description["timeBy"]);
        if (description["clip"]) state.motions.push_back(ReadMotion(description["clip"], 0));

        const Value clips = description["clips"];
        if (clips) state.blendBy = ParameterNamed(description.Require("blendBy"));
        for (const auto& [threshold, clip] : clips.Members()) {
            state.motions.push_back(ReadMotion(clip, clip.WithText(threshold).Float()));
        }
        // Content may list the clips in any order: thresholds 1, 0, 0.5 become 0, 0.5, 1.
        std::ranges::sort(state.motions, {}, &Controller::Motion::threshold);
    }

    Controller::Motion ReadMotion(const Value& clip, float threshold) {
        Controller::Motion motion{Content::Current().Get<AnimationClip>(clip), {}, threshold};
        auto& properties = controller_.properties;
        for (const AnimationClip::Track& track : motion.clip->tracks) {
            // The numbering is shared by the whole controller. If one clip keys A and B and the
            // next keys B and C, they get 0, 1 and 1, 2. A property not yet listed gets the old
            // size as its index, which is where push_back puts it.
            const auto index = std::ranges::find(properties, track.property) - properties.begin();
            if (index == std::ssize(properties)) properties.push_back(track.property);
            motion.properties.push_back(static_cast<int>(index));
        }
        return motion;
    }

    void Link(int index) {
        const auto& [description, inherited] = unlinked_[index];
        Controller::State& state = layer_->states[index];
        if (!description["states"]) {
            AddTransitions(description["transitions"], state.transitions);
            // A group keeps no transitions itself. They are copied into the plain states inside
            // it, behind the states' own.
            for (const Value& transitions : inherited) AddTransitions(transitions, state.transitions);
            return;
        }
        AddTransitions(description["entry"], state.entries);
        for (const Controller::Transition& entry : state.entries) {
            // The added dot keeps a group "Run" from taking a state of its neighbour "Runner" for
            // its own.
            if (!layer_->states[entry.target].path.starts_with(state.path + ".")) {
                description["entry"].Fail("an entry must lead into its own group");
            }
        }
        // The first member is the way in when no written entry applies, so this one has neither
        // condition nor time and goes last.
        state.entries.push_back({.target = index + 1});
    }

    void AddTransitions(const Value& descriptions, std::vector<Controller::Transition>& into) const {
        for (const Value& description : descriptions.OneOrMany()) {
            description.AllowOnly({"to", "when", "after", "fade", "offset", "again"});
            Controller::Transition& transition = into.emplace_back();
            transition.target = StateNamed(description.Require("to"));
            for (const Value& when : description["when"].OneOrMany())
                transition.conditions.push_back(ReadCondition(when));
            // With neither `when` nor `after` the time is 1, one full run of the state. With
            // `when` alone it stays empty, and the conditions decide by themselves.
            if (description["after"] || !description["when"]) transition.after = Read<float>(description["after"], 1);
            transition.fade = Read<float>(description["fade"]);
            transition.offset = Read<float>(description["offset"]);
            transition.again = Read<bool>(description["again"]);
        }
    }

    /// "Open", "not Open", or "Forward > 0.1".
    Controller::Condition ReadCondition(const Value& when) const {
        // The sign needs spaces round it: "Speed>1" is one word and would be looked up as a
        // parameter of that name.
        const std::vector<std::string> words = Strings::Split(when.Text(), ' ');
        const auto parameter = [&](size_t word) { return ParameterNamed(when.WithText(words[word])); };
        if (words.size() == 1) return {parameter(0), Test::Unequal, 0};
        if (words.size() == 2 && words[0] == "not") return {parameter(1), Test::Equal, 0};

        constexpr std::pair<std::string_view, Test> kTests[] = {
            {">", Test::Above}, {"<", Test::Below}, {"==", Test::Equal}, {"!=", Test::Unequal}};
        for (const auto& [sign, test] : kTests) {
            if (words.size() == 3 && words[1] == sign) return {parameter(0), test, when.WithText(words[2]).Float()};
        }
        // Two words that do not begin with "not" end up here, as does an unknown sign. Fail must
        // not return, for no value follows.
        when.Fail(fmt::format("cannot read the condition '{}'", when.Text()));
    }

    int ParameterNamed(const Value& name) const {
        const int index = controller_.FindParameter(AnimationId(name.Text()));
        if (index < 0) name.Fail(fmt::format("unknown animation parameter '{}'", name.Text()));
        return index;
    }

    int StateNamed(const Value& name) const {
        // Only the layer being read is searched, so a transition cannot cross layers.
        const int index = layer_->FindState(name.Text());
        if (index < 0) name.Fail(fmt::format("unknown animation state '{}'", name.Text()));
        return index;
    }

    Controller& controller_;
    Controller::Layer* layer_ = nullptr;
    std::vector<Unlinked> unlinked_;  ///< one for each state of the layer being read
};

}  // namespace

bool Controller::State::IsNamed(std::string_view wanted) const {
    // The match must begin at a dot: for "Base Layer.Move.Run", "Run" and "Move.Run" fit but "un"
    // does not.
    if (path.ends_with(wanted)) return wanted.size() == path.size() || path[path.size() - wanted.size() - 1] == '.';
    // What is left is the layer with the groups skipped: "Base Layer.Run" also fits "Base
    // Layer.Move.Run".
    const std::string_view layer = std::string_view(path).substr(0, path.find('.') + 1);
    return wanted.starts_with(layer) && wanted.substr(layer.size()) == name;
}

int Controller::Layer::FindState(std::string_view wanted) const {
    // The first match wins, and groups stand before their members. With a state "Run" in a group
    // "Run", the short name finds the group and "Run.Run" the state.
    const auto found = std::ranges::find_if(states, [&](const State& state) { return state.IsNamed(wanted); });
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int Controller::FindParameter(int id) const {
    const auto found = std::ranges::find(parameters, id, &Parameter::id);
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

Asset<AnimatorController> AnimatorController::Load(const Value& source) {
    Value document = Content::Current().Resolve(source, "animations", "state machine");
    // A `length` marks a clip. It is wrapped as a machine with one state, so that the code below
    // handles both forms alike.
    if (document["length"])
        document =
            source.WithMembers({{"states", source.WithMembers({{"Play", source.WithMembers({{"clip", source}})}})}});
    document.AllowOnly({"floats", "ints", "bools", "triggers", "start", "states", "any", "layers"});

    auto controller = std::make_shared<AnimatorController>();
    ControllerReader reader(*controller);
    reader.ReadParameters(document["floats"], ParameterKind::Float);
    reader.ReadParameters(document["ints"], ParameterKind::Int);
    reader.ReadParameters(document["bools"], ParameterKind::Bool);
    reader.ReadParameters(document["triggers"], ParameterKind::Trigger);
    // The document itself is the first layer. `weight` is not among its allowed keys, so this
    // layer keeps the default of 1.
    reader.ReadLayer(document, "Base Layer");
    const Value layers = document["layers"];
    for (const auto& [name, layer] : layers.Members()) {
        layer.AllowOnly({"weight", "start", "states", "any"});
        reader.ReadLayer(layer, name);
    }
    return controller;
}

}  // namespace hoplark
