/*
 * Checks how a source plays, stops and keeps its time, with and without a device. Speaker makes a
 * source in the current world, and the tests call Play and step the world frame by frame. Time
 * runs on without a device, so the end of a clip can be checked from step counts alone.
 */
#include <gmock/gmock.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Tones.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

AudioSource& Speaker(AudioClipPtr clip) {
    auto& source = SceneObject::Create("Speaker").Add<AudioSource>();
    source.clip = std::move(clip);
    return source;
}

TEST(AudioSource, PlaysOutItsTimeWithoutADevice) {
    TestWorld world;
    ASSERT_TRUE(Audio::IsSilent());
    AudioSource& once = Speaker(Tone(0.5f));
    AudioSource& fast = Speaker(Tone(0.5f));
    AudioSource& looped = Speaker(Tone(0.5f));
    fast.pitch = 2.0f;
    looped.loop = true;
    for (AudioSource* source : {&once, &fast, &looped}) source->Play();
    // The first step starts the clip at 0, so 16 steps play 15/60 = 0.25 s. At pitch 2 the
    // half-second clip is over by then; at normal pitch it needs 31 steps.
    world.Step(16);
    EXPECT_FALSE(fast.IsPlaying());
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_NEAR(once.Time(), 0.25f, 1e-3f);
    world.Step(15);
    EXPECT_FALSE(once.IsPlaying());
    world.Run(2s);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_LT(looped.Time(), 0.5f);
    EXPECT_FALSE(looped.IsHeard());
}

TEST(AudioSource, OneShotsLayOverTheClip) {
    TestWorld world;
    AudioSource& source = Speaker(Tone(1.0f));
    source.Play();
    world.Step(30);
    source.PlayOneShot(Tone(1.0f));
    source.PlayOneShot(Tone(0.1f));
    // With the 30 before, 61 steps finish the one-second clip, while the long one-shot has 30 more
    // to go.
    world.Step(31);
    EXPECT_TRUE(source.IsPlaying());  // the first one-shot outlasts the clip
    EXPECT_EQ(source.Time(), 0.0f);
    world.Step(30);
    EXPECT_FALSE(source.IsPlaying());

    // Playing again starts the clip over and leaves the one-shots be; stopping ends all.
    source.Play();
    source.PlayOneShot(Tone(1.0f));
    world.Step(10);
    source.Play();
    world.Step();
    EXPECT_EQ(source.Time(), 0.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, StopsWhenDisabledAndRefusesToPlaySo) {
    TestWorld world;
    AudioSource& source = Speaker(Tone());
    source.Play();
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(world.log.Take("[AudioSource] Play on 'Speaker', which is not active and enabled"), 1);
    EXPECT_FALSE(source.IsPlaying());

    source.Owner().SetActive(true);
    source.Play();
    source.Owner().Destroy();
    world.Step(2);  // a destroyed source leaves nothing behind for the frame's sound update
}

TEST(AudioSource, KeepsPlayingAcrossAChangeOfDevice) {
    TestWorld world;
    Audio::OpenLoopback(toneRate);
    AudioSource& source = Speaker(Tone());
    source.loop = true;
    source.Play();
    world.Step();
    EXPECT_TRUE(source.IsHeard());
    // Closing the device takes the sound away but not the playing, so a new device picks the
    // source up in mid-play.
    Audio::CloseDevice();
    world.Step();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsHeard());
    Audio::OpenLoopback(toneRate);
    world.Step();
    EXPECT_TRUE(source.IsHeard());
    EXPECT_GT(Level(Audio::RenderLoopback(toneRate / 10), 0), 0.05f);
}

TEST(Audio, NoDeviceWarnsAndStaysSilent) {
    TestWorld world;
    Audio::OpenDevice();
    // Machines with a sound card open it; the others go on silent, with one warning.
    EXPECT_EQ(world.log.Take("[Audio] There is no sound device: the game is silent."), Audio::IsSilent() ? 1 : 0);
    // With a real device, or none, there is no loopback to render from, so the result is empty.
    EXPECT_TRUE(Audio::RenderLoopback(100).empty());
}

}  // namespace
}  // namespace rf
