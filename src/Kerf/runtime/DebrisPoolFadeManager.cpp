/*
 * Delays the return of a box or debris piece until a short shader fade has run. ReturnToPool tries
 * TryBeginFade first and hands the piece back at once when that refuses. An accepted piece is
 * flagged, taken out of play and stored in _entries with its end time; OnUpdate later removes due
 * entries and Complete does the real return. The shader keyword is shared by all fades, so it goes
 * on with each new one and off once the list is empty.
 */
#include "Kerf/runtime/DebrisPoolFadeManager.h"

#include <cmath>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/Extend.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

void SetProperty(Component& renderer, std::string_view property, float value) {
    if (DebrisPoolFadeManager::rendering->setProperty)
        DebrisPoolFadeManager::rendering->setProperty(renderer, property, value);
}

}  // namespace

void DebrisPoolFadeManager::SetShadowCasting(Component* renderer, bool on) {
    if (renderer && rendering->setShadowCasting) rendering->setShadowCasting(*renderer, on);
}

void DebrisPoolFadeManager::OnCreated() {
    if (!ClaimInstance()) return;
    _entries.reserve(64);
    *keywordEnabled = true;
    // The flag was just set to true, so this call gets past the equality check and really writes
    // the keyword off, whatever state the shader global was in.
    SetPoolFadeKeyword(false);
}

void DebrisPoolFadeManager::OnDestroy() {
    ReleaseInstance();
}

void DebrisPoolFadeManager::ReturnToPool(BoxObj* box) {
    // A piece that is already fading is left to its entry; a second request neither restarts the
    // fade nor cuts it short.
    if (!box || box->poolFadeScheduled) return;
    // The order matters: Instance() is reached only while fading is enabled and the application is
    // playing.
    if (*Enabled && Application::IsPlaying() && Instance().TryBeginFade(*box)) return;
    box->ReturnToPool();
}

void DebrisPoolFadeManager::ReturnToPool(KerfOneDebris* debris) {
    if (!debris || debris->poolFadeScheduled) return;
    if (*Enabled && Application::IsPlaying() && Instance().TryBeginFade(*debris)) return;
    if (KerfManager* const manager = KerfManager::KerfManagerInstance()) manager->ReturnKerf(*debris);
}

bool DebrisPoolFadeManager::CanFade(const Component* renderer) const {
    // A zero or negative duration turns fading off. With a limit of 48, the 49th simultaneous
    // piece is refused and goes back without a fade.
    if (*FadeDuration <= 0 || std::ssize(_entries) >= *MaxConcurrentFades) return false;
    if (!renderer || !renderer->IsEnabled() || !renderer->Owner().IsActive()) return false;
    return !*FadeVisibleOnly || !rendering->isVisible || rendering->isVisible(*renderer);
}

bool DebrisPoolFadeManager::TryBeginFade(BoxObj& box) {
    Component* const renderer = box.meshRend.Get();
    if (box.pooled || box.poolFadeScheduled || !CanFade(renderer)) return false;
    box.poolFadeScheduled = true;
    box.StopReturnToPool();
    // Out of the registry and the world grid at once, so that no cut or attachment finds it while it fades.
    box.RemoveFromActive();
    box.RemoveFromPartition();
    box.ReturnColliderHolderToPool(false);
    // Only a box with its own body is held still here; for the others no body is looked up.
    if (Rigidbody* const body = box.useIndividualRb ? box.Owner().Get<Rigidbody>() : nullptr) Extend::HoldStill(*body);
    // Its rigid-body parent recycles itself once it is empty.
    box.Owner().SetParent(nullptr, Keep::WorldPose);
    BeginRendererFade(*renderer, box.uniqueId);
    _entries.push_back({FadeKind::BoxObj, Ref<BoxObj>(&box), nullptr, Ref<Component>(renderer),
                        Time::Now() + *FadeDuration, box.uniqueId});
    SetPoolFadeKeyword(true);
    return true;
}

bool DebrisPoolFadeManager::TryBeginFade(KerfOneDebris& debris) {
    Component* const renderer = debris.meshRend.Get();
    if (debris.pooled || debris.poolFadeScheduled || !CanFade(renderer)) return false;
    debris.poolFadeScheduled = true;
    debris.CancelReturnToPool();
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager) {
        // Without a manager nothing has been queued, so the flag is lowered again; left up, it
        // would make later ReturnToPool calls ignore this piece.
        debris.poolFadeScheduled = false;
        return false;
    }
    manager->UnRegisterActiveDebris(debris);
    if (Rigidbody* const body = debris.rb.Get()) Extend::HoldStill(*body);
    if (BoxCollider* const collider = debris.CachedCollider()) collider->SetEnabled(false);
    BeginRendererFade(*renderer, debris.uniqueId);
    _entries.push_back({FadeKind::OneDebris, nullptr, Ref<KerfOneDebris>(&debris), Ref<Component>(renderer),
                        Time::Now() + *FadeDuration, debris.uniqueId});
    SetPoolFadeKeyword(true);
    return true;
}

void DebrisPoolFadeManager::BeginRendererFade(Component& renderer, int32_t seed) {
    SetShadowCasting(&renderer, false);
    SetProperty(renderer, PoolFadeStartTimeId, Time::Now());
    SetProperty(renderer, PoolFadeDurationId, *FadeDuration);
    // The id is widened to 64 bits before abs, because the lowest 32-bit value has no positive
    // counterpart in 32 bits. Ids 128 and -128 both give 1.75.
    SetProperty(renderer, PoolFadeSeedId, static_cast<float>(std::abs(int64_t{seed})) * 0.013671875f);
}

void DebrisPoolFadeManager::ClearFade(Component& renderer) {
    SetProperty(renderer, PoolFadeStartTimeId, 0);
    SetProperty(renderer, PoolFadeDurationId, 0);
    SetProperty(renderer, PoolFadeSeedId, 0);
}

void DebrisPoolFadeManager::ResetRendererState(Component* renderer, bool clearFade) {
    if (!renderer) return;
    renderer->SetEnabled(true);
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // With no manager the shadows are switched off.
    SetShadowCasting(renderer, manager && manager->debrisCastShadows);
    if (clearFade) ClearFade(*renderer);
}

void DebrisPoolFadeManager::OnUpdate() {
    const float now = Time::Now();
    // Walking from the back makes the swap removal below correct: the entry moved into slot i has
    // already been looked at in this pass. With three entries and slot 1 due, entry 2 moves to
    // slot 1 and the loop goes on to slot 0.
    for (size_t i = _entries.size(); i-- > 0;) {
        if (now < _entries[i].EndTime) continue;
        // This has to be a copy, since the slot is overwritten and the list shortened before
        // Complete uses the entry.
        const FadeEntry entry = _entries[i];
        _entries[i] = _entries.back();
        _entries.pop_back();
        Complete(entry);
    }
    if (_entries.empty()) SetPoolFadeKeyword(false);
}

void DebrisPoolFadeManager::Complete(const FadeEntry& entry) {
    if (entry.Kind == FadeKind::OneDebris) {
        KerfOneDebris* const debris = entry.OneDebris.Get();
        KerfManager* const manager = KerfManager::KerfManagerInstance();
        // The piece may have been destroyed, pooled or reused during the fade, so all three are
        // ruled out before it is returned.
        if (debris && !debris->pooled && debris->uniqueId == entry.UniqueId && manager) manager->ReturnKerf(*debris);
        return;
    }
    BoxObj* const box = entry.Box.Get();
    // This calls the box's own ReturnToPool; the static one would stop at poolFadeScheduled while
    // that flag is up.
    if (box && !box->pooled && box->uniqueId == entry.UniqueId) box->ReturnToPool();
}

void DebrisPoolFadeManager::SetPoolFadeKeyword(bool on) {
    // Only a change reaches the shader global, so calling this for each new fade or on every idle
    // frame costs one comparison.
    if (on == *keywordEnabled) return;
    *keywordEnabled = on;
    if (rendering->setGlobalKeyword) rendering->setGlobalKeyword(PoolFadeKeyword, on);
}

}  // namespace rf
