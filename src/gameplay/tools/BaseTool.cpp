/*
 * Hands the tool's data to the recoil handler on creation, advances the handler each frame, and
 * turns a reported use into a viewmodel kick followed by the camera event. The two halves are
 * independent: a tool with data but no handler still kicks the camera.
 */
#include "gameplay/tools/BaseTool.h"

#include "gameplay/tools/ToolRecoilHandler.h"

namespace rf {

void BaseTool::OnCreated() {
    if (ToolRecoilHandler* const handler = recoilHandler) handler->Init(baseToolData);
}

void BaseTool::OnUpdate() {
    if (ToolRecoilHandler* const handler = recoilHandler) handler->UpdateRecoil();
}

void BaseTool::NotifyUsed() {
    TryApplyRecoil();
    // A listener may swap the data, so hold what is raised.
    if (const auto data = baseToolData; data && OnRecoil.HasSubscribers()) OnRecoil.Raise(data->CameraRecoilSettings);
}

bool BaseTool::TryApplyRecoil() {
    ToolRecoilHandler* const handler = recoilHandler;
    if (!handler || !baseToolData) return false;
    if (baseToolData->ToolRecoilSettings.RecoilMode == ERecoilMode::Continuous) {
        handler->HoldRecoil();
    } else {
        handler->AddRecoil();
    }
    return true;
}

}  // namespace rf
