/*
 * Writes the sky's tables and cubemaps under the asset folder, in two steps that share the name
 * "sky" but no data, so neither depends on the other having run.
 */
#include "bake/BakeStep.h"
#include "bake/sky/Atmosphere.h"
#include "bake/sky/Clouds.h"
#include "bake/sky/Reflections.h"
#include "platform/core/Files.h"

namespace rf {
namespace {

constexpr int cloudFaceSize = 128;
constexpr int reflectionFaceSize = 16;

// The order inside matters: multiple scattering is computed from transmittance, and the
// reflections read both. They take the tables from memory, not from the files just written.
const BakeStep atmosphere("sky", [](const std::filesystem::path& assetFolder) {
    const SkyTable transmittance = atmosphere::BakeTransmittance(256, 64);
    Files::WriteBytes(assetFolder / "sky/transmittance.lut", transmittance.Encode());
    const SkyTable multiple = atmosphere::BakeMultipleScattering(transmittance, 32, 32);
    Files::WriteBytes(assetFolder / "sky/multiscattering.lut", multiple.Encode());
    // The index picks both the sun height and the file name, so reordering sunHeights changes what
    // each file holds.
    for (size_t i = 0; i < std::size(reflections::sunHeights); ++i) {
        const CloudCubemap reflection =
            reflections::BakeReflection(transmittance, multiple, reflections::sunHeights[i], reflectionFaceSize);
        Files::WriteBytes(assetFolder / (reflections::ResourcePath(i) + ".cube"), reflection.Encode());
    }
});

const BakeStep cloudStates("sky", [](const std::filesystem::path& assetFolder) {
    for (size_t i = 0; i < CloudStates::states.size(); ++i) {
        const CloudCubemap cubemap = clouds::BakeState(CloudStates::states[i], cloudFaceSize);
        Files::WriteBytes(assetFolder / (CloudStates::ResourcePath(i) + ".cube"), cubemap.Encode());
    }
});

}  // namespace
}  // namespace rf
