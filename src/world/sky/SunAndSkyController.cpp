/*
 * Runs the sun's life cycle and its frame. OnAfterUpdate takes the direction to the sun from the
 * object's transform, moves the cloud sequence on, and runs the lighting refresh only when
 * something it depends on has drifted past a threshold since the last one. RecordRefresh stores
 * the values that test compares with, so it has to follow a refresh. Between refreshes the light's
 * colour still eases towards the target the last refresh left.
 */
#include "world/sky/SunAndSkyController.h"

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "world/sky/CloudSequence.h"

namespace rf {

SunAndSkyController::SunAndSkyController() : _cmCache(&CloudCubemap::Find) {}

SunAndSkyController::~SunAndSkyController() = default;

// OnEnable already loads states through the cache, so a loader meant to serve them has to be set
// before it.
void SunAndSkyController::SetCubemapLoader(CubemapCache<CloudCubemap>::Loader load) {
    _cmCache.SetLoader(std::move(load));
}

void SunAndSkyController::OnCreated() {
    if (!_sunlight) _sunlight = Owner().Get<Light>();
    if (!TransmittanceTex) TransmittanceTex = SkyTable::Find("sky/transmittance");
    if (!_lensFlare) _lensFlare = Owner().Get<LensFlare>();
    // The renderer lights from the ambient colours and the reflection directly: there is no global illumination
    // to schedule.
    InitSequence();
    Shader::SetGlobalFloat("_GlobalOvercast", 0.0f);
    Shader::SetGlobalFloat("_CloudsClearLerp01", 0.0f);
    SupplyDefaultCurves();
    _lastMorphForUpdate = 0.0f;
    _lastCloudsRotationForUpdate = CloudsRotation;
    _lastSunDirForUpdate = -Owner().Forward();
    _lastOvercastTintForUpdate = overcastTint;
    SanitizeNoiseParams();
    RebuildNoiseCache();
}

void SunAndSkyController::OnEnable() {
    if (!_sunlight) _sunlight = Owner().Get<Light>();
    InitSequence();
    RefreshCloudsFromResourcesIfNeeded(true);
    _sunMaskMorphLast = -1.0f;
    Shader::SetGlobalFloat("_GlobalOvercast", 0.0f);
    Shader::SetGlobalFloat("_CloudsClearLerp01", CloudSequence::ComputeClearLerp01(SequenceValue()));
    SupplyDefaultCurves();
    ForceUpdateAllGlobals();
    if (_sunlight) {
        // ForceUpdateAllGlobals has just set the target; taking it whole avoids a visible ease
        // from the old colour when the object is enabled.
        SunColCurrent = sunColTarget;
        _sunlight->color = Color{SunColCurrent.x, SunColCurrent.y, SunColCurrent.z, 1.0f};
    }
}

void SunAndSkyController::ForceUpdateAllGlobals() {
    _sunDirBuffer = -Owner().Forward();
    HorizonAngle = _sunDirBuffer.y;
    const float clear = CloudSequence::ComputeClearLerp01(SequenceValue());
    Shader::SetGlobalFloat("_CloudsClearLerp01", clear);
    // Has to be stored before the refresh, since UpdateSunColor reads it to decide how far the
    // clouds mask the sun.
    _cachedClearLerp01 = clear;
    UpdateGlobalReflection_Probe_Ambient_AndSun(0.0f);
    RecordRefresh(_sunDirBuffer, 0.0f);
}

void SunAndSkyController::OnAfterUpdate() {
    if (!_sunlight) _sunlight = Owner().Get<Light>();
    if (!skyboxmat) skyboxmat = Lighting::Scene().skybox;
    _sunDirBuffer = -Owner().Forward();
    HorizonAngle = _sunDirBuffer.y;

    DriveSequenceFromNoise(_sunDirBuffer);
    StepSequenceSmoothing(Time::Delta());
    RefreshCloudsFromResourcesIfNeeded(false);
    UpdateCloudSequenceBinding();

    const float morph = Clamp01(_lastFrac);
    if (ShouldUpdateByAngles(_sunDirBuffer, morph)) {
        UpdateGlobalReflection_Probe_Ambient_AndSun(morph);
        RecordRefresh(_sunDirBuffer, morph);
    }
    Shader::SetGlobalFloat("_SunIntensity", _sunlight ? _sunlight->intensity : 0.0f);
    if (skyboxmat) {
        skyboxmat->SetFloat("_Rotation", CloudsRotation);
        skyboxmat->SetFloat("_StarsRotation", StarsRotation);
    }
    SunColCurrent = SmoothDamp(SunColCurrent, sunColTarget, sunColVelo, 0.1f, Time::Delta());
    if (!_lensFlare) _lensFlare = Owner().Get<LensFlare>();
    UpdateSunLight();
}

void SunAndSkyController::SafeUnload(std::shared_ptr<CloudCubemap>& slot, std::string& key) {
    slot = nullptr;
    key.clear();
}

void SunAndSkyController::OnDestroy() {
    // The two slots and CloudsCubemap share ownership, so a cube map can be freed only once they
    // have all let go.
    SafeUnload(_resTexA, _resKeyA);
    SafeUnload(_resTexB, _resKeyB);
    CloudsCubemap = nullptr;
    _cmCache.Clear();
    _noisePixels = {};
}

// Takes the sun direction from _sunDirBuffer, which has to hold the refreshed direction by now;
// RecordRefresh sets it first.
void SunAndSkyController::CommitUpdateState(float morphNow) {
    _lastMorphForUpdate = morphNow;
    _lastSunDirForUpdate = _sunDirBuffer;
    _lastOvercastTintForUpdate = overcastTint;
    _lastCloudsRotationForUpdate = CloudsRotation;
    _cachedClearLerp01 = 1.0f - Clamp01(_seqCurrent);
    _lastClearLerpForUpdate = _cachedClearLerp01;
}

void SunAndSkyController::RecordRefresh(const Vec3& sunDirection, float morph) {
    _sunDirBuffer = sunDirection;
    CommitUpdateState(morph);
    _morphChangedThisFrame = false;
}

bool SunAndSkyController::ShouldUpdateByAngles(const Vec3& sunDirection, float morph) const {
    // The binding has already stored this frame's clear-sky factor as the one sent, so comparing with that would
    // never see a change: compare with the factor of the last refresh.
    const float clear = CloudSequence::ComputeClearLerp01(_seqCurrent);
    const Color tintChange = overcastTint - _lastOvercastTintForUpdate;
    const bool tinted = LengthSquared(tintChange.Rgba()) >= 1e-10f;
    // Changes are measured from the last refresh, not the last frame, so slow drift adds up: with
    // a threshold of 0.25 degrees, a sun turning 0.1 degrees a frame refreshes on the third frame.
    // The negated comparisons also come out true for the NaN that the morph and rotation fields
    // start with.
    return !CloudSequence::NearlyEqual(clear, _lastClearLerpForUpdate) || tinted ||
           !(std::fabs(_lastMorphForUpdate - morph) <= MorphChangeThreshold) ||
           !(std::fabs(_lastCloudsRotationForUpdate - CloudsRotation) <= CloudsRotThresholdDeg) ||
           Angle(_lastSunDirForUpdate, sunDirection) > SunAngleThresholdDeg;
}

void SunAndSkyController::UpdateSunLight() {
    Light* const light = _sunlight;
    if (!light) return;
    light->color = Color{SunColCurrent.x, SunColCurrent.y, SunColCurrent.z, 1.0f};
    const float brightness = TransmittanceTex ? light->color.r : Clamp01(HorizonAngle);
    // The flare's height factor is full from a horizon sine of 0.125, about 7 degrees up, and 0
    // with the sun at or below the horizon. At a sine of 0.05, a brightness of 0.5 and a mask of
    // 1, the intensity is 0.4 × 0.5 = 0.2.
    if (LensFlare* const flare = _lensFlare) flare->intensity = Clamp01(HorizonAngle * 8.0f) * brightness * cloudsmask;
    light->shadows = SunColCurrent.x > 0.01f ? LightShadows::Hard : LightShadows::None;
}

}  // namespace rf
