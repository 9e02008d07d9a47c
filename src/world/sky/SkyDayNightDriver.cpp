/*
 * Each update turns the sun's height into a day or night state, switches the lights on a change,
 * and passes directions, fog and star values to the shaders. Apply works in a fixed order: the
 * night state first, then the lights, then the moon's own test, which builds on both. OnEnable
 * forces it, so that the fog and the stars start at their targets instead of easing towards them.
 */
#include "world/sky/SkyDayNightDriver.h"

#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"
#include "world/sky/SunAndSkyController.h"

namespace rf {
namespace {

// The way from the ground to the light, against its shining, so y is above 0 while it stands over
// the horizon.
Vec3 Shining(const Light& light) {
    return Normalized(-light.Owner().Forward());
}

/// A face coordinate in [-1, 1] as a pixel index, held inside the face.
int FaceUV(float coordinate, int size) {
    const float unit = (coordinate + 1.0f) * 0.5f;
    if (unit <= 0.0f) return 0;
    // A coordinate of 1 would otherwise give the index `size`, one past the last pixel.
    if (unit >= 1.0f) return size - 1;
    return ToInt(unit * static_cast<float>(size));
}

/// The alpha of a cube map in a direction; 0 without one.
float SafeSampleAlpha(const Texture* texture, const Vec3& direction) {
    const auto* cubemap = dynamic_cast<const Cubemap*>(texture);
    if (!cubemap) return 0.0f;
    const Vec3 unit = Normalized(direction);
    const CubeFace face = GetCubemapFace(unit);
    const Vec2 uv = GetCubemapFaceCoordinates(face, unit);
    const int size = cubemap->Size().x;
    return cubemap->GetPixel(static_cast<int>(face), FaceUV(uv.x, size), FaceUV(uv.y, size)).ToColor().a;
}

}  // namespace

CubeFace SkyDayNightDriver::GetFace(const Vec3& direction) {
    return GetCubemapFace(Normalized(direction));
}

void SkyDayNightDriver::Reset() {
    if (!_sunAndSky) _sunAndSky = Owner().Get<SunAndSkyController>();
    if (!_sunLight) _sunLight = Lighting::Scene().sun;
}

void SkyDayNightDriver::OnEnable() {
    // Comes first: Apply reads the material and the property flags found here.
    UpdateSkyboxRef();
    Apply(true);
}

void SkyDayNightDriver::OnAfterUpdate() {
    Apply(false);
}

void SkyDayNightDriver::UpdateSkyboxRef() {
    _skyboxMat = Lighting::Scene().skybox;
    const uint64_t id = _skyboxMat ? _skyboxMat->SortId() : 0;
    if (_skyboxExamined && id == _skyboxMatId) return;
    _skyboxExamined = true;
    _skyboxMatId = id;
    const auto has = [this](std::string_view name) {
        return _skyboxMat && _skyboxMat->GetShader() && _skyboxMat->GetShader()->DeclaresProperty(name);
    };
    _hasExposure = has("_Exposure");
    _hasCloudsA = has("_Clouds2D_A");
    _hasCloudsB = has("_Clouds2D_B");
    _hasCloudsMorph = has("_CloudsMorph");
}

void SkyDayNightDriver::Apply(bool force) {
    Light* const sun = _sunLight;
    if (!sun) return;
    Light* const moon = _moonLight;
    const Vec3 sunDirection = Shining(*sun);
    const Vec3 moonDirection = moon ? Shining(*moon) : -sunDirection;
    const float y = sunDirection.y;

    // With the default band of 0 to 0.05, a sun at 0.03 keeps whichever state it had: day lasts
    // until 0, night until 0.05.
    const bool night = _isNight ? y < _dayEnterY : y <= _nightEnterY;
    if (night != _isNight || force) {
        _isNight = night;
        SwitchLights(night);
    }
    Shader::SetGlobalFloat("_IsNight", night ? 1.0f : 0.0f);
    Shader::SetGlobalFloat("_SunElevSin", y);

    const float fogTarget = night ? 0.0f : 1.0f;
    // Each update closes a share of the remaining gap, 20% at a delta of 0.1 s; the clamp stops a
    // long frame from overshooting.
    _fogMul = force ? fogTarget : _fogMul + (fogTarget - _fogMul) * Clamp01(2.0f * Time::Delta());
    Shader::SetGlobalFloat("_FogNightMul", _fogMul);

    const Vec3 skySun = night && moon ? SkySunDirection(sunDirection, moonDirection, y) : sunDirection;
    Shader::SetGlobalVector("_SunDirAstr", Vec4(skySun, 0.0f));
    Shader::SetGlobalVector("_MoonDirAstr", Vec4(moonDirection, 0.0f));
    if (moon) {
        Shader::SetGlobalColor("_MoonColor", moon->color);
        Shader::SetGlobalFloat("_MoonIntensity", moon->intensity);
    }
    EaseStars(night, force);
    // Must follow SwitchLights: it reads the controller's night flag set there and, with auto
    // toggle, overrides the moon's enabled state.
    if (moon) ToggleMoon(moonDirection);
}

void SkyDayNightDriver::SwitchLights(bool night) {
    if (SunAndSkyController* const controller = _sunAndSky) controller->IsNight = night;
    Light* const moon = _moonLight;
    // Without a moon the sun light is left as it is at night and remains the scene's sun.
    if (!moon) return;
    _sunLight->SetEnabled(!night);
    moon->SetEnabled(night);
    if (_setRenderSettingsSun) Lighting::Scene().sun = night ? moon : _sunLight.Get();
}

Vec3 SkyDayNightDriver::SkySunDirection(const Vec3& sun, const Vec3& moon, float sunHeight) {
    // A height of -0.03 gives 0, -0.105 gives 0.5, and -0.18 or lower gives 1.
    const float t = SmoothStep(0.0f, 1.0f, Clamp01((sunHeight + 0.03f) / -0.15f));
    // Opposite directions have no shortest turn of their own, and a moon set opposite the sun is the usual rig.
    if (Dot(sun, moon) < -0.9999f) {
        return Normalized(AngleAxis(Angle(sun, moon) * t, TurnAxis(sun, axis::up)) * sun);
    }
    return Normalized(Slerp(sun, moon, t));
}

void SkyDayNightDriver::EaseStars(bool night, bool force) {
    const float target = night ? _starsExposureNight : _starsExposureDay;
    if (_hasExposure && _skyboxMat) {
        const float step = force ? 1.0f : Time::Delta() * _starsExposureLerp;
        // The material itself holds the progress: at a speed of 3 and a delta of 0.1 s, an
        // exposure of 0 moves 30% of the way to 1.25, to 0.375.
        const float current = _skyboxMat->GetFloat("_Exposure");
        _skyboxMat->SetFloat("_Exposure", current + (target - current) * Clamp01(step));
    }
    Shader::SetGlobalFloat("_NightStarsIntensity", target);
}

float SkyDayNightDriver::MoonCloudFactor(const Vec3& moonDirection) const {
    if (!_hasCloudsA && !_hasCloudsB) return 1.0f;
    const Material* const material = _skyboxMat.get();
    const auto a = material ? material->GetTexture("_Clouds2D_A") : nullptr;
    const auto b = material ? material->GetTexture("_Clouds2D_B") : nullptr;
    const float morph = material && _hasCloudsMorph ? material->GetFloat("_CloudsMorph") : 0.0f;
    const float clear = Shader::Globals().GetFloat("_CloudsClearLerp01");
    const float alphaA = SafeSampleAlpha(a.get(), moonDirection);
    // Without a second texture the first stands for both, so the morph changes nothing.
    const float alphaB = b ? SafeSampleAlpha(b.get(), moonDirection) : alphaA;
    const SunAndSkyController* const controller = _sunAndSky;
    const float shadow = controller ? Clamp01(controller->CloudShadow) : 1.0f;
    // With `clear` at 0, alphas of 0.2 and 0.6 at morph 0.5 give a cover of 0.4; squared, it takes
    // only 16% of the moon's light at full shadow.
    const float cover = (1.0f - clear) * (alphaA + Clamp01(morph) * (alphaB - alphaA));
    return Clamp01(1.0f - cover * cover * _moonCloudShadowFactor * shadow);
}

void SkyDayNightDriver::ToggleMoon(const Vec3& moonDirection) {
    Light& moon = *_moonLight;
    const float height = moonDirection.y;
    float fade = 0.0f;
    // A moon at or below the horizon keeps a fade of 0. With the default range of 0.3, a height of
    // 0.15 gives 0.5; a range near 0 skips the division and gives full light at once.
    if (height > 0.0f)
        fade = SmoothStep(0.0f, 1.0f, _moonHorizonFade <= 1e-4f ? 1.0f : Clamp01(height / _moonHorizonFade));
    const SunAndSkyController* const controller = _sunAndSky;
    const bool nightAllows = !_moonRequireIsNightFlag || (controller && controller->IsNight);
    const bool wanted = nightAllows && _moonEnableThreshold <= MoonCloudFactor(moonDirection) * fade * moon.intensity;
    if (_moonAutoToggle) moon.SetEnabled(wanted);
}

}  // namespace rf
