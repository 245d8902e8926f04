/*
 * Replaces each use of a template in a description with the template's content, so that the
 * builder sees plain nodes only. Apply expands the template first, then lays the description's own
 * keys and children over it, and last makes the edits listed under "change". Values are rebuilt at
 * each step, and nested templates are expanded by recursion.
 */
#include "engine/scene/loading/Templates.h"

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/content/Expand.h"

namespace hoplark {
namespace {

constexpr int kDeepestNesting = 64;

void Flatten(const Value& value, std::vector<Value>& into) {
    // Lists within lists become one: [a, [b, c]] gives a, b, c. A single description counts as a
    // list of one.
    if (value && !value.IsList()) return into.push_back(value);
    for (const Value& item : value.Items()) Flatten(item, into);
}

Value Apply(const Value& description, int depth);

Value WithChildren(const Value& description, std::vector<Value> children) {
    return children.empty() ? description : description.With("children", description.WithItems(std::move(children)));
}

/// Lays `changes` over a description in which no template is left.
Value Overlay(const Value& base, const Value& changes, int depth) {
    std::vector<Value> children = ChildrenOf(base);
    for (const Value& child : ChildrenOf(changes)) children.push_back(Apply(child, depth + 1));
    // The template's children come first and the added ones after them. "children" is left out of
    // the merge, so the added ones do not replace the template's.
    return WithChildren(Merge(base, changes.Without("children")), std::move(children));
}

Value ChangeAt(const Value& description, std::string_view path, const Value& changes, int depth) {
    const std::string_view name = path.substr(0, path.find('/'));
    std::vector<Value> children = ChildrenOf(description);
    for (Value& child : children) {
        if (child.Require("name").Text() != name) continue;
        const bool last = name.size() == path.size();
        // For "Sign/Board", the first call finds Sign and goes on with "Board", which is then the
        // last part and takes the changes.
        child = last ? Overlay(child, changes, depth) : ChangeAt(child, path.substr(name.size() + 1), changes, depth);
        return WithChildren(description, std::move(children));
    }
    changes.Fail(fmt::format("the template has no '{}' to change", name));
}

Value Apply(const Value& description, int depth) {
    const Value name = description["template"];
    if (!name) {
        std::vector<Value> children = ChildrenOf(description);
        // The depth stays the same here, as it counts templates within templates and not levels of
        // the tree.
        for (Value& child : children) child = Apply(child, depth);
        return WithChildren(description, std::move(children));
    }
    if (depth > kDeepestNesting) name.Fail(fmt::format("the template '{}' contains itself", name.Text()));

    const Value source = description.WithMembers({{"use", name}, {"with", description["with"]}});
    Value base = Content::Current().Resolve(source, "templates", "template");
    // A template without a name takes the last part of its path: "fx/Dust" gives "Dust". With no
    // slash, rfind's npos plus 1 wraps to 0 and the whole text is used. A name in the description
    // still overrides this.
    if (!base["name"]) base = base.With("name", name.WithText(name.Text().substr(name.Text().rfind('/') + 1)));
    base = Apply(base, depth + 1);

    // The three keys that steer the expansion are removed, since the builder would refuse them as
    // unknown.
    Value whole = Overlay(base, description.Without("template").Without("with").Without("change"), depth);
    const Value changes = description["change"];
    // The edits come after the overlay, so they can also reach children that the description
    // added, and each sees the result of those before it.
    for (const auto& [path, change] : changes.Members()) whole = ChangeAt(whole, path, change, depth);
    return whole;
}

}  // namespace

Value ApplyTemplates(const Value& description) {
    return Apply(description, 0);
}

std::vector<Value> ChildrenOf(const Value& description) {
    std::vector<Value> children;
    Flatten(description["children"], children);
    return children;
}

}  // namespace hoplark
