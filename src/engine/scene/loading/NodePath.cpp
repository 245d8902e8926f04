/*
 * Finds the node that a written reference means. A map names a template, a leading dot or slash
 * fixes where the path begins, and a bare name is tried in one scope after another, from the node
 * upwards. Failure is reported on the reference itself.
 */
#include "engine/scene/loading/NodePath.h"

#include <fmt/format.h>

#include "engine/scene/Scenes.h"

namespace hoplark {
namespace {

/// A direct child wins; deeper down, the name must be the only one.
Ref<Node> FindBelow(Node& scope, const Value& reference) {
    const std::string_view path = reference.Text();
    if (Ref<Node> direct = scope.At(path)) return direct;

    const std::string_view first = path.substr(0, path.find('/'));
    // "Sign/Board" splits into "Sign" and "Board". For "Board" alone, the min keeps the start
    // within the text and the rest is empty.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    Ref<Node> found;
    const auto consider = [&](Node& node) {
        const Ref<Node> match = node.Name() == first ? node.At(rest) : nullptr;
        if (match && found) {
            reference.Fail(fmt::format("'{}' could be '{}' or '{}'", path, found->Path(), match->Path()));
        }
        if (match) found = match;
        // False even for a match, so that the search goes on and a second match is noticed.
        return false;
    };
    scope.FindWhere(consider, Include::Inactive);
    return found;
}

/// The nodes from `from` upwards that a reference may search under. A template's end at its own top.
std::vector<Node*> Scopes(Node& from) {
    std::vector<Node*> scopes{&from};
    while (const Ref<Node> parent = scopes.back()->Parent()) scopes.push_back(parent.Get());
    // A top node without a name marks a template, whose references must not reach into a scene.
    // Otherwise the scene's holder becomes the last and widest scope, the one that a leading slash
    // starts from.
    const bool isTemplateShelf = scopes.back()->Name().empty();
    if (!isTemplateShelf) scopes.push_back(&from.OwningScene().Holder());
    return scopes;
}

Ref<Node> Find(const Value& reference, Node& from) {
    const std::string_view path = reference.Text();
    if (path.starts_with('.')) return from.At(path);
    const std::vector<Node*> scopes = Scopes(from);
    if (path.starts_with('/')) return scopes.back()->At(path.substr(1));
    // The first scope with a match wins, so a nearer node hides a farther one of the same name.
    // Two matches deep in a near scope are an error, even if a wider scope has a direct child of
    // that name.
    for (Node* scope : scopes) {
        if (Ref<Node> found = FindBelow(*scope, reference)) return found;
    }
    return {};
}

}  // namespace

Node& ResolveNodePath(const Value& reference, Node* from) {
    if (reference.IsMap()) return *Scenes::Template(reference);
    // Without a node to start from, only a template reference can be resolved.
    const Ref<Node> found = from && !reference.Text().empty() ? Find(reference, *from) : nullptr;
    if (!found) reference.Fail(fmt::format("unknown reference '{}'", reference.Text()));
    return *found;
}

}  // namespace hoplark
