/*
 * Sends applied settings through the injected KerfUtils to the KerfManager that SceneReferences
 * points to. The first apply runs while that reference is still empty, the second after it has
 * been filled, with no new injection between them.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfUtils.h"
#include "KerfWorld.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/settings/KerfSettingsApplier.h"
#include "foundation/settings/SettingsData.h"
#include "platform/injection/Container.h"

namespace rf {
namespace {

TEST(KerfSettings, TheApplierReachesTheManagerThatTheSceneReferencesHoldWhenApplied) {
    KerfWorld kerf;
    SceneReferences& references = kerf.world.Spawn<SceneReferences>();
    Container container;
    container.BindInstance<SceneReferences>(&references);
    container.BindSingle<KerfUtils, SceneReferences>();
    KerfSettingsApplier& applier = kerf.world.Spawn<KerfSettingsApplier>();
    applier.Inject(container);

    // Starts opposite to the setting, so that an apply that gets through is visible.
    kerf.manager->asyncDestruction = false;
    SettingsData settings;
    settings.asyncDestruction = true;
    settings.debrisShadows = true;
    applier.OnSettingsApplied(settings);
    // The text says that KerfManager is not assigned in SceneReferences. The missing reference is
    // reported and the manager keeps its old value.
    EXPECT_EQ(kerf.world.log.Take("[KerfUtils] KerfManager не назначен в SceneReferences."), 2);
    EXPECT_FALSE(kerf.manager->asyncDestruction);

    // The references are filled after the injection: the next apply finds the manager.
    references.KerfManager = kerf.manager;
    applier.OnSettingsApplied(settings);
    EXPECT_TRUE(kerf.manager->asyncDestruction);
    // Switching asynchronous destruction on also selects the Core mode.
    EXPECT_EQ(kerf.manager->asyncDestructionMode, KerfManager::AsyncDestructionMode::Core);
    EXPECT_TRUE(kerf.manager->debrisCastShadows);
}

}  // namespace
}  // namespace rf
