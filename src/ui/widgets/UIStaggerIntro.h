#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace rf {

class UIButton;

/// Makes the buttons of a menu play their entrances one after another, from the top of the screen down.
/// It acts when created, before any button's first frame.
class UIStaggerIntro : public Component {
public:
    float _firstDelay = 0.5f;
    float _staggerDelay = 0.07f;
    float _introDuration = 0.35f;
    bool _autoDiscover = true;  ///< Takes every button below it, inactive ones too.
    std::vector<Ref<UIButton>> _targets;

protected:
    void OnCreated() override;
};

}  // namespace rf
