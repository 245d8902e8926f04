/*
 * Names the waypoint's fields to its schema, on top of those of DebugBehaviour. There is no
 * behaviour here, only data such as the links between waypoints.
 */
#include "minigame/spawning/Waypoint.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void Waypoint::Describe(Schema<Waypoint>& type) {
    type.Base<DebugBehaviour>()
        .Field("Type", &Waypoint::Type)
        .Field("InteractableObject", &Waypoint::InteractableObject)
        .Field("Connections", &Waypoint::Connections)
        .Field("Number", &Waypoint::Number)
        .Field("CreateNew", &Waypoint::CreateNew)
        .Field("_isSelected", &Waypoint::_isSelected);
}

}  // namespace hoplark
