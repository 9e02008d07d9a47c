#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Static.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Ease.h"

namespace rf {

class SceneObject;
class VoxelTransition;

/// Changes scenes behind the block wipe: covers the screen, loads the next scene while the cover holds, lets it
/// activate, and uncovers it. The transition's top-level object, which should hold only its own canvas, lives on
/// through the load until the uncover has played, and then goes. Without a transition in the scene, or without the
/// wipe's shader, the scene loads directly.
class UITransition : public Component {
public:
    Ref<VoxelTransition> _voxelTransition;
    Ref<CanvasGroup> _loadingIcon;  ///< Optional; faded in and out with the wipe, on real time.
    float _inDuration = 0.35f;
    float _outDuration = 0.5f;
    Ease _inEase = Ease::InQuad;
    Ease _outEase = Ease::OutQuad;

    /// Both return at once. A request made while a transition runs is dropped.
    static void LoadScene(const std::string& sceneName);
    static void LoadScene(int buildIndex);

    /// The transition created last, or null.
    static UITransition* Instance() { return *s_Instance; }

    bool IsBusy() const { return _busy; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    /// By name when there is one, else by build index.
    void Load(std::optional<std::string> sceneName, int buildIndex);
    Task<> Run(std::optional<std::string> sceneName, int buildIndex);
    void FadeIcon(float alpha, float duration, Ease ease);
    void KeepThroughTheLoad();

    bool _busy = false;
    std::vector<Ref<SceneObject>> _kept;  ///< Top-level objects that live on until the uncover has played.
    static inline Static<Ref<UITransition>> s_Instance;
};

}  // namespace rf
