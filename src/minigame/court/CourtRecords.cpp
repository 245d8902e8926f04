/*
 * Registers the court's size and random placement settings with the schema, and draws the delay
 * and size of a batch from their ranges.
 */
#include "minigame/court/CourtRecords.h"

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void cDimensions::Describe(Schema<cDimensions>& type) {
    type.Field("Dimensions", &cDimensions::Dimensions)
        .Field("StartPoint", &cDimensions::StartPoint)
        .Field("EndPoint", &cDimensions::EndPoint)
        .Field("CourtCieling", &cDimensions::CourtCieling)
        .Field("LowPoint", &cDimensions::LowPoint)
        .Field("HighPoint", &cDimensions::HighPoint)
        .Field("ObjectRotation", &cDimensions::ObjectRotation)
        .Field("VizualizeGrid", &cDimensions::VizualizeGrid)
        .Field("CreateGrid", &cDimensions::CreateGrid);
}

void cRandomItemPlacement::Describe(Schema<cRandomItemPlacement>& type) {
    type.Field("PlaceTimeRange", &cRandomItemPlacement::PlaceTimeRange)
        .Field("ItemCountRange", &cRandomItemPlacement::ItemCountRange)
        .Field("ItemLifeTime", &cRandomItemPlacement::ItemLifeTime);
}

// x is the lower bound of the range and y the upper, in seconds.
float cRandomItemPlacement::PlaceTime() const {
    return Dice().Range(PlaceTimeRange.x, PlaceTimeRange.y);
}

// The draw is made on floats and then rounded, so with a range of 1 to 3 a draw of 2.6 gives 3
// items. Equal bounds fix the count.
int cRandomItemPlacement::ItemCount() const {
    return RoundToInt(Dice().Range(ItemCountRange.x, ItemCountRange.y));
}

}  // namespace hoplark
