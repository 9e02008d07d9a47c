#include "content/DecalTemplates.h"

#include "platform/core/Assets.h"
#include "platform/render/Decal.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"

namespace rf {

void RegisterDecalTemplates() {
    Template::Register("Decals/bullet_hole", [](SceneObject& root) {
        static const MaterialPtr hole = [] {
            MaterialPtr material = Material::Create("Rubblefield/Decal");
            material->SetTexture("_MainTex", Assets::Load<Texture2D>("bullet_hole"));
            return material;
        }();
        DecalProjector& projector = root.AddChild("Projector").Add<DecalProjector>();
        // Shallow, so that a hole near an edge does not wrap round onto the side of a 0.1 m voxel.
        projector.size = {0.24f, 0.24f, 0.08f};
        projector.SetMaterial(hole);
    });
}

}  // namespace rf
