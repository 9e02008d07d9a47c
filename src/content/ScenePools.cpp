/*
 * Puts the scene's pooled managers on a single object, with one loaded sound library shared by two
 * sound managers.
 */
#include "content/ScenePools.h"

#include "platform/core/Assets.h"
#include "platform/scene/Template.h"
#include "world/BulletDecalManager.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {

void AddScenePools() {
    SceneObject& root = SceneObject::Create("[Pools]");
    const std::shared_ptr<SFXLibrary> sounds = Assets::Load<SFXLibrary>("SFXLibrary");
    root.AddWith<SFXManager>([&](SFXManager& world) {
        world._library = sounds;
        world._mixerGroup = MixerGroup::Sfx;
    });
    // The same component again, told apart by its settings: it is marked global, has a pool size
    // of 4 and plays through the interface's mixer group.
    root.AddWith<SFXManager>([&](SFXManager& flat) {
        flat._library = sounds;
        flat._isGlobal = true;
        flat._poolSize = 4;
        flat._mixerGroup = MixerGroup::Ui;
    });
    root.Add<VFXManager>();
    root.AddWith<BulletDecalManager>(
        [](BulletDecalManager& decals) { decals._decalPrefab = Template::Find("Decals/bullet_hole"); });
}

}  // namespace rf
