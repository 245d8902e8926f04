#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class CoinBase;
class Component;
class Node;
class PowerShard;
template <class T>
class Schema;

/// Who is on a place of the court. The games and the navigation write it as the avatar comes and goes.
enum class CellState { Empty, Entering, Occupied, Leaving, Disabled };

/// Which part of a placed item the court remembers with it.
enum class eKeepItemInformation { None, CoinBase, PowerShards };

/// What the court asks of the collectable that a placed item carries on a direct child: coins and shards answer it.
class CourtPickup {
public:
    /// The court is pushing its items off at the end of a game: the pickup can no longer be collected, and its shadow
    /// hides.
    virtual void DisableForPushUp() = 0;
    /// Its time on the court is up, or placement waits: it leaves without being collected, and takes its record out of
    /// the court's `CurrentItems`.
    virtual void RemoveFromField() = 0;

protected:
    ~CourtPickup() = default;
};

/// The size of the court's grid, the markers at two of its corners and the heights at which items are placed.
struct cDimensions {
    Vec2 Dimensions{5, 5};  ///< cells across and cells deep
    Ref<Node> StartPoint;   ///< markers at two opposite corners of the court, read by the pickups
    Ref<Node> EndPoint;
    float CourtCieling = 17.5f;  ///< metres; what is pushed up leaves the court above this
    float LowPoint = 0;          ///< metres above its cell of a low item
    float HighPoint = 1.5f;      ///< metres above its cell of a high item
    Vec3 ObjectRotation{0};      ///< degrees; every placed item is turned so
    bool VizualizeGrid = false;
    bool CreateGrid = false;

    static void Describe(Schema<cDimensions>& type);
};

/// How items are placed at random times on random cells.
struct cRandomItemPlacement {
    Vec2 PlaceTimeRange{2, 4};  ///< seconds between batches
    Vec2 ItemCountRange{1, 1};  ///< items in a batch
    float ItemLifeTime = 3.5f;  ///< seconds that a randomly placed shard stays

    static void Describe(Schema<cRandomItemPlacement>& type);

    /// Drawn anew at each call.
    float PlaceTime() const;
    int ItemCount() const;
};

/// An item that is on the court.
struct cCurrentItems {
    Ref<Node> item;
    Vec3 initialPosition{0};
    Ref<CoinBase> coinBase;      ///< its coin, when the court keeps coins
    Ref<PowerShard> powerShard;  ///< its shard, when the court keeps shards
    float createTime = 0;        ///< game seconds when it was placed

    cCurrentItems() = default;
    cCurrentItems(Ref<Node> item, Vec3 position, float time)
        : item(std::move(item)), initialPosition(position), createTime(time) {}

    void setCoin(Ref<CoinBase> coin) { coinBase = std::move(coin); }
    void setShard(Ref<PowerShard> shard) { powerShard = std::move(shard); }
};

}  // namespace hoplark
