/*
 * Loads the main menu and the yard and compares the window registry with the windows found by
 * searching the scene. The comparison runs both ways: every window found must be what its id
 * returns, and every expected id must return something. A fresh world for each scene keeps the
 * windows of one out of the other.
 */
#include <gmock/gmock.h>

#include "content/Content.h"
#include "content/MainMenu.h"
#include "content/Yard.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowRegistry.h"

namespace rf {
namespace {

TEST(SceneWindows, TheRegistryOfEachSceneKnowsEveryWindowByItsOwnId) {
    const struct {
        const char* scene;
        void (*build)();
        std::vector<std::string> ids;
    } scenes[] = {{"MainMenu", BuildMainMenu, {"Menu", "MapSelect", "About", "Settings"}},
                  {"Yard", BuildYard, {"Settings"}}};
    for (const auto& [scene, build, ids] : scenes) {
        SCOPED_TRACE(scene);
        TestWorld world;
        RegisterContent();
        world.LoadScene(build);
        world.Step(3);
        UIWindowRegistry* const registry = UIWindowRegistry::Instance();
        ASSERT_NE(registry, nullptr);
        // Inactive windows are included, so one that starts hidden is checked too.
        const std::vector<UIWindow*> windows = SceneObject::FindAll<UIWindow>(Inactive::Include);
        EXPECT_GE(windows.size(), ids.size());
        // An id returns one window, so if two shared an id, the comparison would fail for one of
        // them.
        for (UIWindow* const window : windows)
            EXPECT_EQ(registry->Get(window->WindowId()), window) << window->WindowId();
        for (const std::string& id : ids) EXPECT_NE(registry->Get(id), nullptr) << id;
        EXPECT_EQ(world.log.Take("[UIWindowRegistry] Duplicate window id"), 0) << "a window would hide another";
        world.log.Take("");
    }
}

}  // namespace
}  // namespace rf
