#pragma once

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// A band through a row of points that always turns its face to the camera: what lines and trails have in common.
class Ribbon : public Component, public Drawable {
public:
    float StartWidth = 0.2f;
    float EndWidth = 0.2f;
    Color StartColor;
    Color EndColor;
    Asset<Texture> Picture;  ///< stretched from start (left) to end
    bool Additive = false;
    int Order = 0;

    static void Describe(Schema<Ribbon>& type);

    void SetColor(Color color) { StartColor = EndColor = color; }

protected:
    /// The points are in the world, from start to end.
    void DrawThrough(std::vector<Vec3> points, CameraQueue& queue) const;
};

/// A ribbon through given points, such as a planned path.
class LineRenderer : public Ribbon {
public:
    std::vector<Vec3> Points;
    bool Local = false;  ///< whether the points are relative to the node

    static void Describe(Schema<LineRenderer>& type);

    void Draw(CameraQueue& queue) override;
};

/// A ribbon that its node leaves behind. It starts at the node.
class TrailRenderer : public Ribbon {
public:
    float Lifetime = 0.5f;  ///< scaled seconds that a point lasts
    float Spacing = 0.05f;  ///< how far the node moves before it leaves another point
    bool Emitting = true;
    bool Paused = false;  ///< neither grows nor fades

    static void Describe(Schema<TrailRenderer>& type);

    int PointCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }
    /// Moves what has been left behind, as when the camera that it belongs to moves.
    void Shift(Vec3 offset);

    void Advance(float seconds);
    void OnDisable() override { Clear(); }
    void Draw(CameraQueue& queue) override;

private:
    struct Point {
        Vec3 Position;
        float Age = 0;
        bool BeginsStroke = false;
    };

    std::vector<Point> points_;  ///< the oldest first
    bool wasEmitting_ = false;
};

}  // namespace hoplark
