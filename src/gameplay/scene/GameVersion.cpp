/*
 * Writes the application's version into the label once, on creation; without a label it logs a
 * warning with the object's name and stops.
 */
#include "gameplay/scene/GameVersion.h"

#include "platform/canvas/Label.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void GameVersion::OnCreated() {
    Label* const label = text;
    if (!label) {
        Log::Warning("[GameVersion] No label is set on '{}'.", Owner().name);
        return;
    }
    label->SetText(std::string(Application::Version()));
}

}  // namespace rf
