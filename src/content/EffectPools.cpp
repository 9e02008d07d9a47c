/*
 * Creates one scene object and adds the three managers to it, filling in each one's library or
 * decal template inside the callback passed to AddWith.
 */
#include "content/EffectPools.h"

#include "platform/core/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "world/BulletDecalManager.h"
#include "world/VFXLibrary.h"
#include "world/VFXManager.h"
#include "world/sound/SFXLibrary.h"
#include "world/sound/SFXManager.h"

namespace rf {

void AddEffectPools() {
    SceneObject& pools = SceneObject::Create("[Effects]");
    pools.AddWith<VFXManager>([](VFXManager& vfx) { vfx._library = Assets::Load<VFXLibrary>("VFXLibrary"); });
    pools.AddWith<SFXManager>([](SFXManager& sfx) { sfx._library = Assets::Load<SFXLibrary>("SFXLibrary"); });
    // The name has to match, letter for letter, the key that RegisterDecalTemplates registers.
    pools.AddWith<BulletDecalManager>(
        [](BulletDecalManager& decals) { decals._decalPrefab = Template::Find("Decals/bullet_hole"); });
}

}  // namespace rf
