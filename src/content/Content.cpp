#include "content/Content.h"

#include "content/GameLayers.h"
#include "platform/scene/Scenes.h"
#include "services/console/ConsoleCommands.h"

namespace rf {
namespace {

void RegisterTemplates() {}

/// The first is where the game starts.
void RegisterScenes() {
    Scenes::Register("MainMenu", [] {});
}

}  // namespace

void RegisterContent() {
    RegisterLayers();
    RegisterConsoleCommands();
    RegisterTemplates();
    RegisterScenes();
}

}  // namespace rf
