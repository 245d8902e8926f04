/*
 * Fills in content documents by walking the tree of values and building a new one, with the input
 * left as it is. Expand defines the switches, then the parameters, on an Expander, whose Expand
 * calls itself for lists and maps and leaves scalars to ExpandScalar. Names and formulas found
 * there go through Evaluate to Lookup, which reads the one shared state, the stack of variables.
 * Repeats push variables for a round and drop them after it. Merge stands apart and only combines
 * two trees.
 */
#include "engine/content/Expand.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/Formula.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

bool IsNameLetter(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

/// Whether the text is only a name, perhaps with members, as in "item.colour".
bool IsName(std::string_view text) {
    // The first character must be a letter, so "3.5" is no name and is worked out as a formula
    // instead.
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::ranges::all_of(text, [](char c) { return IsNameLetter(c) || c == '.'; });
}

std::string NumberText(double number) {
    // Rounding to six decimals hides the noise of floats: 0.1 read as a float widens to
    // 0.10000000149 and is written as 0.1 again. Adding 0.0 turns a negative zero into a plain
    // zero, so that no "-0" is written.
    return fmt::format("{}", std::round(number * 1e6) / 1e6 + 0.0);
}

/// Expands values under the parameters and `repeat` variables that are in force.
class Expander {
public:
    void Define(std::string name, Value value) { variables_.push_back({std::move(name), std::move(value)}); }

    Value Expand(const Value& value) {
        if (value.IsScalar()) return ExpandScalar(value);
        if (value.IsList()) {
            std::vector<Value> items;
            for (const Value& item : value.Items()) AppendItem(item, items);
            return value.WithItems(std::move(items));
        }
        if (!value.IsMap()) return value;
        std::vector<Value::Member> members;
        for (const auto& [key, member] : value.Members()) {
            const bool plain = key.find('$') == std::string::npos;
            // A key is expanded at the place of its member, so a mistake in it is reported on that
            // line. It has to come out as a scalar, since Text fails on a list or a map.
            members.push_back({plain ? key : ExpandScalar(member.WithText(key)).Text(), Expand(member)});
        }
        return value.WithMembers(std::move(members));
    }

private:
    // Appends nothing, one item or many, which is why lists go through here. `repeat`, `if` and
    // `unless` have this meaning only on maps that are items of a list; elsewhere they are
    // ordinary members. Each is removed before the item is handled again, or the recursion would
    // not end.
    void AppendItem(const Value& item, std::vector<Value>& items) {
        // `repeat` comes before `if` and `unless`, so these are tested anew in each round and can
        // use its variables. The repeat's own settings are expanded once, under the outer
        // variables.
        if (item.IsMap() && item["repeat"])
            return AppendRepeated(item.Without("repeat"), Expand(item["repeat"]), items);
        if (item.IsMap() && item["if"]) {
            if (IsTrue(Expand(item["if"]))) AppendItem(item.Without("if"), items);
        } else if (item.IsMap() && item["unless"]) {
            if (!IsTrue(Expand(item["unless"]))) AppendItem(item.Without("unless"), items);
        } else {
            items.push_back(Expand(item));
        }
    }

    // Nothing is false, and a list or a map is true even when empty. Among scalars just "false",
    // "0" and the empty text are false.
    static bool IsTrue(const Value& value) {
        if (!value.IsScalar()) return static_cast<bool>(value);
        return value.Text() != "false" && value.Text() != "0" && !value.Text().empty();
    }

    void AppendRepeated(const Value& item, Value repeat, std::vector<Value>& items) {
        // A bare `repeat: 3` is short for `repeat: {count: 3}`.
        if (repeat.IsScalar()) repeat = repeat.WithMembers({{"count", repeat}});
        repeat.AllowOnly({"count", "each", "columns", "step", "rowStep", "as", "index"});
        const Value each = repeat["each"];
        const long long count = each ? std::ssize(each.Items()) : repeat.Require("count").Integer();
        // Without `columns` all rounds share one row: i % count is i, and i / count is 0. The
        // lower bound of 1 keeps the divisions below from dividing by zero. With 3 columns, round
        // 7 is in column 1 of row 2.
        const long long columns = std::max(1LL, repeat["columns"] ? repeat["columns"].Integer() : count);

        for (long long i = 0; i < count; ++i) {
            // Cutting the stack back to this size at the end of the round removes its variables
            // and uncovers outer ones of the same name.
            const size_t outerVariables = variables_.size();
            Define(repeat["index"] ? repeat["index"].Text() : "i", repeat.WithText(std::to_string(i)));
            if (repeat["columns"]) {
                Define("column", repeat.WithText(std::to_string(i % columns)));
                Define("row", repeat.WithText(std::to_string(i / columns)));
            }
            if (each) Define(repeat["as"] ? repeat["as"].Text() : "item", each.Items()[i]);

            const size_t itemsBefore = items.size();
            AppendItem(item, items);
            // With `repeat` gone, a round appends at most one item. If `if` or `unless` dropped
            // it, the last item belongs to an earlier round and must not be shifted again. The
            // dropped round still uses up its place, which leaves a gap.
            if (items.size() > itemsBefore) {
                items.back() =
                    Shifted(Shifted(items.back(), repeat["step"], i % columns), repeat["rowStep"], i / columns);
            }
            variables_.resize(outerVariables);
        }
    }

    /// The item with `step` added to its `at` so many times.
    static Value Shifted(const Value& item, const Value& step, long long times) {
        if (!step) return item;
        const Value at = item["at"];
        if (at && at.Items().size() != step.Items().size()) step.Fail("the step and 'at' differ in length");
        std::vector<Value> sum;
        for (const Value& part : step.Items()) {
            // The size of `sum` is the index of the part being worked out. An item without `at`
            // starts from zero: `at` [10, 5] with step [4, 0] taken 3 times gives [22, 5], and
            // without `at` it gives [12, 0].
            const double start = at ? at.Items()[sum.size()].Float() : 0;
            sum.push_back(step.WithText(NumberText(start + static_cast<double>(times) * part.Float())));
        }
        return item.With("at", step.WithItems(std::move(sum)));
    }

    Value ExpandScalar(const Value& scalar) {
        std::string_view rest = scalar.Text();
        if (rest.find('$') == std::string_view::npos) return scalar;

        std::string text;
        for (size_t at; (at = rest.find('$')) != std::string_view::npos;) {
            // True only if the `$` is the very first character and nothing has been consumed yet.
            const bool atStart = at == 0 && rest.size() == scalar.Text().size();
            text += rest.substr(0, at);
            rest.remove_prefix(at + 1);
            // A `$` before anything but a letter or a bracket stands for itself, and a doubled one
            // gives a single `$`: "$5" stays as it is, and "$$name" becomes "$name".
            if (!rest.starts_with('(') && !IsName(rest.substr(0, 1))) {
                text += '$';
                if (rest.starts_with('$')) rest.remove_prefix(1);
                continue;
            }
            const Value filled = Evaluate(TakePlaceholder(rest, scalar), scalar);
            if (atStart && rest.empty()) return filled;  // standing alone, it may be a list, a map or nothing
            // Nothing adds no text, while a list or a map inside a longer text fails. Filled-in
            // text is not searched for further placeholders.
            if (filled) text += filled.Text();
        }
        return scalar.WithText(text.append(rest));
    }

    /// Takes "name" or "(formula)" from the front of `rest`.
    static std::string_view TakePlaceholder(std::string_view& rest, const Value& where) {
        const std::string_view text = rest;
        if (!text.starts_with('(')) {
            // A dot ends a bare name: "$item.colour" takes "item" and leaves ".colour" as text.
            // Reaching a member takes brackets, as in "$(item.colour)".
            rest.remove_prefix(std::ranges::find_if_not(text, IsNameLetter) - text.begin());
            return text.substr(0, text.size() - rest.size());
        }
        // Counting brackets finds the one that matches the first: "(a * (b + 1)) px" gives "a * (b
        // + 1)" and leaves " px".
        int depth = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            depth += (text[i] == '(') - (text[i] == ')');
            if (depth > 0) continue;
            rest.remove_prefix(i + 1);
            return text.substr(1, i - 1);
        }
        where.Fail("'$(' is never closed");
    }

    Value Evaluate(std::string_view placeholder, const Value& where) const {
        // A name in brackets is looked up rather than calculated, so it can give a list, a map or
        // a text. A real formula gives a number, and the names in it must hold numbers.
        if (IsName(placeholder)) return Lookup(placeholder, where);
        const auto number = [&](std::string_view name) { return Lookup(name, where).Float(); };
        return where.WithText(NumberText(EvaluateFormula(placeholder, number, where)));
    }

    /// "size.0" is the first item of the list `size`, and "item.colour" a member of the map `item`.
    Value Lookup(std::string_view name, const Value& where) const {
        const std::vector<std::string> steps = Strings::Split(name, '.');
        // The search runs from the newest definition to the oldest, so variables of an inner
        // repeat hide outer ones, and parameters hide switches.
        const auto found = std::ranges::find(variables_.rbegin(), variables_.rend(), steps[0], &Value::Member::key);
        if (found == variables_.rend()) where.Fail(fmt::format("unknown parameter '{}'", steps[0]));
        Value value = found->value;
        for (const std::string& step : std::span(steps).subspan(1)) {
            const auto index = Strings::Parse<size_t>(step);
            // An index past the end fails, whereas a missing member of a map gives nothing.
            if (index && *index >= value.Items().size()) where.Fail(fmt::format("there is no '{}'", name));
            value = index ? Value(value.Items()[*index]) : value[step];
        }
        return value;
    }

    std::vector<Value::Member> variables_;
};

}  // namespace

Value Expand(const Value& document, const Value& arguments, const Value& switches) {
    const Value parameters = document.IsMap() ? document["parameters"] : Value();
    // Arguments are checked first, so a misspelt name is reported where it was given instead of
    // being ignored. A document that declares no parameters accepts no arguments.
    for (const auto& [name, argument] : arguments.Members()) {
        if (std::ranges::count(parameters.Members(), name, &Value::Member::key) == 0) {
            argument.Fail(fmt::format("unknown parameter '{}'", name));
        }
    }
    Expander expander;
    for (const auto& [name, value] : switches.Members()) expander.Define(name, value);
    // The order of declaration matters: a default may use the switches and the parameters above
    // it, but not those below. Arguments are taken as given, without being expanded.
    for (const auto& [name, byDefault] : parameters.Members()) {
        // An argument written as `~` is nothing on purpose, as a button given no sound.
        const auto given = std::ranges::find(arguments.Members(), name, &Value::Member::key);
        expander.Define(name, given != arguments.Members().end() ? given->value : expander.Expand(byDefault));
    }
    return expander.Expand(document.IsMap() ? document.Without("parameters") : document);
}

Value Merge(const Value& base, const Value& changes) {
    // Nothing in `changes` leaves the base as it was, so a member cannot be removed this way.
    // Merging {b: {c: 5}} over {a: 1, b: {c: 2, d: 3}} gives {a: 1, b: {c: 5, d: 3}}.
    if (!changes) return base ? base : changes;
    if (!base.IsMap() || !changes.IsMap()) return changes;
    Value merged = base;
    for (const auto& [key, change] : changes.Members()) merged = merged.With(key, Merge(base[key], change));
    return merged;
}

}  // namespace hoplark
