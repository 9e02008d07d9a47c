#include "ui/widgets/UIStaggerIntro.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"

namespace rf {
namespace {

/// Screen height of the button's pivot, from the layout that has just been brought up to date.
float Height(const UIButton& button) {
    const RectTransform* const rect = button.Owner().Get<RectTransform>();
    return rect ? rect->Placement().offset.y : button.Owner().Position().y;
}

}  // namespace

void UIStaggerIntro::OnCreated() {
    if (_autoDiscover) {
        _targets.clear();
        for (UIButton* button : Owner().GetAllInChildren<UIButton>(Inactive::Include)) _targets.emplace_back(button);
    }
    std::vector<UIButton*> buttons;
    for (const Ref<UIButton>& target : _targets) {
        if (UIButton* const button = target) buttons.push_back(button);
    }
    if (buttons.empty()) return;
    // The buttons may have been built a moment ago, so they are placed before they are measured.
    CanvasSystem::LayOutNow();
    std::ranges::stable_sort(buttons, [](const UIButton* a, const UIButton* b) { return Height(*a) > Height(*b); });
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->ConfigureIntro(_firstDelay + _staggerDelay * static_cast<float>(i), _introDuration);
    }
}

}  // namespace rf
