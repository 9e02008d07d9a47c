#pragma once

#include "platform/scene/Component.h"

namespace rf {

class Label;

/// Shows the game's version on a label, as menus and splash screens do.
class GameVersion : public Component {
public:
    Ref<Label> text;

    void OnCreated() override;
};

}  // namespace rf
