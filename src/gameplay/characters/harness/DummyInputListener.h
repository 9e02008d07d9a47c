#pragma once

#include "gameplay/characters/harness/InputListenerState.h"

namespace rf {

/// A listener that only logs what it is given, seven lines a frame.
class DummyInputListener : public InputListenerState {
public:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace rf
