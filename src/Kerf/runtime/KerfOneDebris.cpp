/*
 * Runs one pooled debris piece: it caches the components, waits for a return deadline and then
 * passes the piece to DebrisPoolFadeManager. Deadlines are measured on the shared time that
 * KerfManager writes during play.
 */
#include "Kerf/runtime/KerfOneDebris.h"

#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void KerfOneDebris::Init() {
    obj = gameObj = &Owner();
    rb = Owner().Get<Rigidbody>();
    _boxCollider = Owner().Get<BoxCollider>();
    if (!meshRend) meshRend = Owner().Get<MeshRenderer>();
}

void KerfOneDebris::OnCreated() {
    // The template carries no cached parts, so every instance finds its own.
    Init();
}

BoxCollider* KerfOneDebris::CachedCollider() {
    if (!_boxCollider) _boxCollider = Owner().Get<BoxCollider>();
    return _boxCollider.Get();
}

void KerfOneDebris::OnUpdate() {
    if (returnScheduled && returnTime <= *KerfManager::time) ReturnToPool();
}

void KerfOneDebris::ReturnToPool() {
    // Cleared before the hand-over, so OnUpdate does not return the same piece again on the next
    // frame.
    returnScheduled = false;
    DebrisPoolFadeManager::ReturnToPool(this);
}

void KerfOneDebris::ReturnToPool(float delay) {
    if (delay <= 0) {
        ReturnToPool();
        return;
    }
    returnScheduled = true;
    // An absolute deadline, replaced by any later call: a delay of 4 at time 10 returns the piece
    // on the first update at 14 or later.
    returnTime = *KerfManager::time + delay;
}

void KerfOneDebris::ResetPoolRuntimeState() {
    // Remembered before the flag is cleared, because the renderer reset needs to know whether a
    // fade was scheduled.
    const bool faded = poolFadeScheduled;
    returnScheduled = false;
    poolFadeScheduled = false;
    DebrisPoolFadeManager::ResetRendererState(meshRend.Get(), faded);
    if (BoxCollider* const collider = CachedCollider()) collider->SetEnabled(true);
}

}  // namespace rf
