#pragma once

#include <string>

#include "platform/render/Material.h"
#include "platform/scene/Template.h"
#include "platform/tasks/Task.h"

namespace rf {

class Container;
class EventBus;
class InputService;
class ItemDatabase;
class ItemDefinition;
class RaycastManager;
class Rigidbody;
class SceneReferences;

/// Spawns the catalogue's objects: a ghost floats ahead of the view and follows it until fire places the real object
/// at its pose or Escape cancels. A spawned voxel object is held kinematic until its colliders exist. Every spawn
/// counts toward the next advert. Also answers the console's spawn commands.
class SpawnManager : public Component {
public:
    int previewLayer = 0;
    MaterialPtr ghostMaterial;  ///< Reads "_Color" with alpha.
    float previewDistance = 2.5f;
    float positionLerpSpeed = 18.0f;  ///< Per second.

    /// The catalogue's database, for the console's commands.
    std::shared_ptr<const ItemDatabase> itemDatabase;

    /// Nothing for an empty entry or one without a template.
    void BeginPlacementPreview(const ItemDefinition* item);
    /// Keeps the entry's offsets and key of the preview before.
    void BeginPlacementPreview(const TemplatePtr& prefab);
    void TickPlacementPreview();
    /// The placed object, or null without a preview.
    SceneObject* ConfirmPlacementPreview();
    void CancelPlacementPreview();

    bool IsPreviewing() const { return _previewInstance != nullptr; }
    SceneObject* PreviewInstance() const { return _previewInstance; }

    SceneObject* SpawnAtPosition(const TemplatePtr& prefab, const Vec3& position, const Quat& rotation);
    SceneObject* SpawnInFront(const TemplatePtr& prefab, const Quat& rotation);

    // The console's commands.
    std::string SpawnByKey(const std::string& key);
    std::string SpawnList();

    void Inject(Container& container) override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    const ItemDatabase* Database() const;
    /// The place press of this frame; a keyboard click that a window took places nothing.
    bool ReadPlacePress();
    Vec3 PreviewTarget(const SceneObject& view, const Quat& yaw) const;
    void HoldUntilCollidersReady(SceneObject& spawned);
    Task<> HoldKinematic(Ref<Rigidbody> body, Ref<SceneObject> boxObject);
    Task<> UnblockToolsAfterDelay();
    void SetToolsBlocked(bool blocked) const;
    void EmitPreviewChanged(bool shown) const;

    Ref<RaycastManager> _raycastManager;
    Container* _container = nullptr;
    Ref<SceneObject> _previewInstance;
    TemplatePtr _previewSourcePrefab;
    Vec3 _previewPos{0.0f};
    Quat _previewRot{};
    Vec3 _spawnPosOffset{0.0f};
    Vec3 _spawnRotOffset{0.0f};
    float _spawnDistance = 0.0f;
    std::string _pendingItemKey;
    Ref<InputService> _inputService;
    Ref<SceneReferences> _sceneReferences;
    Ref<EventBus> _eventBus;
    Task<> _unblock;
};

/// Registers spawn, spawn_list, spawn_in_front and spawn_at_position.
void RegisterSpawnCommands();

/// Counts one spawn toward the next advert and lets the advert manager look at its target; nothing without one.
void CountSpawnForAdverts();

}  // namespace rf
