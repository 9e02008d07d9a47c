#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Template.h"

namespace rf {

/// How the tab buttons of a bar look, for whoever builds one: the template of a tab, the bar's direction, the gap
/// between tabs and a tab's size.
struct UITabThemeSO {
    TemplatePtr tabButtonPrefab;  ///< Its root carries a UIButton in tab mode.
    bool horizontal = true;
    float spacing = 8.0f;
    Vec2 tabSize{140.0f, 44.0f};
};

}  // namespace rf
