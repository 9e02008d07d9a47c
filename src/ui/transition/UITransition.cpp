#include "ui/transition/UITransition.h"

#include <memory>

#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/tasks/Wait.h"
#include "ui/effects/VoxelTransition.h"

namespace rf {
namespace {

std::shared_ptr<SceneLoad> BeginLoad(const std::optional<std::string>& sceneName, int buildIndex) {
    return sceneName ? Scenes::Load(*sceneName) : Scenes::Load(buildIndex);
}

/// Once a frame until the flag is set by a callback that may come after the waiter is gone.
Wait UntilSet(const std::shared_ptr<bool>& flag) {
    std::function<bool()> isSet = [flag] { return *flag; };
    return Wait::Until(std::move(isSet));
}

}  // namespace

void UITransition::LoadScene(const std::string& sceneName) {
    if (UITransition* const transition = Instance()) {
        transition->Load(sceneName, -1);
    } else if (!Scenes::IsLoading()) {
        Scenes::Load(sceneName);
    }
}

void UITransition::LoadScene(int buildIndex) {
    if (UITransition* const transition = Instance()) {
        transition->Load(std::nullopt, buildIndex);
    } else if (!Scenes::IsLoading()) {
        Scenes::Load(buildIndex);
    }
}

void UITransition::OnCreated() {
    s_Instance = this;
    if (VoxelTransition* const wipe = _voxelTransition) wipe->Owner().SetActive(false);
    if (CanvasGroup* const icon = _loadingIcon) icon->SetAlpha(0.0f);
}

void UITransition::OnDestroy() {
    if (Instance() == this) s_Instance = nullptr;
}

void UITransition::Load(std::optional<std::string> sceneName, int buildIndex) {
    if (_busy) return;
    // The wipe makes its material when it first comes to life, and logs there when its shader is missing.
    VoxelTransition* const wipe = _voxelTransition;
    if (wipe) wipe->Owner().SetActive(true);
    if (!wipe || !wipe->Material()) {
        if (wipe) wipe->Owner().SetActive(false);
        if (!Scenes::IsLoading()) BeginLoad(sceneName, buildIndex);
        return;
    }
    _busy = true;
    StartCoroutine(Run(std::move(sceneName), buildIndex));
}

Task<> UITransition::Run(std::optional<std::string> sceneName, int buildIndex) {
    const auto covered = std::make_shared<bool>(false);
    _voxelTransition->TransitionIn(_inDuration, _inEase, [covered] { *covered = true; });
    FadeIcon(1.0f, _inDuration, _inEase);
    co_await UntilSet(covered);

    // A scene that does not exist is logged by the loader; the screen is uncovered again and the game goes on.
    if (const std::shared_ptr<SceneLoad> load = BeginLoad(sceneName, buildIndex)) {
        load->allowActivation = false;
        while (load->progress < 0.9f) co_await Wait::NextFrame();
        KeepThroughTheLoad();
        load->allowActivation = true;
        std::function<bool()> isDone = [load] { return load->isDone; };
        co_await Wait::Until(std::move(isDone));
    }

    const auto revealed = std::make_shared<bool>(false);
    const Ref<VoxelTransition> wipe = _voxelTransition;
    if (wipe) {
        _voxelTransition->TransitionOut(_outDuration, _outEase, [wipe, revealed] {
            if (VoxelTransition* const shown = wipe) shown->Owner().SetActive(false);
            *revealed = true;
        });
    } else {
        *revealed = true;
    }
    FadeIcon(0.0f, _outDuration, _outEase);
    co_await UntilSet(revealed);
    _busy = false;
    // What was kept for the uncover belonged to the scene that is gone.
    for (const Ref<SceneObject>& kept : std::exchange(_kept, {})) {
        if (SceneObject* const object = kept) object->Destroy();
    }
}

void UITransition::FadeIcon(float alpha, float duration, Ease ease) {
    CanvasGroup* const icon = _loadingIcon;
    if (!icon) return;
    Tweens::Kill(*icon);
    Tweens::Fade(*icon, alpha, duration).SetEase(ease).SetUnscaled();
}

// The wipe and the icon must still draw over the new scene, so their canvases stay with the transition.
void UITransition::KeepThroughTheLoad() {
    for (const Component* const part :
         {static_cast<const Component*>(this), static_cast<const Component*>(_voxelTransition.Get()),
          static_cast<const Component*>(_loadingIcon.Get())}) {
        if (!part) continue;
        SceneObject& root = part->Owner().Root();
        if (std::ranges::find(_kept, Ref<SceneObject>(root)) != _kept.end()) continue;
        root.KeepAcrossScenes();
        _kept.emplace_back(root);
    }
}

}  // namespace rf
