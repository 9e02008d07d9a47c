/*
 * Renders sound into memory and measures it, to check the mixer's gains, panning, falloff and the
 * choice of voices. HeardWorld opens the loopback and places a listener; Loop starts a steady
 * tone, and Listen steps the world, then returns the level of each channel. Falloff and gain are
 * checked by comparing one level with another, so the tone's own loudness drops out. The first
 * test needs no world, as it asks the mixer alone.
 */
#include <gmock/gmock.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Tones.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A world whose sound is rendered into memory, with a listener at the origin facing +z.
struct HeardWorld : TestWorld {
    HeardWorld() {
        Audio::OpenLoopback(toneRate);
        listener = &SceneObject::Create("Camera").Add<AudioListener>();
    }

    AudioSource& Loop(const Vec3& position, bool spatial, MixerGroup output = MixerGroup::Master) {
        auto& source = SceneObject::Create("Speaker").Add<AudioSource>();
        source.Owner().SetPosition(position);
        source.clip = Tone();
        source.loop = true;
        source.spatial = spatial;
        source.output = output;
        source.Play();
        return source;
    }

    /// The levels of the left and right channels over the next tenth of a second.
    std::pair<float, float> Listen() {
        // The step comes first, so that moves and volume changes made since the last call reach
        // the mix.
        Step();
        Audio::RenderLoopback(toneRate / 100);  // past the start of a voice
        // A tenth of a second holds 50 whole cycles of the 500 Hz tone, so the level doesn't
        // depend on the phase.
        const std::vector<float> mix = Audio::RenderLoopback(toneRate / 10);
        return {Level(mix, 0), Level(mix, 1)};
    }

    AudioListener* listener;
};

TEST(Mixer, SetsGroupsByTheirParameterNames) {
    AudioMixer& mixer = AudioMixer::Main();
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -6.0206f));
    EXPECT_FALSE(mixer.SetFloat("sfxVolume", 0.0f));
    // Far below the mixer's floor, so the value is accepted but held at silence.
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -200.0f));
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), AudioMixer::silence);
    EXPECT_EQ(mixer.GetFloat("Nothing"), std::nullopt);
    // 10^(-6.0206 / 20) is 0.5. The group keeps its own value while the master is silent.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(*mixer.GetFloat("SFXVolume")), 0.5f, 1e-4f);
    EXPECT_EQ(mixer.Gain(MixerGroup::Sfx), 0.0f);  // through a silent master
    EXPECT_EQ(mixer.Gain(MixerGroup::Music), 0.0f);
    mixer.SetVolume(MixerGroup::Master, 0.0f);
    EXPECT_NEAR(mixer.Gain(MixerGroup::Sfx), 0.5f, 1e-4f);

    LogCapture log;
    // A value that isn't a number is refused with one log line, and the group stays at 0 dB.
    mixer.SetVolume(MixerGroup::Ui, std::nanf(""));
    EXPECT_EQ(log.Take("[AudioMixer] Refused"), 1);
    EXPECT_EQ(mixer.Volume(MixerGroup::Ui), 0.0f);
}

TEST(Mix, HearsTheRightOnTheRight) {
    HeardWorld world;
    AudioSource& speaker = world.Loop({3, 0, 0}, true);
    const auto [left, right] = world.Listen();
    EXPECT_GT(right, 0.05f);
    EXPECT_LT(left, right * 0.1f);

    // Turned round, the listener has it on its left; ahead, it is in the middle.
    world.listener->Owner().SetRotation(Euler(0, 180, 0));
    const auto [turnedLeft, turnedRight] = world.Listen();
    EXPECT_LT(turnedRight, turnedLeft * 0.1f);
    // The listener now faces -z, so this is in front of it.
    speaker.Owner().SetPosition({0, 0, -3});
    const auto [aheadLeft, aheadRight] = world.Listen();
    EXPECT_NEAR(aheadLeft, aheadRight, aheadLeft * 0.01f);
}

TEST(Mix, FallsOffWithDistance) {
    HeardWorld world;
    AudioSource& speaker = world.Loop({0, 0, 2}, true);
    const float near = world.Listen().first;
    speaker.Owner().SetPosition({0, 0, 8});
    // Four times as far gives a quarter of the level, in inverse proportion to distance.
    EXPECT_NEAR(world.Listen().first, near / 4, near * 0.01f);
}

TEST(Mix, SixDecibelsDownHalvesTheLevel) {
    const struct {
        const char* name;
        float masterDecibels, sfxDecibels, listenerVolume, ratio;
    } cases[] = {
        {"sfx -6 dB", 0.0f, -6.0206f, 1.0f, 0.5f},    {"master and sfx -6 dB", -6.0206f, -6.0206f, 1.0f, 0.25f},
        {"sfx +6 dB", 0.0f, 6.0206f, 1.0f, 2.0f},     {"silent sfx", 0.0f, -80.0f, 1.0f, 0.0f},
        {"listener at half", 0.0f, 0.0f, 0.5f, 0.5f},
    };
    for (const auto& [name, masterDecibels, sfxDecibels, listenerVolume, ratio] : cases) {
        SCOPED_TRACE(name);
        HeardWorld world;
        // A quarter of full volume leaves room for the +6 dB case, which doubles the level: the
        // tone's peak goes from 0.125 to 0.25.
        world.Loop({}, false, MixerGroup::Sfx).volume = 0.25f;
        const float full = world.Listen().first;
        AudioMixer::Main().SetFloat("MasterVolume", masterDecibels);
        AudioMixer::Main().SetFloat("SFXVolume", sfxDecibels);
        AudioListener::SetVolume(listenerVolume);
        const auto [left, right] = world.Listen();
        EXPECT_GT(full, 0.02f);
        EXPECT_NEAR(left / full, ratio, 0.005f);
        EXPECT_NEAR(right / full, ratio, 0.005f);
    }
}

TEST(Mix, TheQuietestGoUnheardWhenVoicesRunOut) {
    HeardWorld world;
    // Replaces the world's first loopback with one of two voices, so one of the three sources has
    // to go unheard.
    Audio::OpenLoopback(toneRate, 2);
    ASSERT_EQ(Audio::VoiceCount(), 2);
    AudioSource& loud = world.Loop({}, false);
    AudioSource& quiet = world.Loop({}, false);
    AudioSource& middle = world.Loop({}, false);
    quiet.volume = 0.2f;
    middle.volume = 0.6f;
    world.Step();
    EXPECT_TRUE(loud.IsHeard() && middle.IsHeard());
    EXPECT_FALSE(quiet.IsHeard());

    // Unheard, its time still runs, and it comes back once it is louder than another.
    world.Step(30);
    quiet.volume = 0.9f;
    world.Step();
    EXPECT_TRUE(quiet.IsHeard() && loud.IsHeard());
    EXPECT_FALSE(middle.IsHeard());
    // Both started together, so equal times show that the unheard one lost nothing.
    EXPECT_NEAR(quiet.Time(), loud.Time(), 1e-4f);
    EXPECT_TRUE(quiet.IsPlaying() && middle.IsPlaying());

    // Nothing is heard at zero volume, even with voices to spare.
    loud.Stop();
    quiet.volume = 0.0f;
    world.Step();
    EXPECT_FALSE(quiet.IsHeard());
    EXPECT_TRUE(middle.IsHeard());
}

}  // namespace
}  // namespace rf
