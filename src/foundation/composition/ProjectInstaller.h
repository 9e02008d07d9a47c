#pragma once

#include "platform/injection/Container.h"

namespace rf {

class BulletTraceDrawer;
class SettingsService;

/// Fills the project container once per run, before any scene's. Both references are components of the project's
/// own object, so they live for the whole run.
class ProjectInstaller : public Installer {
public:
    Ref<SettingsService> _settingsService;
    Ref<BulletTraceDrawer> _bulletTraceDrawer;

    void InstallBindings(Container& container) override;

private:
    /// The run-level destruction services, each made eagerly on a new object of its bracketed name. Runs last.
    static void BindDestructionSystems(Container& container);
};

}  // namespace rf
