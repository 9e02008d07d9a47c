#include "content/Content.h"

#include "content/EffectTemplates.h"
#include "content/GameLayers.h"
#include "content/MaterialShowcase.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

void RegisterTemplates() {
    RegisterEffectTemplates();
}

/// The first is where the game starts.
void RegisterScenes() {
    Scenes::Register("MainMenu", [] {});
    Scenes::Register("MaterialShowcase", BuildMaterialShowcase);
}

}  // namespace

void RegisterContent() {
    RegisterLayers();
    RegisterTemplates();
    RegisterScenes();
}

}  // namespace rf
