#include <glm/gtc/matrix_transform.hpp>

#include <limits>

#include "platform/render/Gl.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr int maxCascades = 4;
/// How far past the view's slice a shadow lookup may read: the normal offset and the filter's taps.
constexpr float sliceMargin = 1.0f;

/// Far edges of the cascades, between a uniform and a logarithmic split.
std::array<float, maxCascades> Splits(float nearClip, float distance, int count) {
    std::array<float, maxCascades> splits{};
    for (int i = 0; i < count; ++i) {
        const float part = float(i + 1) / float(count);
        const float logarithmic = nearClip * std::pow(distance / nearClip, part);
        splits[size_t(i)] = glm::mix(distance * part, logarithmic, 0.6f);
    }
    splits[size_t(count - 1)] = distance;
    return splits;
}

/// The corners of the camera's view between the depths `from` and `to`, in the world.
std::array<Vec3, 8> SliceCorners(const Camera& camera, float from, float to) {
    const Mat4 cameraToWorld = camera.Owner().LocalToWorld();
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanX = tanY * camera.Aspect();
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const float z = i < 4 ? from : to;
        corners[size_t(i)] =
            TransformPoint(cameraToWorld, {(i & 1 ? 1 : -1) * tanX * z, (i & 2 ? 1 : -1) * tanY * z, z});
    }
    return corners;
}

/// The light's view-projection for one slice of the camera's view, snapped to whole texels so that the shadows
/// do not shimmer as the camera moves.
Mat4 CascadeMatrix(const Camera& camera, const Quat& lightRotation, float from, float to, int tileSize) {
    const std::array<Vec3, 8> corners = SliceCorners(camera, from, to);
    Vec3 center(0.0f);
    for (const Vec3& corner : corners) center += corner / 8.0f;
    float radius = 0.0f;
    for (const Vec3& corner : corners) radius = std::max(radius, Distance(corner, center));
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const Mat4 worldToLight = glm::inverse(ComposeMatrix(Vec3(0.0f), lightRotation));
    Vec3 lightCenter = TransformPoint(worldToLight, center);
    const float texel = 2.0f * radius / float(tileSize);
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    const float reach = radius + 150.0f;  // Casters behind the slice still throw shadows into it.
    const Mat4 projection = glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius,
                                            lightCenter.y + radius, lightCenter.z - reach, lightCenter.z + radius);
    return projection * worldToLight;
}

/// The planes of the camera's view between the depths `from` and `to`, each moved out by a margin that covers the
/// lookup's normal offset and filter taps.
std::array<Vec4, 6> SlicePlanes(const Camera& camera, float from, float to) {
    std::array<Vec4, 6> planes = camera.FrustumPlanes();
    const Vec3 eye = camera.Owner().Position(), forward = camera.Owner().Forward();
    planes[4] = Vec4(forward, -Dot(forward, eye) - from);
    planes[5] = Vec4(-forward, Dot(forward, eye) + to);
    for (Vec4& plane : planes) plane.w += sliceMargin;
    return planes;
}

}  // namespace

RenderFrame::ShadowedSlice RenderFrame::ShadowedSlice::Of(const Camera& camera, const Vec3& light, float from,
                                                          float to) {
    ShadowedSlice slice;
    slice.planes = SlicePlanes(camera, from, to);
    slice.light = light;
    slice.floor = std::numeric_limits<float>::infinity();
    for (const Vec3& corner : SliceCorners(camera, from, to)) slice.floor = std::min(slice.floor, corner.y);
    slice.floor -= sliceMargin;
    return slice;
}

bool RenderFrame::ShadowedSlice::Receives(const Bounds& bounds) const {
    return IntersectsFrustum(planes, bounds);
}

float RenderFrame::ShadowedSlice::LowestPoint(const Bounds& receiver) const {
    return std::max(receiver.min.y - sliceMargin, floor);
}

bool RenderFrame::ShadowedSlice::ShadowFallsInto(const Bounds& caster, float lowestReceiver) const {
    // The shadow reaches along the light down to the lowest receiver: below it nothing is lit from above the
    // caster. A light that does not fall reaches as far as the shadow map does.
    constexpr float farthest = 10000.0f;
    const float sweep =
        light.y > -1e-3f ? farthest : glm::clamp((caster.max.y - lowestReceiver) / -light.y, 0.0f, farthest);
    // The box swept that far must meet every plane's inner side.
    const Vec3 center = caster.Center(), extents = caster.Extents();
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        const float reach = Dot(glm::abs(normal), extents) + std::max(0.0f, Dot(normal, light)) * sweep;
        if (Dot(normal, center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

bool RenderFrame::SunShadowsOn(const Light* sun) {
    return sun && sun->shadows != LightShadows::None && Lighting::Pipeline().mainLightShadows &&
           Lighting::Pipeline().shadowDistance > 0.0f;
}

bool RenderFrame::SoftSunShadows(const Light& sun) {
    return Lighting::Pipeline().softShadows && sun.shadows == LightShadows::Soft;
}

std::optional<RenderFrame::ShadowedSlice> RenderFrame::SunShadowedView(const Camera& view) {
    const Light* const sun = Light::Sun();
    if (!SunShadowsOn(sun) || view.orthographic) return std::nullopt;
    const float shadowDistance = std::min(Lighting::Pipeline().shadowDistance, view.farClip);
    ShadowedSlice slice = ShadowedSlice::Of(view, sun->Owner().Forward(), view.nearClip, shadowDistance);
    // The view model is drawn with a view of its own, which may show it below the slice, within reach of the eye.
    constexpr float viewModelReach = 2.0f;
    slice.floor = std::min(slice.floor, view.Owner().Position().y - viewModelReach);
    return slice;
}

void RenderFrame::BindShadowDefaults() {
    if (!_shadowMap) _shadowMap = std::make_shared<RenderTexture>(Int2(1, 1), TextureFormat::ShadowMap);
    Shader::SetGlobalTexture("rf_ShadowMap", _shadowMap);
    Shader::SetGlobalVector("rf_ShadowParams", Vec4(0.0f));
}

void RenderFrame::RenderShadows(const Camera& view, const Light& sun) {
    const PipelineSettings& settings = Lighting::Pipeline();
    const int cascades = glm::clamp(settings.shadowCascades, 1, maxCascades);
    const int atlas = glm::clamp(settings.shadowResolution, 64, 4096);
    const int tile = cascades == 1 ? atlas : atlas / 2;
    if (!_shadowMap) _shadowMap = std::make_shared<RenderTexture>(Int2(atlas), TextureFormat::ShadowMap);
    _shadowMap->Resize(Int2(atlas));
    _shadowMap->filter = SoftSunShadows(sun) ? FilterMode::Bilinear : FilterMode::Point;
    BindTarget(_shadowMap.get());
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    const uint64_t trianglesBefore = gl::Count().triangles;
    // The light looks along its forward axis from far away.
    viewer = Vec4(-sun.Owner().Forward(), 0.0f);

    const float shadowDistance = std::min(settings.shadowDistance, view.farClip);
    const std::array<float, maxCascades> splits = Splits(view.nearClip, shadowDistance, cascades);
    float from = view.nearClip;
    for (int i = 0; i < cascades; ++i) {
        const Mat4 lightMatrix = CascadeMatrix(view, sun.Owner().Rotation(), from, splits[size_t(i)], tile);
        const Int2 corner(tile * (i % 2), tile * (i / 2));
        glViewport(corner.x, corner.y, tile, tile);
        Shader::SetGlobalMatrix("rf_MatrixVP", lightMatrix);
        Shader::SetGlobalVector("rf_ShadowLightDirection", Vec4(sun.Owner().Forward(), 0.0f));
        Shader::SetGlobalVector("rf_ShadowBias", Vec4(sun.shadowBias, sun.normalBias, 0.0f, 0.0f));
        const std::array<Vec4, 6> planes = FrustumPlanes(lightMatrix);
        // A caster is drawn only where its shadow can land in the cascade's own slice of the view, not wherever the
        // cascade's square, which bounds the slice loosely, reaches.
        const ShadowedSlice slice = ShadowedSlice::Of(view, sun.Owner().Forward(), from, splits[size_t(i)]);
        // Every shadowed pixel lies on something drawn in view, within the slice. The view model is drawn with
        // a view of its own, which may show it beyond the slice.
        float lowestReceiver = std::numeric_limits<float>::infinity();
        for (const DrawItem& item : _items) {
            if (item.shadows == ShadowCasting::ShadowsOnly) continue;
            if (item.layer == _viewModelLayer) {
                lowestReceiver = std::min(lowestReceiver, item.bounds.min.y - sliceMargin);
            } else if (slice.Receives(item.bounds)) {
                lowestReceiver = std::min(lowestReceiver, slice.LowestPoint(item.bounds));
            }
        }
        for (const DrawItem& item : _items) {
            if (item.shadows == ShadowCasting::Off || item.material->state.queue >= RenderQueue::decal) continue;
            if (!IntersectsFrustum(planes, item.bounds)) continue;
            if (!slice.ShadowFallsInto(item.bounds, lowestReceiver)) continue;
            const Shader* shader = item.material->GetShader().get();
            const int pass = shader ? shader->FindPass("ShadowCaster") : -1;
            if (pass >= 0) {
                Draw(item, pass);
            } else if (_shadowMaterial) {
                DrawItem plain = item;
                plain.material = _shadowMaterial.get();
                Draw(plain, 0);
            }
        }
        // From clip space to the cascade's tile of the atlas, and depth to [0, 1].
        const float scale = float(tile) / float(atlas);
        Mat4 toTile(1.0f);
        toTile = glm::translate(toTile, Vec3(Vec2(corner) / float(atlas) + scale * 0.5f, 0.5f));
        toTile = glm::scale(toTile, Vec3(scale * 0.5f, scale * 0.5f, 0.5f));
        Shader::SetGlobalMatrix("rf_ShadowMatrix" + std::to_string(i), toTile * lightMatrix);
        from = splits[size_t(i)];
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    gl::Count().shadowTriangles += gl::Count().triangles - trianglesBefore;
    Shader::SetGlobalTexture("rf_ShadowMap", _shadowMap);
    Shader::SetGlobalVector("rf_CascadeSplits", Vec4(splits[0], splits[1], splits[2], splits[3]));
    Shader::SetGlobalVector("rf_ShadowParams",
                            Vec4(sun.shadowStrength, float(cascades), 1.0f / float(atlas), shadowDistance));
}

}  // namespace rf
