#include "ui/transition/UITransition.h"

#include "platform/scene/Scenes.h"

namespace rf {

void UITransition::LoadScene(const std::string& sceneName) {
    if (!Scenes::IsLoading()) Scenes::Load(sceneName);
}

void UITransition::LoadScene(int buildIndex) {
    if (!Scenes::IsLoading()) Scenes::Load(buildIndex);
}

}  // namespace rf
