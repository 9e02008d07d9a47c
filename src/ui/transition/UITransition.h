#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace rf {

/// Scene changes of the interface, by name or by build index. A request made while a scene is loading is ignored;
/// an unknown scene is logged and nothing changes.
class UITransition : public Component {
public:
    static void LoadScene(const std::string& sceneName);
    static void LoadScene(int buildIndex);
};

}  // namespace rf
