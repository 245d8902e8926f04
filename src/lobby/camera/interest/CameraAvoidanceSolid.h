#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace hoplark {

class CameraAvoidanceSolidsCollection;

/// A volume that a camera should stay out of, laid into a hall by hand under a `CameraAvoidanceSolidsCollection`. The
/// lobby's cameras do not steer by them yet: they are an aid for whoever lays a hall out, shown as gizmos.
class CameraAvoidanceSolid : public DebugBehaviour {
public:
    /// The start of every kind's class name, which its short name leaves out.
    static constexpr std::string_view BaseClassNameLowerCase = "cameraavoidancesolid";

    static void Describe(Schema<CameraAvoidanceSolid>& type);

    /// The kind, such as "Sphere": the class name without the part that all kinds share.
    const std::string& ShortName();
    const std::string& Description() { return ShortName(); }
    /// The collection on the parent node, if any.
    Ref<CameraAvoidanceSolidsCollection> Collection();

    /// The plain volume shows nothing.
    virtual void DrawGizmos() {}

private:
    std::string shortName_;
    Ref<CameraAvoidanceSolidsCollection> collection_;
    bool collectionLooked_ = false;
};

/// A ball that a camera should stay out of.
class CameraAvoidanceSolidSphere : public CameraAvoidanceSolid {
public:
    static constexpr Color RadiusColor{1, 0, 0, 1};

    float Radius = 1;  ///< metres

    static void Describe(Schema<CameraAvoidanceSolidSphere>& type);

    /// On the sphere, along the node's right axis.
    Vec3 RadiusHandlePosition() const;
    /// A red ball of `Radius`, while the collection shows every volume's reach.
    void DrawGizmos() override;
};

/// The volumes of one hall that a camera keeps out of: the node's children.
class CameraAvoidanceSolidsCollection : public DebugBehaviour {
public:
    bool ShowInfluenceSphereOnAll = true;

    static void Describe(Schema<CameraAvoidanceSolidsCollection>& type);

    /// Found once, and again whenever a volume has gone or the children no longer match in number.
    const std::vector<Ref<CameraAvoidanceSolid>>& Solids();
    /// The names of every kind of volume that a hall may hold.
    static const std::vector<std::string>& AvailableSolidTypes();

    void OnStart() override;
    /// Lets every volume draw itself.
    void DrawGizmos();

private:
    bool NeedsRebuild() const;

    std::vector<Ref<CameraAvoidanceSolid>> solids_;
    bool found_ = false;
};

}  // namespace hoplark
