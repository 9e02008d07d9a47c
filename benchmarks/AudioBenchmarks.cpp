#include <cmath>

#include "Samples.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A firefight: 256 positional sounds around the listener, moving, for 32 voices, mixed into memory. The frame
/// covers the hand-out of voices and a sixtieth of a second of the mix.
void Firefight256(benchmark::State& state) {
    TestWorld world;
    Audio::OpenLoopback(48000);
    SceneObject::Create("Camera").Add<AudioListener>();
    std::vector<float> tone(48000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.07f);
    const AudioClipPtr clip = AudioClip::FromSamples("tone", tone, 1, 48000);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 256; ++i) {
        auto& source = SceneObject::Create("Shot").Add<AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.spatial = true;
        source.Play();
        sources.push_back(&source);
    }
    Samples frames;
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < sources.size(); ++i) {
            const float angle = static_cast<float>(i) * 0.3f + static_cast<float>(frame) * 0.01f;
            sources[i]->Owner().SetPosition({std::cos(angle) * (2.0f + static_cast<float>(i % 40)), 0.0f,
                                             std::sin(angle) * (2.0f + static_cast<float>(i % 40))});
        }
        frames.Measure([&] {
            world.Step();
            benchmark::DoNotOptimize(Audio::RenderLoopback(800));
        });
        ++frame;
    }
    frames.Report(state);
}

const auto* const firefight = Case("Audio/Firefight256", Firefight256, 1000);

}  // namespace
}  // namespace rf
