#pragma once

#include <deque>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/render/Renderer.h"

namespace rf {

/// A ribbon through points that turns its face to the camera: beams, traces, ropes.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  ///< Else the points are in the object's space.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// With keys, the width along the line (0 to 1) is this times widthMultiplier, in place of start and end.
    Curve widthCurve;
    float widthMultiplier = 1.0f;
    Color startColor = colors::white;
    Color endColor = colors::white;

    LineRenderer() { shadowCasting = ShadowCasting::Off; }

    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;

private:
    float WidthAt(float t) const;

    MeshPtr _mesh = std::make_shared<Mesh>();
};

/// A ribbon that follows its object, each point fading out after `time` seconds.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = colors::white;
    Color endColor = colors::white.WithAlpha(0.0f);
    bool emitting = true;

    TrailRenderer() { shadowCasting = ShadowCasting::Off; }

    /// Forgets the points, so that a teleported or pooled object drags no trail behind it.
    void Clear() { _points.clear(); }
    int PositionCount() const { return static_cast<int>(_points.size()); }

    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;

    void OnUpdate() override;

private:
    struct Point {
        Vec3 position;
        float born;
    };

    std::deque<Point> _points;
    MeshPtr _mesh = std::make_shared<Mesh>();
};

/// The quads of a camera-facing ribbon through `points`, with width and colour from its start to its end.
void BuildRibbon(Mesh& mesh, std::span<const Vec3> points, const Vec3& eye, const std::function<float(float)>& width,
                 const std::function<Color(float)>& color);

}  // namespace rf
