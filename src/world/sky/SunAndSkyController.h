#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Curve.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "world/sky/CloudCubemap.h"
#include "world/sky/CloudNoise.h"
#include "world/sky/CubemapCache.h"
#include "world/sky/LensFlare.h"
#include "world/sky/SkyTable.h"

namespace rf {

/// The sun of an outdoor scene: its object's transform orients the sun light, which shines towards the sun's opposite.
/// After all updates it advances the weather's cloud sequence, and when the sun, the clouds or the overcast moved far
/// enough it refreshes the lighting: the sun's colour through the atmosphere and the clouds, the ambient and fog
/// colours and the sky globals. The time of day turns it; the day and night driver sets its night flag.
class SunAndSkyController : public Component {
public:
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();

    // The sun and its lighting.
    std::shared_ptr<const SkyTable>
        TransmittanceTex;              ///< The atmosphere's transmittance; loaded when created if unset.
    Ref<Light> _sunlight;              ///< The light on the same object when unset.
    float groundRadiusMM = 6.36f;      ///< The planet, for the table's height axis; the sun is seen from the ground.
    float atmosphereRadiusMM = 6.46f;  ///< The top of the air.
    Vec3 _sunDirBuffer = axis::up;     ///< Towards the sun, this frame.
    float CloudShadow = 1.0f;          ///< 0 to 1: how much clouds shade the sun.
    float cloudsmask = 1.0f;           ///< 1: the sun is unobstructed.
    Vec3 PureSunColor{1.0f};           ///< The sun through the air alone, before the clouds.
    float CloudsRotation = 0.0f;       ///< Degrees; turned by the time of day's wind.
    float StarsRotation = 0.0f;        ///< Degrees; the sidereal angle.
    MaterialPtr skyboxmat;             ///< The scene's sky material when unset.
    Color skyColorBase;                ///< The sky's base colour at the last refresh.
    Vec3 sunColTarget, sunColVelo, SunColCurrent;           ///< The light's colour eases to the target.
    float HorizonAngle = 0.0f;                              ///< The sine of the sun's elevation.
    Gradient AmbientColor;                                  ///< By sun height; its colour at 0 is the night's.
    std::optional<Gradient> FogColorGradient;               ///< By sun height; the ambient colours without it.
    std::optional<Curve> ExposureCurve;                     ///< By sun height; 1 without it.
    float exposureVal = 0.0f;                               ///< At the last refresh.
    bool IsNight = false;                                   ///< Set by the day and night driver.
    std::vector<std::shared_ptr<Cubemap>> ReflectionArray;  ///< From the lowest sun to the highest.
    Ref<LensFlare> _lensFlare;                              ///< The one on the same object when unset.
    Event<bool> OnDayTimeChanged;                           ///< Nothing raises it.
    float AmbientNightCompensation = 0.0f;                  ///< 0 to 1: brightens the ambient with the exposure.
    Color overcastTint{0.95f, 0.96f, 0.98f, 1.0f};          ///< Of overcast skies; near white.
    Color _overcastTintFinal{0.5f, 0.5f, 0.5f, 1.0f};       ///< After the dusk and night blend.
    float SunAngleThresholdDeg = 0.25f;                     ///< 0.01 to 5: the sun's turn that refreshes the lighting.
    float CloudsRotThresholdDeg = 0.5f;                     ///< 0.05 to 10: the clouds' turn that does.
    float MorphChangeThreshold = 0.0025f;                   ///< 0.0001 to 0.1: the morph's change that does.

    // The cloud sequence.
    float CloudSequenceSlider = 1.0f;                   ///< 0 to 10; only its integer part counts.
    bool SmoothSequence = true;                         ///< Ease the sequence value rather than jump.
    float SequenceSmoothTime = 0.25f;                   ///< Seconds, at least 0.01.
    float SequenceEase = 0.35f;                         ///< 0 to 1: how far the morph bends towards a smoothstep.
    float SequenceSpeed = 1.0f;                         ///< At least 0.01.
    float SequenceSnapEpsilon = 0.001f;                 ///< 0 to 0.02: the snap margin at the ends.
    Curve BackgroundOvercastCurve;                      ///< The overcast by sequence position; defaults when empty.
    bool UseCloudShadowCurve = true;                    ///< Scale the cloud shadow by the curve below.
    Curve CloudShadowCurve;                             ///< By sequence position; defaults when empty.
    std::vector<std::string> CloudStatesResourcePaths;  ///< In sequence order.
    float ResourceRebindDelta = 0.03f;                  ///< The least move of the position that reloads the states.
    bool PreloadNeighborClouds = true;                  ///< Also load the next state in the direction of travel.
    int CubemapCacheSize = 4;                           ///< Below 2 counts as 2.
    std::shared_ptr<CloudCubemap> CloudsCubemap;        ///< The state in slot A.

    // The weather driven by noise, sampled where the sun stands.
    bool UseDynamicNoise = false;
    std::shared_ptr<const NoiseVolume> CloudNoiseTex;
    float NoiseFrequency = 1.0f;  ///< 0.01 to 12.
    Vec3 NoiseScrollSpeed{0.1f, 0.0f, 0.0f};
    float NoiseBias = 0.0f;      ///< -1 to 1.
    float NoiseContrast = 1.0f;  ///< 0.1 to 8.
    float NoiseRemapLow = 0.1f;
    float NoiseRemapHigh = 0.9f;
    int NoiseOctaves = 1;
    float NoiseOctaveWeight = 0.5f;
    float NoiseDriveMin = 1.0f;
    float NoiseDriveMax = 10.0f;
    float NoiseOutputGamma = 1.0f;
    float SequenceSmoothTimeMul = 1.0f;

    SunAndSkyController();
    ~SunAndSkyController() override;

    void SetAmbientNightCompensation(float value) { AmbientNightCompensation = value; }
    SunAndSkyController* RequestInstanceHandler() { return this; }

    /// Records what the next refresh test compares with.
    void CommitUpdateState(float morphNow);

    /// Where the state cube maps come from; the assets by default.
    void SetCubemapLoader(CubemapCache<CloudCubemap>::Loader load);

    void OnCreated() override;
    void OnEnable() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

    // What the cloud sequence gives the others.
    float SequenceValue() const;               ///< The eased value, or the slider's when easing is off.
    float CurrentSequence01() const;           ///< The eased value's position among the states.
    float Morph() const { return _lastFrac; }  ///< -1 while no states are bound.
    float OvercastAmount() const { return _cachedOvercast01; }
    float GetEffectiveCloudShadow() const;  ///< CloudShadow scaled by the curve, 0 to 1.

    /// The cover of the bound states in a direction, blended by the morph.
    float SampleCloudsAlphaBlended(const Vec3& direction) const;
    const CubemapCache<CloudCubemap>& Cache() const { return _cmCache; }

    // What the lighting refresh leaves for the renderer's scene settings.
    Color ambientSky, ambientEquator, ambientGround, fogColor;

    // The noise drive.
    void SanitizeNoiseParams();
    void RebuildNoiseCache();
    float SampleNoiseNearest(const Vec3& uvw) const;  ///< 0.5 without a CPU copy of the noise.

    /// In [0, 1]; -1 while the noise does not drive.
    float SampleDynamicCloudiness(const Vec3& position) const;

    // The cloud steps of the frame, in order.
    void StepSequenceSmoothing(float deltaTime);
    void RefreshCloudsFromResourcesIfNeeded(bool force);
    void UpdateCloudSequenceBinding();

    /// The reflection cube map for a sun height: from the lowest sun (0) to the highest (count - 1).
    static int ReflectionIndex(float horizonAngle, int count);
    static float ComputeDuskFactor(float horizonAngle);   ///< 1 with the sun at the horizon, 0 from 0.25 away.
    static float ComputeNightFactor(float horizonAngle);  ///< 0 down to -0.02, 1 from -0.35.
    static Vec3 RotateVectorAroundY(const Vec3& vector, float degrees);

private:
    void InitSequence();
    void SupplyDefaultCurves();
    void BindSlots(const std::string& pathA, const std::string& pathB);
    bool ShouldUpdateByAngles(const Vec3& sunDirection, float morph) const;
    void RecordRefresh(const Vec3& sunDirection, float morph);
    void ForceUpdateAllGlobals();
    void UpdateGlobalReflection_Probe_Ambient_AndSun(float morph);
    void UpdateGlobalReflection();
    void DriveSequenceFromNoise(const Vec3& sunDirection);
    bool NoiseDrives() const { return UseDynamicNoise && CloudNoiseTex; }
    void SafeUnload(std::shared_ptr<CloudCubemap>& slot, std::string& key);
    void UpdateSunColor(const Vec3& sunDirection);
    void UpdateGlobalProbe();
    float OvercastOfSequence() const;
    void UpdateSunLight();
    Color ComputeSunsetColorFromSunRGB() const;
    Color ComputeFogColor(float h01, float dusk, float night, const Color& sunset) const;

    CubemapCache<CloudCubemap> _cmCache;
    std::vector<std::string> _pinnedKeys;
    int _currentSeg = -1, _currentNext = -1, _lastResSeg = -1, _lastResNext = -1;
    float _lastResTNrm = -1.0f;
    std::string _resKeyA, _resKeyB;
    std::shared_ptr<CloudCubemap> _resTexA, _resTexB;
    float _seqCurrent = 0.0f;
    float _sunMaskMorphLast = -1.0f;
    bool _morphChangedThisFrame = false;
    int _lastSegIndex = -1;
    float _lastFrac = -1.0f;

    Vec3 _lastSunDirForUpdate;
    float _lastCloudsRotationForUpdate = nan;
    float _lastMorphForUpdate = nan;
    Color _lastOvercastTintForUpdate{0, 0, 0, 0};
    float _lastClearLerpForUpdate = nan;  ///< The clear-sky factor at the last refresh.
    float _cachedOvercast01 = 0.0f;
    float _cachedClearLerp01 = -1.0f;
    int _reflectionIndex = 0;
    std::vector<float> _noisePixels;
    int _nx = 0, _ny = 0, _nz = 0;
    bool _noiseReadableWarned = false;
};

}  // namespace rf
