#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace rf {

class RenderTexture;

enum class ClearFlags : uint8_t { Skybox, SolidColor, DepthOnly, Nothing };

/// What a render feature may want to leave out.
enum class CameraKind : uint8_t { Game, Preview, Reflection };

/// Draws the scene from its object's pose, looking along +z. Cameras draw in order of `depth`.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  ///< Vertical, in degrees.
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< Half the height.
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color background{0.19f, 0.3f, 0.47f};
    LayerMask cullingMask = LayerMask::All();
    float depth = 0.0f;
    CameraKind kind = CameraKind::Game;
    /// The view model's own field of view: hands and tools are drawn with it, over the scene.
    float viewModelFieldOfView = 55.0f;
    /// 0 none, 3 temporal; the post-processing reads it.
    int antiAliasing = 0;
    /// Null for the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* Main();
    static std::span<Camera* const> AllEnabled();

    /// Width over height of what it draws into.
    float Aspect() const;
    Int2 PixelSize() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ProjectionMatrix(float fieldOfView) const;

    /// Pixels from the bottom left, and z the distance along the view.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& pixels) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    /// Left, right, bottom, top, near, far: (inward normal, distance) with dot(n, p) + d >= 0 inside.
    std::array<Vec4, 6> FrustumPlanes() const;

    void OnEnable() override;
    void OnDisable() override;
};

/// The planes of a view-projection in the order of Camera::FrustumPlanes.
std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection);

/// True when the box lies at least partly inside the planes.
bool IntersectsFrustum(const std::array<Vec4, 6>& planes, const Bounds& bounds);

/// The lens of a virtual camera.
struct Lens {
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    float farClip = 1000.0f;
};

/// A pose and lens that the main camera takes while this is the live virtual camera: the enabled one of highest
/// priority, the latest enabled among equals.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Lens lens;

    /// The live one, or null.
    static VirtualCamera* Live();
    /// All, inactive ones included.
    static std::vector<VirtualCamera*> FindAll();

    /// Poses the main camera after the live virtual camera. The renderer calls it before drawing.
    static void DriveMainCamera();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _enabledOrder = 0;
};

}  // namespace rf
