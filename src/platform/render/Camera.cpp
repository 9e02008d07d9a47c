/*
 * Keeps the lists of enabled cameras and virtual cameras, and does the matrix work between world,
 * clip and screen space. Components join and leave the lists in OnEnable and OnDisable; Main,
 * AllEnabled and Live read them. Points, rays and planes all come from ProjectionMatrix times
 * ViewMatrix, so they agree with one another. DriveMainCamera copies the live virtual camera's
 * pose and lens to the main camera, so it has to run before the matrices are read.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/core/Static.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

Static<std::vector<Camera*>> cameras;
Static<std::vector<VirtualCamera*>> virtualCameras;
Static<uint64_t> enableCounter(0);

Vec4 Plane(const Vec4& row) {
    // Dividing all four parts by the normal's length makes dot(n, p) + d a true distance; a zero
    // normal is left undivided.
    const float length = glm::length(Vec3(row));
    return length > 0.0f ? row / length : row;
}

}  // namespace

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : *cameras) {
        if (camera->Owner().tag == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

// The span looks straight into the list, so enabling or disabling a camera while walking it can
// invalidate it.
std::span<Camera* const> Camera::AllEnabled() {
    return *cameras;
}

void Camera::OnEnable() {
    cameras->push_back(this);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::ranges::stable_sort(*cameras, {}, &Camera::depth);
}

void Camera::OnDisable() {
    std::erase(*cameras, this);
}

Int2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const {
    const Int2 size = PixelSize();
    return float(size.x) / float(std::max(size.y, 1));
}

Mat4 Camera::ViewMatrix() const {
    // The world and the view are both left-handed, looking along +z: no flip.
    return Owner().WorldToLocal();
}

Mat4 Camera::ProjectionMatrix() const {
    return ProjectionMatrix(fieldOfView);
}

Mat4 Camera::ProjectionMatrix(float verticalFov) const {
    // Keeps the near plane above zero and the far one beyond it: near 1 and far 0.5 give far
    // 1.001.
    const float nearPlane = std::max(nearClip, 1e-4f), farPlane = std::max(farClip, nearPlane * 1.001f);
    if (orthographic) {
        const float h = orthographicSize, w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(glm::clamp(verticalFov, 1.0f, 179.0f)), Aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const Vec3 view = TransformPoint(ViewMatrix(), world);
    // The guard avoids dividing by zero in the camera's own plane. Behind the camera w is negative
    // in perspective, which mirrors x and y, so callers should check z.
    const Vec2 ndc = Vec2(clip) / (std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f);
    const Vec2 pixels = (ndc * 0.5f + 0.5f) * Vec2(PixelSize());
    return {pixels, view.z};
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    // Unprojects the same point at both ends of GL's depth range, -1 and 1, so the ray starts on
    // the near plane and orthographic cameras work too.
    const Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f), farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 origin = Vec3(nearPoint) / nearPoint.w;
    return {origin, Normalized(Vec3(farPoint) / farPoint.w - origin)};
}

Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
    return ViewportPointToRay(pixels / Vec2(PixelSize()));
}

std::array<Vec4, 6> Camera::FrustumPlanes() const {
    return rf::FrustumPlanes(ProjectionMatrix() * ViewMatrix());
}

std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection) {
    // Each plane is a sum or difference of the matrix's last row and one other.
    const Mat4 m = glm::transpose(viewProjection);
    return {Plane(m[3] + m[0]), Plane(m[3] - m[0]), Plane(m[3] + m[1]),
            Plane(m[3] - m[1]), Plane(m[3] + m[2]), Plane(m[3] - m[2])};
}

bool IntersectsFrustum(const std::array<Vec4, 6>& planes, const Bounds& bounds) {
    const Vec3 center = bounds.Center(), extents = bounds.Extents();
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        // The box's half-width along the normal: normal (1, 0, 0), d 0, centre x -3 and extent 2
        // give -3 + 2 = -1, wholly outside.
        const float reach = Dot(glm::abs(normal), extents);
        if (Dot(normal, center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : *virtualCameras) {
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && camera->_enabledOrder > live->_enabledOrder))
            live = camera;
    }
    return live;
}

std::vector<VirtualCamera*> VirtualCamera::FindAll() {
    return SceneObject::FindAll<VirtualCamera>(Inactive::Include);
}

void VirtualCamera::DriveMainCamera() {
    VirtualCamera* live = Live();
    Camera* main = Camera::Main();
    if (!live || !main) return;
    main->Owner().SetPose(live->Owner().Position(), live->Owner().Rotation());
    main->fieldOfView = live->lens.fieldOfView;
    main->nearClip = live->lens.nearClip;
    main->farClip = live->lens.farClip;
}

void VirtualCamera::OnEnable() {
    // Enabling again takes a new number, so the camera becomes the latest among equals.
    _enabledOrder = ++*enableCounter;
    virtualCameras->push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(*virtualCameras, this);
}

}  // namespace rf
