#pragma once

#include <map>
#include <string>

#include "platform/core/Static.h"
#include "platform/scene/Component.h"

namespace rf {

class UIWindow;

/// The scene's windows by id (exact, case-sensitive), for bindings that name a window. One per scene: a later copy
/// removes its own object.
class UIWindowRegistry : public Component {
public:
    /// The registry of the loaded scene, or null.
    static UIWindowRegistry* Instance() { return *_instance; }

    /// Warns, and gives null, for an id that no window has.
    UIWindow* Get(const std::string& id);

    /// Each does nothing more than the warning when the window is missing.
    void Open(const std::string& id, bool instant = false);
    void Close(const std::string& id, bool instant = false);
    void Toggle(const std::string& id, bool instant = false);

    /// For a window made after the scene loaded: initialises it and lists it. The last one of an id wins.
    void Register(UIWindow& window);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    std::map<std::string, Ref<UIWindow>> _byId;

    static inline Static<Ref<UIWindowRegistry>> _instance;
};

}  // namespace rf
