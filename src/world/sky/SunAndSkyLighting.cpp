/*
 * Works out the scene's lighting from the sun's height and the cloud sequence position.
 * UpdateSunColor goes first and leaves the pure sun colour and the cloud mask; UpdateGlobalProbe
 * then builds the ambient, fog and overcast colours from them, so part of the light the clouds
 * take from the sun reappears in the sky. The results go out through the scene environment and the
 * shader globals, while the light's own colour is only given a target to ease to.
 */
#include "platform/math/Rotation.h"
#include "world/sky/SunAndSkyController.h"

// The lighting refresh of the sun: its colour through the atmosphere and the clouds, and the ambient, fog and
// overcast colours that follow the sun's height.
namespace rf {
namespace {

/// Hue, saturation and value, each in [0, 1].
Vec3 ToHsv(const Vec3& rgb) {
    const float high = MaxComponent(rgb), low = MinComponent(rgb), range = high - low;
    float hue = 0.0f;
    // Grey has no range and would divide by zero, so it keeps hue 0. For (1, 0, 0.5) the red case
    // gives -0.5, which wraps to 5.5 and ends as a hue of 0.917.
    if (range > 0.0f) {
        if (high == rgb.x)
            hue = Repeat((rgb.y - rgb.z) / range, 6.0f);
        else if (high == rgb.y)
            hue = (rgb.z - rgb.x) / range + 2.0f;
        else
            hue = (rgb.x - rgb.y) / range + 4.0f;
    }
    return {hue / 6.0f, high > 0.0f ? range / high : 0.0f, high};
}

/// The weighted mean of a base, a dusk and a night colour, with alpha 1; the base alone when no weight is left.
Color BlendDayDuskNight(const Color& base, const Color& dusk, const Color& night, float duskWeight, float nightWeight) {
    const float wd = Clamp01(duskWeight), wn = Clamp01(nightWeight);
    const float wb = Clamp01(1.0f - Clamp01(wd + wn));
    const float sum = wb + wd + wn;
    if (sum < 1e-5f) return base;
    // Dividing by the sum keeps the shares adding up to 1 when dusk and night overlap: weights of
    // 0.8 and 0.6 leave no base and become 0.57 and 0.43.
    const Vec3 rgb = (base.Rgb() * wb + dusk.Rgb() * wd + night.Rgb() * wn) / sum;
    return {rgb.x, rgb.y, rgb.z, 1.0f};
}

Color WithRgb(const Vec3& rgb, float alpha) {
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace

float SunAndSkyController::ComputeDuskFactor(float horizonAngle) {
    return SmoothStep(0.0f, 1.0f, Clamp01(1.0f - std::fabs(horizonAngle) / 0.25f));
}

float SunAndSkyController::ComputeNightFactor(float horizonAngle) {
    // The minimum holds the fraction at 0 for a sun above -0.02; at -0.185 it is -0.165 / -0.33 =
    // 0.5.
    return SmoothStep(0.0f, 1.0f, Clamp01((std::fmin(horizonAngle, -0.02f) + 0.02f) / -0.33f));
}

int SunAndSkyController::ReflectionIndex(float horizonAngle, int count) {
    // The root gives suns near the horizon a wider share of the maps. With five maps, a height of
    // 0 picks map 2, and 0.25 gives x = 0.5, t = 0.75 and map 3. Map 4 needs t = 1, a sun straight
    // overhead, because the index is rounded down.
    const float x = horizonAngle >= 0.0f ? std::sqrt(horizonAngle) : -std::sqrt(-horizonAngle);
    const float t = Clamp01(x * 0.5f + 0.5f);
    return Clamp(FloorToInt(t * static_cast<float>(count - 1)), 0, std::max(count - 1, 0));
}

float SunAndSkyController::OvercastOfSequence() const {
    return BackgroundOvercastCurve.keys.empty() ? 0.0f : Clamp01(BackgroundOvercastCurve.Evaluate(CurrentSequence01()));
}

void SunAndSkyController::UpdateGlobalReflection_Probe_Ambient_AndSun(float) {
    // The sun's cloud mask reads the overcast, so take this refresh's and not the last one's: a sky that closed
    // while the sun stood still would otherwise leave the sun bright until it moved.
    _cachedOvercast01 = OvercastOfSequence();
    if (TransmittanceTex) UpdateSunColor(_sunDirBuffer);
    UpdateGlobalReflection();
    UpdateGlobalProbe();
    exposureVal = ExposureCurve ? ExposureCurve->Evaluate(Clamp01(HorizonAngle * 0.5f + 0.5f)) : 1.0f;
}

Vec3 SunAndSkyController::RotateVectorAroundY(const Vec3& vector, float degrees) {
    return AngleAxis(degrees, axis::up) * vector;
}

void SunAndSkyController::UpdateGlobalReflection() {
    _reflectionIndex = ReflectionIndex(HorizonAngle, std::max(static_cast<int>(ReflectionArray.size()), 1));
    if (ReflectionArray.empty()) return;
    const std::shared_ptr<Cubemap>& chosen = ReflectionArray[static_cast<size_t>(_reflectionIndex)];
    Lighting::Scene().reflection = chosen;
    Shader::SetGlobalTexture("_SkyboxProbe", chosen);
}

void SunAndSkyController::UpdateSunColor(const Vec3& sunDirection) {
    if (!_sunlight || !TransmittanceTex) return;
    const float shadow = GetEffectiveCloudShadow();
    const float clear = _cachedClearLerp01;
    if (clear > 0.999f) {
        cloudsmask = 1.0f;
    } else if (_cachedOvercast01 > 0.95f) {
        const float veil = (1.0f - clear) * Clamp01(_cachedOvercast01);
        // The cover counts as even here, so no cube map is sampled. With a clear factor of 0, an
        // overcast of 1 and a shadow of 0.8 the mask is 0.2.
        cloudsmask = 1.0f - shadow * veil * veil;
    } else {
        // The cloud layer is turned, so look up the sun in the layer's own frame.
        const Vec3 inLayer = RotateVectorAroundY(sunDirection, -CloudsRotation);
        if (_morphChangedThisFrame || Angle(inLayer, _lastSunDirForUpdate) > 2.0f * SunAngleThresholdDeg) {
            const float cover = SampleCloudsAlphaBlended(inLayer) * (1.0f - clear);
            // Squaring weakens thin clouds: a cover of 0.5 at full shadow removes only 0.25 of the
            // sun.
            cloudsmask = 1.0f - shadow * cover * cover;
        }
    }
    PureSunColor = GetValFromLut(*TransmittanceTex, sunDirection.y);
    sunColTarget = PureSunColor * Clamp01(cloudsmask);
}

Color SunAndSkyController::ComputeSunsetColorFromSunRGB() const {
    const Vec3 hsv = ToHsv(PureSunColor);
    // Moves the saturation halfway to 1, so 0.4 becomes 0.7. A black sun has hue and saturation 0
    // and gives a pale red, not black.
    return Color::FromHsv(hsv.x, Clamp01(hsv.y + (1.0f - hsv.y) * 0.5f), 1.0f);
}

Color SunAndSkyController::ComputeFogColor(float h01, float dusk, float night, const Color& sunset) const {
    const auto fog = [this](float t) {
        return FogColorGradient ? FogColorGradient->Evaluate(t) : AmbientColor.Evaluate(t);
    };
    return BlendDayDuskNight(fog(h01), sunset * fog(h01), fog(0.0f), dusk, night);
}

void SunAndSkyController::UpdateGlobalProbe() {
    const float h = HorizonAngle, h01 = Clamp01(h * 0.5f + 0.5f);
    const float overcast = OvercastOfSequence();
    _cachedOvercast01 = overcast;
    // Of the light the clouds hold back, 70% returns as ambient. With a white sun, a mask of 0.5
    // and h = 0.6, hidden is 0.35, of which 0.21 goes to the sky and 0.14 to the equator.
    const Vec3 hidden = PureSunColor * (1.0f - cloudsmask) * 0.7f;
    const Color ambient = AmbientColor.Evaluate(h01);
    skyColorBase = WithRgb(ambient.Rgb() + hidden * h, ambient.a);

    const float dusk = ComputeDuskFactor(h), night = ComputeNightFactor(h);
    const Color sunset = ComputeSunsetColorFromSunRGB();
    _overcastTintFinal = BlendDayDuskNight(overcastTint, sunset * overcastTint, AmbientColor.Evaluate(0.0f) * 0.5f,
                                           overcast * dusk, overcast * night);

    // Overcast pulls the fog towards a flat grey and darkens it.
    const float veil = 1.0f - 0.3f * overcast;
    const auto fogChannel = [&](float c, float tint) {
        // Without overcast the factor is 0.9. Under full overcast a channel of 0.5 gives 0.5 +
        // (0.3 - 0.5) × 0.7 = 0.36, and with the veil of 0.7 the result falls from 0.45 to 0.126
        // times the tint.
        const float mix = 0.9f + overcast * ((c + (0.3f - c) * 0.7f) - 0.9f);
        return veil * mix * tint * c;
    };
    fogColor = {fogChannel(skyColorBase.r, _overcastTintFinal.r), fogChannel(skyColorBase.g, _overcastTintFinal.g),
                fogChannel(skyColorBase.b, _overcastTintFinal.b), veil};

    const float boost = 1.0f + exposureVal * AmbientNightCompensation * 0.25f;
    ambientSky = fogColor * boost;
    ambientEquator = WithRgb(ambient.Rgb() + hidden * (1.0f - h), ambient.a) * boost;
    ambientGround = WithRgb(ambient.Rgb() + SunColCurrent, ambient.a + 1.0f) * boost;
    Environment& scene = Lighting::Scene();
    scene.ambientSky = ambientSky;
    scene.ambientEquator = ambientEquator;
    scene.ambientGround = ambientGround;
    scene.fogColor = fogColor;

    const auto fogGradient = [&](float t) {
        return FogColorGradient ? FogColorGradient->Evaluate(t) : AmbientColor.Evaluate(t);
    };
    // Dusk and night count in full here, whereas the overcast tint above scales both by the
    // overcast.
    const Color skyFog = BlendDayDuskNight(fogGradient(h01), sunset * fogGradient(h01), fogGradient(0.0f), dusk, night);
    Shader::SetGlobalColor("_GlobalSkyFogColor", skyFog);
    Shader::SetGlobalFloat("_GlobalOvercast", overcast);
    Shader::SetGlobalColor("_GlobalOvercastTint", _overcastTintFinal * skyColorBase);
}

}  // namespace rf
