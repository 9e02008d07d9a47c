/*
 * Small scene helpers that start destruction or building on a click or at scene start, reload the
 * scene, spin an object and show a mesh. The timed lists run as coroutines that wait between
 * entries, on a copy of their list.
 */
#include "Kerf/samples/SampleSceneScripts.h"

#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfGlobalVars.h"
#include "Kerf/samples/KerfBuildingExample.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/tasks/Wait.h"

namespace rf {

void RunButton::OnStart() {
    if (const TextMesh* const label = text) originalColor = label->GetColor();
}

void RunButton::OnUpdate() {
    const Camera* const camera = Camera::Main();
    if (!camera) return;
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(Input::MousePosition()));
    const bool hovered = hit && hit->Transform() == &Owner();
    if (hovered && Input::MouseDown(MouseButton::Left)) Run();
    // Recolours the label only when the pointer enters or leaves. The click is handled above this
    // return, since it usually comes while hovering is unchanged.
    if (hovered == isHovering) return;
    isHovering = hovered;
    if (TextMesh* const label = text) label->SetColor(hovered ? KerfGlobalVars::kerfPrimaryColor : originalColor);
}

// Nothing stops a second click during the waits: it starts another pair of runs beside the first.
void RunButton::Run() {
    StartCoroutine(RunCallers());
    StartCoroutine(RunBuilds());
}

Task<> RunButton::RunCallers() {
    // A copy: the lists may change while this waits.
    const std::vector<RunCaller> callers = toBeRanCallers;
    for (const RunCaller& entry : callers) {
        // Delays add up: entries of 1 and 2 seconds fire at 1 and 3. Real time keeps them
        // independent of slow motion and pauses.
        co_await Wait::RealSeconds(entry.delay);
        if (KerfCaller* const caller = entry.voxelDestructCaller) caller->Explode();
    }
}

Task<> RunButton::RunBuilds() {
    const std::vector<RunBuild> builds = toBeRanBuild;
    for (const RunBuild& entry : builds) {
        co_await Wait::RealSeconds(entry.delay);
        if (KerfBuildingExample* const example = entry.buildingExample) example->Attach();
    }
}

void RunCaller::OnStart() {
    StartCoroutine(Run());
}

Task<> RunCaller::Run() {
    // Even an entry without a delay fires a frame after the start.
    co_await Wait::NextFrame();
    const std::vector<RunCallerData> entries = callerArr;
    for (const RunCallerData& entry : entries) {
        if (entry.delay != 0) co_await Wait::Seconds(entry.delay);
        // Skips the breakPoint test too, so a disabled entry doesn't end the list.
        if (entry.disable) continue;
        if (KerfCaller* const caller = entry.voxelDestructCaller) caller->Explode();
        if (entry.breakPoint) co_return;
    }
}

void SceneReload::OnUpdate() {
    if (!Input::KeyDown(Key::R)) return;
    Video::SetFullScreen(true);
    Scenes::Load(Scenes::ActiveIndex());
    Time::SetScale(1.0f);
}

void Spinner::OnUpdate() {
    // A zero axis has no direction to normalize.
    if (LengthSquared(rotationAxis) == 0.0f) return;
    const Quat turn = AngleAxis(rotationSpeed * Time::Delta(), Normalized(rotationAxis));
    Owner().SetLocalRotation(Owner().LocalRotation() * turn);
}

void PlayModeWarning::OnStart() {
    // Nothing here hides the mesh; its renderer must be saved as disabled in the scene.
    if (MeshRenderer* const renderer = Owner().Get<MeshRenderer>()) renderer->SetEnabled(true);
}

}  // namespace rf
