#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace rf {

/// What the post-processing of one camera does, blended from every volume that reaches it. The defaults do nothing,
/// so a scene without volumes shows its linear picture as it is.
struct PostProcessValues {
    float bloomIntensity = 0.0f;
    float bloomThreshold = 1.0f;  ///< Linear brightness at which a pixel starts to glow.
    float bloomScatter = 0.7f;    ///< 0: a tight glow, 1: a wide one.
    Color bloomTint = colors::white;

    float vignetteIntensity = 0.0f;
    float vignetteSmoothness = 0.4f;
    Color vignetteColor = colors::black;

    enum class Tonemap : uint8_t { None, Neutral, Aces };
    Tonemap tonemap = Tonemap::None;

    float postExposure = 0.0f;  ///< Stops.
    float contrast = 0.0f;      ///< -100 to 100.
    float saturation = 0.0f;    ///< -100 to 100.
    Color colorFilter = colors::white;

    float fogIntensity = 0.0f;  ///< 0 to 1: the share of the fog colour at the far plane.
    float fogStart = 0.0f;      ///< Metres before the fog begins.
    bool depthOfField = false;
};

/// One effect's settings in a profile. An inactive one contributes nothing.
class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    bool active = true;
    /// Moves `values` towards this component's by `weight` (0 to 1).
    virtual void BlendInto(PostProcessValues& values, float weight) const = 0;
};

class Bloom final : public VolumeComponent {
public:
    float intensity = 0.0f;
    float threshold = 1.0f;
    float scatter = 0.7f;
    Color tint = colors::white;
    void BlendInto(PostProcessValues& values, float weight) const override;
};

class Vignette final : public VolumeComponent {
public:
    float intensity = 0.0f;
    float smoothness = 0.4f;
    Color color = colors::black;
    void BlendInto(PostProcessValues& values, float weight) const override;
};

class Tonemapping final : public VolumeComponent {
public:
    PostProcessValues::Tonemap mode = PostProcessValues::Tonemap::None;
    void BlendInto(PostProcessValues& values, float weight) const override;
};

class ColorAdjustments final : public VolumeComponent {
public:
    float postExposure = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    Color colorFilter = colors::white;
    void BlendInto(PostProcessValues& values, float weight) const override;
};

/// Kept so that presets can switch it; nothing draws it yet, and no preset turns it on.
class DepthOfField final : public VolumeComponent {
public:
    void BlendInto(PostProcessValues& values, float weight) const override;
};

/// Distance fog over the whole picture, in the scene's fog colour, drawn by FullScreenFogRendererFeature.
class FullScreenFog final : public VolumeComponent {
public:
    enum class Mode : uint8_t { Depth, Height };
    float intensity = 0.0f;
    Mode mode = Mode::Depth;
    float startDistance = 0.0f;
    void BlendInto(PostProcessValues& values, float weight) const override;
};

/// A set of effects' settings, shared by the volumes that use it.
class VolumeProfile {
public:
    /// Null when the profile lacks that component.
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// The profile's one component of that type, added when missing.
    template <class T>
    T& Add() {
        if (T* found = Get<T>()) return *found;
        return static_cast<T&>(*_components.emplace_back(std::make_unique<T>()));
    }
    std::span<const std::unique_ptr<VolumeComponent>> Components() const { return _components; }

private:
    std::vector<std::unique_ptr<VolumeComponent>> _components;
};

/// Post-processing settings for the whole scene (global) or inside a box about its object (local), faded in over
/// `blendDistance` outside the box. Higher priorities blend over lower ones.
class Volume : public Component {
public:
    bool isGlobal = true;
    float priority = 0.0f;
    float weight = 1.0f;
    float blendDistance = 0.0f;
    Vec3 center{0.0f};  ///< The local box, in the object's space.
    Vec3 size{1.0f};
    std::shared_ptr<VolumeProfile> sharedProfile;

    /// How much it reaches a camera at `position`: 0 to 1.
    float WeightAt(const Vec3& position) const;

    static std::span<Volume* const> AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
};

/// The blend of every enabled volume at a point, lowest priority first.
PostProcessValues ResolveVolumes(const Vec3& position);

}  // namespace rf
