// The placement preview: the ghost, how it follows the view, and how it ends.
#include "gameplay/catalogue/SpawnManager.h"

#include <cmath>

#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/interaction/RaycastManager.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "gameplay/catalogue/PlacementPreviewBuilder.h"
#include "gameplay/tools/PlayerToolController.h"
#include "platform/canvas/EventSystem.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

constexpr float ghostAlpha = 0.45f;
// Counted in real seconds from the end of the latest preview.
constexpr float unblockDelay = 0.1f;

/// The view's heading: its forward without the pitch, or world +z when it looks straight up or down.
Quat YawOf(const Vec3& forward) {
    const Vec3 flat{forward.x, 0.0f, forward.z};
    // The limit is for the squared length, so the fallback takes over once the flat part is
    // shorter than 0.01, which is a view within about 0.6 degrees of vertical. Normalizing so
    // short a vector would give an unsteady heading.
    if (Dot(flat, flat) < 0.0001f) return LookRotation(axis::forward, axis::up);
    return LookRotation(Normalized(flat), axis::up);
}

}  // namespace

void SpawnManager::Inject(Container& container) {
    // Each service may be absent. Its reference then stays empty, which is why the methods test it
    // at every use instead of relying on injection.
    _container = &container;
    _raycastManager = container.TryResolve<RaycastManager>();
    _inputService = container.TryResolve<InputService>();
    _sceneReferences = container.TryResolve<SceneReferences>();
    _eventBus = container.TryResolve<EventBus>();
}

void SpawnManager::BeginPlacementPreview(const ItemDefinition* item) {
    if (!item || !item->prefab) return;
    // The entry's values are stored before the handover, because the template overload neither
    // sets nor clears them.
    _spawnPosOffset = item->spawnPositionOffset;
    _spawnRotOffset = item->spawnRotationOffset;
    _spawnDistance = item->spawnPreviewDistance;
    _pendingItemKey = item->key;
    BeginPlacementPreview(item->prefab);
}

void SpawnManager::BeginPlacementPreview(const TemplatePtr& prefab) {
    if (!prefab) return;
    _previewSourcePrefab = prefab;
    // A running preview is replaced without being cancelled: its ghost goes, but no hidden state
    // is emitted and the tools stay blocked throughout.
    if (SceneObject* const old = _previewInstance) old->Destroy();
    SceneObject* const ghost = PlacementPreviewBuilder::Build(prefab, nullptr, previewLayer, ghostMaterial);
    _previewInstance = ghost;
    PlacementPreviewBuilder::SetGhostTint(ghost, ghostAlpha);
    ghost->SetActive(true);
    const SceneReferences* const references = _sceneReferences;
    if (const SceneObject* const view = references ? references->ViewTransform() : nullptr) {
        // The ghost starts on the view's axis at the default distance, without the entry's
        // distance or offsets; the ticks then ease it to its target. Without a view it starts at
        // the last preview's position.
        _previewPos = view->Position() + view->Forward() * previewDistance;
    }
    _previewRot = Quat{};
    ghost->SetPose(_previewPos, _previewRot);
    SetToolsBlocked(true);
    EmitPreviewChanged(true);
}

void SpawnManager::OnUpdate() {
    TickPlacementPreview();
}

// The distance runs along the full forward, so looking down lowers the ghost. The offset's x and z
// turn with the heading only, and its y is world height: when facing +x, an offset of (0, 0.5, 1)
// adds 1 along +x and 0.5 upward.
Vec3 SpawnManager::PreviewTarget(const SceneObject& view, const Quat& yaw) const {
    const float distance = _spawnDistance > 0.0f ? _spawnDistance : previewDistance;
    return view.Position() + view.Forward() * distance + yaw * Vec3(_spawnPosOffset.x, 0.0f, _spawnPosOffset.z) +
           axis::up * _spawnPosOffset.y;
}

void SpawnManager::TickPlacementPreview() {
    SceneObject* const ghost = _previewInstance;
    if (!ghost) return;
    const SceneReferences* const references = _sceneReferences;
    if (const SceneObject* const view = references ? references->ViewTransform() : nullptr) {
        const Quat yaw = YawOf(view->Forward());
        // The exponential makes the easing independent of the frame rate. At speed 18 a frame of
        // 1/60 s covers 1 - e^-0.3, about 26% of the gap; two such frames leave e^-0.6 of it, the
        // same as one frame of 1/30 s.
        const float share = std::clamp(1.0f - std::exp(-positionLerpSpeed * Time::Delta()), 0.0f, 1.0f);
        _previewPos = Lerp(_previewPos, PreviewTarget(*view, yaw), share);
        // Only the position is eased. The rotation follows the heading at once, with the entry's
        // rotation applied inside the heading's frame.
        _previewRot = yaw * Euler(_spawnRotOffset);
        ghost->SetPose(_previewPos, _previewRot);
    }
    // Placing goes first, so a frame with both presses places the object. The pose was updated
    // just above, so the object lands where the ghost stands in this frame.
    if (ReadPlacePress()) {
        ConfirmPlacementPreview();
    } else if (InputBuilding::IsPlacementCancel()) {
        CancelPlacementPreview();
    }
}

bool SpawnManager::ReadPlacePress() {
    InputService* const input = _inputService;
    if (!input) return false;
    const bool pressed = input->Building().IsPlaceDown();
    // The keyboard's fire is the mouse button, and a click on a window (the catalogue's tile that began this preview)
    // is the window's. The touch provider's fire is itself a canvas button, so it is always a placement.
    const bool keyboard = input->Player().Provider() != input->MobileInput();
    return pressed && !(keyboard && EventSystem::IsPointerOverCanvas());
}

SceneObject* SpawnManager::ConfirmPlacementPreview() {
    if (!_previewSourcePrefab) return nullptr;
    // Uses the eased pose, not the target, so a press during a fast turn places the object at the
    // ghost rather than where the ghost was heading.
    SceneObject* const spawned = SpawnAtPosition(_previewSourcePrefab, _previewPos, _previewRot);
    if (EventBus* const bus = _eventBus; bus && !_pendingItemKey.empty()) {
        bus->Emit(GameEvents::OnItemSpawned, _pendingItemKey);
    }
    InputService* const input = _inputService;
    // While continuous placing is on, the ghost, template and offsets stay, and the next press
    // places another copy. Without an input service the preview ends after one.
    if (!input || !input->Building().IsPlaceContinuous()) CancelPlacementPreview();
    return spawned;
}

// The ghost's reference is cleared before the change is emitted, so IsPreviewing already answers
// false by then. Clearing the offsets and distance keeps them from leaking into a later preview
// begun from a bare template.
void SpawnManager::CancelPlacementPreview() {
    _previewSourcePrefab = nullptr;
    _spawnPosOffset = Vec3(0.0f);
    _spawnRotOffset = Vec3(0.0f);
    _spawnDistance = 0.0f;
    if (SceneObject* const ghost = _previewInstance) ghost->Destroy();
    _previewInstance = nullptr;
    EmitPreviewChanged(false);
    // Stopping the earlier wait restarts the delay: two previews that end 0.05 s apart free the
    // tools 0.1 s after the second end, not the first.
    _unblock.Stop();
    _unblock = UnblockToolsAfterDelay();
}

// The delay keeps the press that placed the object from also firing the tool. A preview begun meanwhile keeps the
// tools blocked: it unblocks them itself when it ends.
Task<> SpawnManager::UnblockToolsAfterDelay() {
    co_await Wait::RealSeconds(unblockDelay);
    if (!_previewInstance) SetToolsBlocked(false);
}

void SpawnManager::SetToolsBlocked(bool blocked) const {
    const SceneReferences* const references = _sceneReferences;
    if (PlayerToolController* const tools = references ? references->PlayerToolController.Get() : nullptr) {
        tools->SetToolBlocked(blocked);
    }
}

void SpawnManager::EmitPreviewChanged(bool shown) const {
    if (EventBus* const bus = _eventBus) bus->Emit(GameEvents::OnPlacementPreviewChanged, shown);
}

void SpawnManager::OnDestroy() {
    if (SceneObject* const ghost = _previewInstance) ghost->Destroy();
}

}  // namespace rf
