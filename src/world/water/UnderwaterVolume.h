#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Volume.h"

namespace rf {

/// A value of a volume component that only counts when its override flag is set.
template <class T>
struct VolumeParameter {
    T value;
    bool overrideState = false;

    void Override(const T& to) {
        value = to;
        overrideState = true;
    }
};

/// The underwater look of a post-processing volume ("Rubblefield/Underwater"): a tint and a wavy distortion of the
/// whole picture, drawn by UnderwaterRenderFeature for the cameras whose stack holds an active one.
class UnderwaterVolume final : public VolumeComponent {
public:
    /// Tint-цвет воды. Нормализованный multiply-фильтр — не теряет яркость.
    VolumeParameter<Color> tintColor{{0.25f, 0.65f, 0.8f, 1.0f}, true};
    /// Сила тинта (0..1). Должен быть overridden для активации эффекта.
    VolumeParameter<float> tintStrength{0.0f};
    /// Амплитуда screen-space дисторсии волн.
    VolumeParameter<float> distortionAmount{0.0f};
    /// Скорость анимации дисторсии.
    VolumeParameter<float> distortionSpeed{1.0f};

    /// On when the tint strength or the distortion amount is overridden and above 0.
    bool IsActive() const;

    /// The underwater values are not part of the shared post-processing values: the stacks below blend them.
    void BlendInto(PostProcessValues&, float) const override {}

    /// Moves the overridden parameters of `other` into this one by `weight`.
    void Blend(const UnderwaterVolume& other, float weight);
};

/// What each camera's volumes make of the underwater look. A camera's own stack changes only when it is updated,
/// which LocalVolumeUpdater does near a local volume; a camera without one reads the default stack, which follows
/// the main camera every frame.
namespace VolumeStacks {

/// The camera's own stack, or null when it has none.
const UnderwaterVolume* Find(const Camera& camera);

/// Evaluates the camera's own stack at `position`, from the volumes whose object lies on `layers`.
void Update(const Camera& camera, const Vec3& position, LayerMask layers);

/// The stack of cameras without their own, evaluated at `position`.
const UnderwaterVolume& Default(const Vec3& position);

/// The stack that the camera draws with: its own, else the default one at its position.
const UnderwaterVolume& Of(const Camera& camera);

/// Whether the camera sees the underwater look: it is under water, or blending into it.
bool Underwater(const Camera& camera);

/// How many times stacks have been evaluated since the engine started, for tests.
int Evaluations();

}  // namespace VolumeStacks

}  // namespace rf
