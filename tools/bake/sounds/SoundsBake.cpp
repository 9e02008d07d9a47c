/*
 * Runs the four sound makers in turn and writes each sound to a WAV file named after it, so two
 * sounds with one name would share a path.
 */
#include "bake/BakeStep.h"
#include "bake/sounds/Sounds.h"
#include "platform/audio/Wav.h"
#include "platform/core/Files.h"

namespace rf {
namespace {

const BakeStep step("sounds", [](const std::filesystem::path& assetFolder) {
    for (auto&& make : {synth::ImpactSounds, synth::WeaponSounds, synth::OtherSounds, synth::ToolSounds}) {
        for (const synth::Sound& sound : make()) {
            Files::WriteBytes(assetFolder / "sounds" / (sound.name + ".wav"),
                              WriteWav(sound.samples, 1, synth::sampleRate));
        }
    }
});

}  // namespace
}  // namespace rf
