/*
 * Keeps the list of avoidance volumes under a collection node and draws them as gizmos. The
 * collection finds its solids when asked and passes drawing on to each; a sphere in turn asks its
 * parent's collection whether to show itself.
 */
#include "lobby/camera/interest/CameraAvoidanceSolid.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/drawing/Gizmos.h"
#include "core/extensions/TextExtensions.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void CameraAvoidanceSolid::Describe(Schema<CameraAvoidanceSolid>& type) {
    type.Base<DebugBehaviour>();
}

const std::string& CameraAvoidanceSolid::ShortName() {
    // Worked out on first use and kept; an empty result would be worked out again on each call.
    if (shortName_.empty()) shortName_ = StringExtensions::StripPrefix(Info().Name(), BaseClassNameLowerCase);
    return shortName_;
}

Ref<CameraAvoidanceSolidsCollection> CameraAvoidanceSolid::Collection() {
    if (!collectionLooked_) {
        // The search is marked as done even if it finds nothing, so a solid given a new parent
        // later keeps its first answer.
        collectionLooked_ = true;
        if (const Ref<Node> parent = Owner().Parent()) collection_ = parent->Get<CameraAvoidanceSolidsCollection>();
    }
    return collection_;
}

void CameraAvoidanceSolidSphere::Describe(Schema<CameraAvoidanceSolidSphere>& type) {
    type.Base<CameraAvoidanceSolid>().Field("Radius", &CameraAvoidanceSolidSphere::Radius);
}

Vec3 CameraAvoidanceSolidSphere::RadiusHandlePosition() const {
    // The radius is turned by the node's rotation but not scaled: unrotated at the origin with
    // radius 2, the handle is at (2, 0, 0).
    return Owner().Position() + Owner().Rotation() * Vec3(Radius, 0, 0);
}

void CameraAvoidanceSolidSphere::DrawGizmos() {
    const Ref<CameraAvoidanceSolidsCollection> collection = Collection();
    if (!collection || !collection->ShowInfluenceSphereOnAll) return;
    Gizmos& gizmos = Gizmos::Current();
    gizmos.Ink = RadiusColor;
    gizmos.DrawSphere(Owner().Position(), Radius);
}

void CameraAvoidanceSolidsCollection::Describe(Schema<CameraAvoidanceSolidsCollection>& type) {
    type.Base<DebugBehaviour>().Field("ShowInfluenceSphereOnAll",
                                      &CameraAvoidanceSolidsCollection::ShowInfluenceSphereOnAll);
}

bool CameraAvoidanceSolidsCollection::NeedsRebuild() const {
    // Comparing with the child count assumes one solid per child. With 3 children and 2 solids the
    // numbers never meet, and each call searches again.
    if (!found_ || static_cast<int>(solids_.size()) != Owner().ChildCount()) return true;
    return std::ranges::any_of(solids_, [](const Ref<CameraAvoidanceSolid>& solid) { return !solid; });
}

// The reference is to the collection's own list, which a later call may refill, so it should not
// be held on to.
const std::vector<Ref<CameraAvoidanceSolid>>& CameraAvoidanceSolidsCollection::Solids() {
    if (NeedsRebuild()) {
        found_ = true;
        solids_ = Owner().FindAll<CameraAvoidanceSolid>();
    }
    return solids_;
}

const std::vector<std::string>& CameraAvoidanceSolidsCollection::AvailableSolidTypes() {
    // Built once, on the first call, so kinds registered after that do not appear. The base is
    // left out by name because it passes the `IsA` test itself.
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> names;
        for (const TypeInfo* type : TypeRegistry::Current().All()) {
            if (type->IsA("CameraAvoidanceSolid") && type->Name() != "CameraAvoidanceSolid")
                names.push_back(type->Name());
        }
        return names;
    }();
    return kinds;
}

void CameraAvoidanceSolidsCollection::OnStart() {
    // Asking for the count also fills the list for the first time, unless something asked earlier.
    DebugLog(fmt::format("# solids: {}", Solids().size()));
}

void CameraAvoidanceSolidsCollection::DrawGizmos() {
    // The call is virtual, so each kind draws its own shape and the plain solid draws nothing.
    for (const Ref<CameraAvoidanceSolid>& solid : Solids()) solid->DrawGizmos();
}

}  // namespace hoplark
