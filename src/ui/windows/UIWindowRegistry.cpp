/*
 * Lets windows be opened, closed and toggled by id. On creation it registers the windows found in
 * the scene, inactive ones included; a window built later has to be passed to Register.
 */
#include "ui/windows/UIWindowRegistry.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void UIWindowRegistry::OnCreated() {
    if (UIWindowRegistry* const other = *_instance; other && other != this) {
        Owner().Destroy();
        return;
    }
    _instance = Ref<UIWindowRegistry>(this);
    for (UIWindow* window : SceneObject::FindAll<UIWindow>(Inactive::Include)) Register(*window);
}

void UIWindowRegistry::OnDestroy() {
    // A surplus copy also gets here when it is destroyed, and must not clear the reference to the
    // registry in use.
    if (_instance->Get() == this) _instance = Ref<UIWindowRegistry>();
}

void UIWindowRegistry::Register(UIWindow& window) {
    window.PreInitialize();
    const std::string id = window.WindowId();
    if (id.empty()) return;
    if (_byId.contains(id)) Log::Warning("[UIWindowRegistry] Duplicate window id '{}' — overwriting.", id);
    // The last window registered under an id wins; the earlier one can no longer be reached by it.
    _byId[id] = window;
}

UIWindow* UIWindowRegistry::Get(const std::string& id) {
    const auto found = _byId.find(id);
    // An entry stays in the map when its window is gone, so an empty Ref counts as not found.
    if (found != _byId.end() && found->second) return found->second;
    Log::Warning("[UIWindowRegistry] Window '{}' not found.", id);
    return nullptr;
}

void UIWindowRegistry::Open(const std::string& id, bool instant) {
    if (UIWindow* const window = Get(id)) window->Open(instant);
}

void UIWindowRegistry::Close(const std::string& id, bool instant) {
    if (UIWindow* const window = Get(id)) window->Close(instant);
}

void UIWindowRegistry::Toggle(const std::string& id, bool instant) {
    if (UIWindow* const window = Get(id)) window->Toggle(instant);
}

}  // namespace rf
