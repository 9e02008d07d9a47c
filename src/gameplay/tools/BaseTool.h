#pragma once

#include <memory>

#include "gameplay/tools/BaseToolDataSO.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

class ToolRecoilHandler;

/// The companion of every tool behaviour, on the tool template's root: holds the tool's data and its viewmodel
/// recoil, and relays each use to the camera through OnRecoil. While its tool is active it runs the viewmodel's
/// recovery each frame, so that the kick shows.
class BaseTool : public Component {
public:
    /// Only the active tool has a subscriber: the player's camera.
    Event<const CameraRecoilSettings&> OnRecoil;

    std::shared_ptr<const BaseToolDataSO> baseToolData;
    Ref<ToolRecoilHandler> recoilHandler;  ///< May be empty.

    /// The tool behaviour reports a use: the viewmodel kicks, and the camera with it if anyone listens.
    void NotifyUsed();

    /// The viewmodel half of NotifyUsed; false without a handler or data.
    bool TryApplyRecoil();

    const std::shared_ptr<const BaseToolDataSO>& GetBaseToolData() const { return baseToolData; }

    void OnCreated() override;
    void OnUpdate() override;
};

}  // namespace rf
