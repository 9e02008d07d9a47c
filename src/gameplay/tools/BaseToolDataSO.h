#pragma once

#include <string>

#include "gameplay/tools/CameraRecoilSettings.h"
#include "gameplay/tools/ToolRecoilSettings.h"
#include "platform/scene/Template.h"

namespace rf {

/// A tool's shared data: its template and both recoils. Read from "tools/<name>.json".
class BaseToolDataSO {
public:
    std::string assetName;  ///< The file's stem.

    TemplatePtr Prefab;  ///< Must be set, though the catalogue entry's own template is what is built.
    rf::ToolRecoilSettings ToolRecoilSettings;
    rf::CameraRecoilSettings CameraRecoilSettings;

    void Read(JsonObject& json);
};

}  // namespace rf
