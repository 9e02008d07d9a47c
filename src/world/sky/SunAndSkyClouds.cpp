/*
 * Eases a whole-number cloud step into a sequence value, then turns that value into two cube maps
 * and a morph between them for the sky material. In a frame the value is stepped first, then the
 * states it falls between are loaded into slots A and B, and then the slots and the morph go to
 * the material; another order could pair a new morph with old textures. The lighting refresh
 * afterwards reads the same slots and morph to learn how much cloud covers the sun.
 */
#include "world/sky/CloudSequence.h"
#include "world/sky/SunAndSkyController.h"

// The cloud side of the sun: the eased sequence value, which states are loaded and bound, and what they cover.
namespace rf {

using namespace CloudSequence;

float SunAndSkyController::SequenceValue() const {
    return SmoothSequence ? _seqCurrent : Floor01_10(CloudSequenceSlider);
}

float SunAndSkyController::CurrentSequence01() const {
    return Position01(_seqCurrent);
}

void SunAndSkyController::InitSequence() {
    _seqCurrent = Floor01_10(CloudSequenceSlider);
}

void SunAndSkyController::SupplyDefaultCurves() {
    if (BackgroundOvercastCurve.keys.empty()) BackgroundOvercastCurve = {{{0, 0}, {0.9f, 0}, {0.97f, 0.4f}, {1, 1}}};
    if (CloudShadowCurve.keys.empty()) CloudShadowCurve = {{{0, 0.25f, 0, 2}, {0.5f, 0.6f}, {1, 1}}};
}

void SunAndSkyController::StepSequenceSmoothing(float deltaTime) {
    const float target = Floor01_10(CloudSequenceSlider);
    if (!SmoothSequence) {
        _seqCurrent = target;
        return;
    }
    // The multiplier stretches the easing only while the noise drives the sequence. The floors of
    // 0.01 keep the division below away from zero.
    const float slower = NoiseDrives() ? std::fmax(SequenceSmoothTimeMul, 0.01f) : 1.0f;
    const float step =
        std::fmax(SequenceSpeed, 0.01f) * Clamp01(deltaTime / (std::fmax(SequenceSmoothTime, 0.01f) * slower));
    // With a smooth time of 0.25 s and speed 1, a frame of 0.05 s closes 0.05 / 0.25 = 0.2 of the
    // remaining gap, and a frame of 0.25 s or more lands on the target. The clamp prevents
    // overshoot at higher speeds.
    _seqCurrent += (target - _seqCurrent) * Clamp01(step);
}

void SunAndSkyController::BindSlots(const std::string& pathA, const std::string& pathB) {
    _resTexA = _cmCache.LoadCubemapCached(pathA);
    _resTexB = pathB == pathA ? _resTexA : _cmCache.LoadCubemapCached(pathB);
    _resKeyA = pathA;
    _resKeyB = pathB;
    CloudsCubemap = _resTexA;
}

void SunAndSkyController::RefreshCloudsFromResourcesIfNeeded(bool force) {
    const std::vector<std::string>& paths = CloudStatesResourcePaths;
    if (paths.empty()) return;
    const float q = SequenceValue();
    if (q <= 1.0f + SequenceSnapEpsilon) {
        if (paths[0] != _resKeyA || !_resTexA) BindSlots(paths[0], paths[0]);
        _pinnedKeys = {paths[0]};
        _cmCache.EnforceCacheSize(CubemapCacheSize, _pinnedKeys);
        // Recording the pair as 0 and 0 makes a later pair such as 0 and 1 count as new, so it
        // binds at once whatever the rebind delta.
        _currentSeg = _currentNext = _lastResSeg = _lastResNext = 0;
        _lastResTNrm = 0.0f;
        return;
    }
    if (paths.size() < 2) return;

    const float t = Position01(q);
    const Segment chosen = Choose(static_cast<int>(paths.size()), t, SequenceSnapEpsilon);
    const bool samePair = chosen.segment == _lastResSeg && chosen.next == _lastResNext;
    if (!force && samePair && std::fabs(t - _lastResTNrm) < ResourceRebindDelta) return;

    BindSlots(paths[static_cast<size_t>(chosen.segment)], paths[static_cast<size_t>(chosen.next)]);
    _pinnedKeys = {_resKeyA, _resKeyB};
    if (PreloadNeighborClouds) {
        // The extra load follows the nearer end of the segment: between states 2 and 3, a fraction
        // of 0.3 fetches state 1 and one of 0.7 fetches state 4.
        const int neighbour = chosen.fraction < 0.5f ? chosen.segment - 1 : chosen.next + 1;
        if (neighbour >= 0 && static_cast<size_t>(neighbour) < paths.size()) {
            const std::string& path = paths[static_cast<size_t>(neighbour)];
            if (path != _resKeyA && path != _resKeyB && _cmCache.LoadCubemapCached(path)) _pinnedKeys.push_back(path);
        }
    }
    _cmCache.EnforceCacheSize(CubemapCacheSize, _pinnedKeys);
    _currentSeg = _lastResSeg = chosen.segment;
    _currentNext = _lastResNext = chosen.next;
    _lastResTNrm = t;
}

void SunAndSkyController::UpdateCloudSequenceBinding() {
    if (!skyboxmat) skyboxmat = Lighting::Scene().skybox;
    Material* const material = skyboxmat.get();
    if (!material) return;
    const std::vector<std::string>& paths = CloudStatesResourcePaths;
    const float q = SequenceValue();
    const float clear = ComputeClearLerp01(q);
    if (!NearlyEqual(clear, _cachedClearLerp01)) {
        Shader::SetGlobalFloat("_CloudsClearLerp01", clear);
        _cachedClearLerp01 = clear;
    }
    const auto bind = [&] {
        if (_resTexA) material->SetTexture("_Clouds2D_A", _resTexA->Texture());
        if (_resTexB) material->SetTexture("_Clouds2D_B", _resTexB->Texture());
    };

    if (clear > 0.0f) {
        if (!paths.empty()) {
            BindSlots(paths[0], paths[0]);
            bind();
        }
        material->SetFloat("_CloudsMorph", 0.0f);
        CloudsCubemap = _resTexA;
        _sunMaskMorphLast = 0.0f;
        _lastSegIndex = 0;
        _lastFrac = 0.0f;
    } else if (paths.size() >= 2) {
        const Segment chosen = Choose(static_cast<int>(paths.size()), Position01(q), SequenceSnapEpsilon);
        const float morph = CloudSequence::Morph(chosen.fraction, SequenceEase);
        bind();
        material->SetFloat("_CloudsMorph", morph);
        // Lets the sun's cloud mask sample the cover again although the sun itself has not turned.
        _morphChangedThisFrame = !NearlyEqual(morph, _sunMaskMorphLast);
        _sunMaskMorphLast = morph;
        _lastSegIndex = chosen.segment;
        _lastFrac = morph;
    } else {
        material->SetTexture("_Clouds2D_A", nullptr);
        material->SetTexture("_Clouds2D_B", nullptr);
        material->SetFloat("_CloudsMorph", 0.0f);
        _lastSegIndex = -1;
        _lastFrac = -1.0f;
    }
}

float SunAndSkyController::GetEffectiveCloudShadow() const {
    const bool curved = UseCloudShadowCurve && !CloudShadowCurve.keys.empty();
    // With CloudShadow at 0.8, the default curve's 0.6 at position 0.5 gives a shadow of 0.48.
    const float factor = curved ? Clamp01(CloudShadowCurve.Evaluate(CurrentSequence01())) : 1.0f;
    return Clamp01(Clamp01(CloudShadow) * factor);
}

float SunAndSkyController::SampleCloudsAlphaBlended(const Vec3& direction) const {
    const float a = _resTexA ? _resTexA->GetColorFromDirection(direction).a : 0.0f;
    // A missing slot B repeats A, so the blend stays at A's cover instead of fading towards none.
    // With covers of 0.2 and 0.6 and a morph of 0.25 the result is 0.3.
    const float b = _resTexB ? _resTexB->GetColorFromDirection(direction).a : a;
    return a + Clamp01(_lastFrac) * (b - a);
}

}  // namespace rf
