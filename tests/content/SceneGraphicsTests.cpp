/*
 * Builds the yard and the harbour, each in a world of its own, and changes two settings through
 * the settings service. After one step the results are read back from the shader globals and the
 * lighting pipeline. That covers the way from a pending edit to the renderer in scenes as they are
 * really built.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Harbour.h"
#include "content/Yard.h"
#include "foundation/settings/SettingsService.h"
#include "platform/render/Lighting.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProperties.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(SceneGraphics, OnEveryMapAnAppliedSettingReachesTheRenderer) {
    const struct {
        const char* name;
        void (*build)();
    } maps[] = {{"Yard", BuildYard}, {"Harbour", BuildHarbour}};
    for (const auto& [name, build] : maps) {
        SCOPED_TRACE(name);
        TestWorld world;
        RegisterContent();
        world.LoadScene(build);
        world.Step(3);
        world.log.Take("[Harbour] No template");
        SettingsService* const settings = SettingsService::Instance();
        ASSERT_NE(settings, nullptr);
        // Mode 2 goes with shadow quality 0 and mode 0 with quality 2, so both outputs must change
        // between the passes. A value left over from the first pass fails the second.
        for (const int mode : {2, 0}) {
            settings->BeginEdit();
            settings->Pending().colorblindMode = mode;
            settings->Pending().shadowQuality = mode == 0 ? 2 : 0;
            settings->Apply();
            world.Step();
            EXPECT_EQ(Shader::Globals().GetInt("_ColorblindMode"), mode);
            EXPECT_EQ(Lighting::Pipeline().mainLightShadows, mode == 0);
        }
    }
}

}  // namespace
}  // namespace rf
