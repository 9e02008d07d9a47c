#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "world/sky/CloudCubemap.h"

namespace rf {

class SunAndSkyController;

/// Beside the sun: decides from the sun's height whether it is night, with a band between entering night and entering
/// day so that a sun at the horizon does not flicker. It swaps the sun light for the moon light, fades the fog's night
/// multiplier and the stars in, bends the sky's sun towards the moon at night, and lights the moon only when it is
/// high enough and not hidden by cloud.
class SkyDayNightDriver : public Component {
public:
    Ref<SunAndSkyController> _sunAndSky;
    Ref<Light> _sunLight;
    Ref<Light> _moonLight;      ///< Optional.
    float _nightEnterY = 0.0f;  ///< Night begins when the sun's vertical direction falls to this or below.
    float _dayEnterY = 0.05f;   ///< Day begins when it rises to this or above.
    bool _setRenderSettingsSun = true;
    float _starsExposureDay = 0.0f;
    float _starsExposureNight = 1.25f;
    float _starsExposureLerp = 3.0f;      ///< Per second.
    float _moonHorizonFade = 0.3f;        ///< 0.02 to 0.6: the moon height over which its light fades in.
    float _moonCloudShadowFactor = 1.0f;  ///< 0 to 1.
    float _moonEnableThreshold = 0.02f;   ///< The least effective moon intensity that lights it.
    bool _moonRequireIsNightFlag = true;
    bool _moonAutoToggle = true;

    bool IsNight() const { return _isNight; }
    float FogMultiplier() const { return _fogMul; }

    /// What adding the driver picks up: the controller on the same object, and the scene's sun.
    void Reset();

    void OnEnable() override;
    void OnAfterUpdate() override;
    void Apply(bool force);

    /// The sun direction that the sky shows at night: it turns towards the moon from y = -0.03 and points at it from
    /// y = -0.18. An opposite moon turns it up through the sky.
    static Vec3 SkySunDirection(const Vec3& sun, const Vec3& moon, float sunHeight);

    /// The cube face that a direction meets.
    static CubeFace GetFace(const Vec3& direction);

private:
    void UpdateSkyboxRef();
    void SwitchLights(bool night);
    void EaseStars(bool night, bool force);
    void ToggleMoon(const Vec3& moonDirection);
    float MoonCloudFactor(const Vec3& moonDirection) const;

    MaterialPtr _skyboxMat;
    uint64_t _skyboxMatId = 0;  ///< 0 for none: sort ids start at 1.
    bool _skyboxExamined = false;
    bool _hasExposure = false, _hasCloudsA = false, _hasCloudsB = false, _hasCloudsMorph = false;
    bool _isNight = false;
    float _fogMul = 1.0f;
};

}  // namespace rf
