#include "content/Content.h"

#include "content/Figures.h"
#include "content/GameLayers.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

void RegisterTemplates() {
    RegisterFigures();
}

/// The first is where the game starts.
void RegisterScenes() {
    Scenes::Register("MainMenu", [] {});
}

}  // namespace

void RegisterContent() {
    RegisterLayers();
    RegisterTemplates();
    RegisterScenes();
}

}  // namespace rf
